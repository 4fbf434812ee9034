// Whatever a builder makes, the section reader reads back: every shape of the
// three builders, with hostile texts in each of its edits, either stops with
// the builder's message or gives a section whose saved lines read.
#include "builders/CompositeSection.h"
#include "builders/SteelSection.h"
#include "builders/TypicalSection.h"
#include "model/SectionFile.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <functional>

using namespace korsec;

namespace {

// Texts at and beyond the edges of what a section file keeps.
const char* const HOSTILE[] = {"0", "1e-9", "0.000004", "1000", "1001", "999999999", "2e9", "1e300"};

// Builds with TEXT typed into edit NAME; the builder's own refusal is a
// correct outcome, any other exception or an unreadable section is not.
template <class Builder>
void ExpectReadsBack(const std::string& name, const char* text, int shape,
                     const std::function<void(Builder&, SectionModel&)>& build)
{
    SCOPED_TRACE(name + "=" + text + " shape " + std::to_string(shape));
    Builder b;
    b.controls.ComboBox1 = shape;
    b.ComboBox1Change();
    std::string* edit = b.controls.Find(name);
    if (!edit)
        return;
    *edit = text;
    SectionModel m;
    StartUp(m);
    try {
        build(b, m);
    } catch (const InputError&) {
        return;
    } catch (const ConversionError&) {
        return; // a count edit given a real
    }
    std::vector<std::string> lines;
    SAVE_KOR_SEC_DATA(m, lines);
    SectionModel back;
    EXPECT_NO_THROW(LOAD_KOR_SEC_DATA(back, lines));
    EXPECT_EQ(back.NBAR, m.NBAR);
}

template <class Builder>
void ForEveryEdit(const char* prefix, int last, int shapes, const std::function<void(Builder&, SectionModel&)>& build)
{
    for (int shape = 0; shape < shapes; ++shape)
        for (int e = 1; e <= last; ++e)
            for (const char* text : HOSTILE)
                ExpectReadsBack<Builder>(prefix + std::to_string(e), text, shape, build);
}

} // namespace

TEST(BuiltSections, TypicalSectionsReadBack)
{
    const auto gen = [](TypicalSectionBuilder& b, SectionModel& m) { b.Button1Click(m); };
    ForEveryEdit<TypicalSectionBuilder>("KEdit", 7, TYPICAL_SHAPE_COUNT, gen);
    ForEveryEdit<TypicalSectionBuilder>("Edit", 15, TYPICAL_SHAPE_COUNT, gen);
}

TEST(BuiltSections, SteelSectionsReadBack)
{
    ForEveryEdit<SteelSectionBuilder>("KEdit", 7, STEEL_SHAPE_COUNT,
                                      [](SteelSectionBuilder& b, SectionModel& m) { b.Button1Click(m); });
}

TEST(BuiltSections, CompositeSectionsReadBack)
{
    ForEveryEdit<CompositeSectionBuilder>("Edit", 20, COMPOSITE_TYPE_COUNT,
                                          [](CompositeSectionBuilder& b, SectionModel& m) {
                                              b.Button3Click();
                                              b.Button2Click(m);
                                          });
}
