// The material dialog's law controls as commands: a grade's law shown as it
// is stored, a refused law that changes nothing, and the confined core.
#include "model/LawChoice.h"
#include "model/Materials.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

namespace korsec {
namespace {

using namespace material_dialog;

struct Dialog {
    Dialog()
    {
        StartUp(m);
        FormShow(d, m);
    }
    SectionModel m;
    MaterialDialog d;
};

// The message "Modify" stops with ("" when it stores).
std::string Refusal(Dialog& f)
{
    try {
        Button1Click(f.d, f.m);
    } catch (const InputError& e) {
        return e.what();
    }
    return {};
}

// The stored law comes back digit for digit, whatever its digits.
TEST(MaterialLawDialog, ShowsTheStoredLawExactly)
{
    Dialog f;
    f.m.STEEL_MATS[2].LAW = {"PARK", {200000, 434.78260869565219, 0.0125, 543.5, 0.1}, {}, "", 0};
    f.d.typeIndex = 1;
    ComboBox1Change(f.d, f.m);
    f.d.gradeIndex = 1;
    ComboBox2Change(f.d, f.m);
    EXPECT_EQ(f.d.lawItems[static_cast<size_t>(f.d.lawIndex)], "Strain hardening (Park)");
    EXPECT_EQ(f.d.parameterTexts[1], "434.7826086956522");
    EXPECT_FALSE(f.d.tensionVisible);
    EXPECT_EQ(DialogLaw(f.d), f.m.STEEL_MATS[2].LAW);
    Button1Click(f.d, f.m); // nothing typed: nothing moves
    EXPECT_EQ(f.m.STEEL_MATS[2].LAW.values[1], 434.78260869565219);
}

// A law without sense (here a table whose strains fall back) names its field
// and leaves the grade as it was, the other edits included.
TEST(MaterialLawDialog, RefusedLawChangesNothing)
{
    Dialog f;
    const TMAT before = f.m.CONC_MATS[1];
    f.d.lawIndex = static_cast<int>(ConcreteLawKinds().size()) - 1; // "Table of points"
    LawKindChange(f.d, f.m);
    ASSERT_TRUE(f.d.tableVisible);
    f.d.tableTexts[2][0] = "0.0001";
    f.d.edit2 = "30000";
    EXPECT_EQ(Refusal(f), "Table strains must increase.");
    f.d.tableTexts[2][1] = "x";
    EXPECT_EQ(Refusal(f), "Table row 3 stress: 'x' is not a valid floating point value");
    EXPECT_EQ(f.m.CONC_MATS[1].EC, before.EC);
    EXPECT_TRUE(f.m.CONC_MATS[1].LAW.IsDefault());
    EXPECT_NE(LawPreview(f.d, f.m).message.find("Table row 3 stress"), std::string::npos);
}

// "Confined Core" is offered with a core only; its default law is its grade's
// own, and Modify stores the core's law, not the grade's.
TEST(MaterialLawDialog, ConfinedCore)
{
    Dialog f;
    EXPECT_EQ(f.d.typeItems.size(), 2u);
    f.m.NCORE_POINT = 3;
    f.m.CORE_POLY = {{-1, -1}, {1, -1}, {0, 1}, {-1, -1}};
    f.d.typeIndex = 2;
    f.d.concreteGradeChoice = 4;
    FormShow(f.d, f.m);
    ASSERT_EQ(f.d.typeItems.size(), 3u);
    EXPECT_EQ(f.d.typeItems[2], "Confined Core");
    EXPECT_EQ(f.d.gradeItems[static_cast<size_t>(f.d.gradeIndex)], "C40");
    EXPECT_FALSE(f.d.gradeEditable);
    EXPECT_EQ(f.d.lawItems[0], "Same as the concrete grade");
    EXPECT_FALSE(f.d.tensionVisible);
    EXPECT_EQ(LawPreview(f.d, f.m).title, "Confined core of C40: Same as the concrete grade");

    f.d.lawIndex = 5; // Hognestad
    LawKindChange(f.d, f.m);
    EXPECT_TRUE(f.d.tensionVisible);
    f.d.tensionIndex = 1;
    TensionChange(f.d, f.m);
    EXPECT_EQ(f.d.fctText, "3.50882"); // fctm of fck 40
    const TMAT grade = f.m.CONC_MATS[5];
    EXPECT_EQ(Refusal(f), "");
    EXPECT_EQ(f.m.CORE_LAW.kind, "HOGNESTAD");
    EXPECT_EQ(f.m.CORE_LAW.tension, "LINEAR");
    EXPECT_TRUE(f.m.CONC_MATS[5].LAW.IsDefault());
    EXPECT_EQ(f.m.CONC_MATS[5].EC, grade.EC);
}

} // namespace
} // namespace korsec
