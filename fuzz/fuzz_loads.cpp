// libFuzzer harness for the load-combination import and the member check:
// any bytes, read as a load CSV into a meshed column, must give load
// fractions and their export or a message, never a crash. A file that is read
// says how: a positive, finite factor for each load, each of the fields 3 to 5
// read once, and a sentence.
#include "FuzzSection.h"
#include "analysis/LoadCombinations.h"
#include "util/TextFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    korsec::SectionModel m = korsec::fuzz::MeshedSquare();
    const std::string text(reinterpret_cast<const char*>(data), size);
    korsec::RecordingNotifier n;
    try {
        const std::vector<std::string> lines = korsec::SplitLines(text);
        const korsec::LoadFileUnits u = korsec::LOAD_FORCE_CSV_FILE(m, lines);
        std::array<int, 3> fields = u.field;
        std::sort(fields.begin(), fields.end());
        for (const double f : {u.P, u.MX, u.MY})
            if (!(std::isfinite(f) && f > 0))
                __builtin_trap();
        if (fields != std::array<int, 3>{2, 3, 4} || (!lines.empty() && u.said.empty()))
            __builtin_trap();
        if (m.NFORCE > 16)
            return 0; // more combinations only take longer
        korsec::SectionSolver solver(n);
        korsec::CheckMember(m, solver, korsec::MemberCheckForm{}, n);
        korsec::SAVE_FORCE_CSV_FILE(m);
        korsec::CriticalCombination(m);
    } catch (const std::exception&) {
        // a refused file or an unsolvable combination is a correct outcome
    }
    return 0;
}
