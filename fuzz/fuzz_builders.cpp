// libFuzzer harness for the section builders' edit texts: line 1 names the
// builder and its shape ("typical 0", "steel 3", "composite 5"), every
// further NAME=TEXT line types TEXT into the edit NAME, as `korsec-cli build
// --set` does. Any texts must give a section (saved, and meshed when small)
// or a message, never a crash; a section the builder gives must read back.
#include "FuzzSection.h"
#include "builders/CompositeSection.h"
#include "builders/SteelSection.h"
#include "builders/TypicalSection.h"
#include "util/Format.h"
#include "util/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

template <class Controls> void TypeTexts(Controls& c, const std::vector<std::string>& lines)
{
    for (size_t i = 1; i < lines.size(); ++i) {
        const size_t eq = lines[i].find('=');
        if (eq == std::string::npos)
            continue;
        if (std::string* edit = c.Find(lines[i].substr(0, eq)))
            *edit = lines[i].substr(eq + 1);
    }
}

void Generate(korsec::SectionModel& m, const std::string& kind, int shape, const std::vector<std::string>& lines)
{
    if (kind == "typical") {
        korsec::TypicalSectionBuilder b;
        b.controls.ComboBox1 = shape;
        b.ComboBox1Change();
        TypeTexts(b.controls, lines);
        b.Button1Click(m);
    } else if (kind == "steel") {
        korsec::SteelSectionBuilder b;
        b.controls.ComboBox1 = shape;
        b.ComboBox1Change();
        TypeTexts(b.controls, lines);
        b.Button1Click(m);
    } else if (kind == "composite") {
        korsec::CompositeSectionBuilder b;
        b.controls.ComboBox1 = shape;
        b.ComboBox1Change();
        TypeTexts(b.controls, lines);
        b.Button3Click();
        b.Button2Click(m);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = korsec::SplitLines(text);
    if (lines.empty())
        return 0;
    const size_t blank = lines[0].find(' ');
    korsec::SectionModel m;
    korsec::StartUp(m);
    korsec::RecordingNotifier n;
    std::vector<std::string> out;
    try {
        const int shape = korsec::StrToInt(blank == std::string::npos ? "" : lines[0].substr(blank + 1));
        Generate(m, lines[0].substr(0, blank), shape, lines);
        korsec::SAVE_KOR_SEC_DATA(m, out);
        if (korsec::fuzz::SmallMesh(m, 100))
            korsec::MeshSection(m, korsec::MeshSettings{}, n);
    } catch (const std::exception&) {
        // a text that does not convert or a shape that cannot be made is a correct outcome
        return 0;
    }
    try {
        korsec::SectionModel back;
        korsec::LOAD_KOR_SEC_DATA(back, out);
    } catch (const std::exception&) {
        std::abort(); // the builder wrote a section its own reader refuses
    }
    return 0;
}
