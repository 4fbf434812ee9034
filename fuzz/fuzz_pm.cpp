// libFuzzer harness from a section file to its P-M curve: the first line is
// the "Mesh Size" text, the rest a section file. Every input that meshes to a
// small mesh runs a two-step curve; any bytes must give a curve or a
// message, never a crash.
#include "FuzzSection.h"
#include "analysis/InteractionCurves.h"
#include "util/Format.h"
#include "util/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines = korsec::SplitLines(text);
    if (lines.empty())
        return 0;
    const std::string meshSize = lines.front();
    lines.erase(lines.begin());
    korsec::SectionModel m;
    korsec::StartUp(m);
    korsec::RecordingNotifier n;
    try {
        korsec::LOAD_KOR_SEC_DATA(m, lines);
        if (!korsec::fuzz::SmallMesh(m, korsec::StrToFloat(meshSize)))
            return 0;
        korsec::MeshSection(m, korsec::MeshSettings{meshSize, 0, 0, 0}, n);
        korsec::SetSectionKind(m);
        m.PM_NSTEP = 2;
        korsec::InteractionCurves curves(n);
        curves.RUN_PM_CURVE_ANALYSIS(m, 0.0);
    } catch (const std::exception&) {
        // a refused section or an unsolvable curve is a correct outcome
    }
    return 0;
}
