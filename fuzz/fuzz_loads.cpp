// libFuzzer harness for the load-combination import and the member check:
// any bytes, read as a load CSV into a meshed column, must give load
// fractions and their export or a message, never a crash.
#include "FuzzSection.h"
#include "analysis/LoadCombinations.h"
#include "util/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    korsec::SectionModel m = korsec::fuzz::MeshedSquare();
    const std::string text(reinterpret_cast<const char*>(data), size);
    korsec::RecordingNotifier n;
    try {
        korsec::LOAD_FORCE_CSV_FILE(m, korsec::SplitLines(text));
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
