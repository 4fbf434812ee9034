// libFuzzer harness for the building schedule and the batch summaries: any
// bytes, read as a schedule (its header and every member line) and as a part
// of a sharded summary given to the merge, must give rows or a message,
// never a crash.
#include "reports/BuildingCheck.h"
#include "util/TextFile.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

namespace {

// The schedule is read from a file: one per fuzzing process, gone at its end.
struct ScheduleFile {
    std::string path = "/tmp/korsec-fuzz-schedule-" + std::to_string(::getpid()) + ".csv";
    ~ScheduleFile() { std::remove(path.c_str()); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const ScheduleFile file;
    std::ofstream(file.path, std::ios::binary | std::ios::trunc) << text;
    try {
        const korsec::Schedule s = korsec::ReadSchedule(file.path);
        korsec::ScheduleReader reader(s);
        for (korsec::ScheduleRow r; reader.Next(r);) {
        }
    } catch (const std::exception&) {
        // a refused schedule is a correct outcome
    }
    try {
        const auto lines = korsec::SplitLines(text);
        korsec::MergeBatchSummaries({{"part.csv", lines}}, [](const std::string&) {});
    } catch (const std::exception&) {
        // so is a refused part
    }
    return 0;
}
