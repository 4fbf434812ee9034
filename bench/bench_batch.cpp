// A building's schedule checked in one run: 200 members over 10 example
// sections (meshed at 100), each with its own load file of 1 000
// combinations, on 1 and 2 jobs (run from the source tree or pass
// KORSEC_EXAMPLES). The members-per-second counter is the figure to compare.
#include "reports/BuildingCheck.h"
#include "util/TextFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace korsec;

namespace {

const char* const kSections[] = {"column800x1000.sec",
                                 "typical-00-rect-column.sec",
                                 "typical-01-rect-beam.sec",
                                 "typical-02-circular-column.sec",
                                 "typical-03-i-section.sec",
                                 "composite-00-rect-rc-column.sec",
                                 "composite-03-rect-src-column.sec",
                                 "composite-06-rect-cft.sec",
                                 "steel-01-rect-hollow.sec",
                                 "steel-03-i-section.sec"};

// The schedule and its load files in a scratch folder, written once.
std::string BuildingSchedule()
{
    static const std::string path = [] {
        const char* dir = std::getenv("KORSEC_EXAMPLES");
        const std::string examples = std::filesystem::absolute(dir ? dir : "examples").string();
        const std::filesystem::path work = std::filesystem::temp_directory_path() / "korsec-bench-batch";
        std::filesystem::create_directories(work);
        std::string schedule = "member,section,loads\n";
        for (int member = 1; member <= 200; ++member) {
            std::string loads = "No,LoadComb,P,Mx,My\n";
            for (int i = 1; i <= 1000; ++i) {
                const int k = i + member;
                const double p = -250000.0 * (k % 23), mx = 2e7 * ((k * 7) % 31 - 15), my = 2e7 * ((k * 13) % 29 - 14);
                loads += std::to_string(i) + ",C" + std::to_string(i) + "," + std::to_string(p) + "," +
                         std::to_string(mx) + "," + std::to_string(my) + "\n";
            }
            const std::string name = "M" + std::to_string(member);
            WriteFileBytes((work / (name + ".csv")).string(), loads);
            schedule += name + "," + examples + "/" + kSections[member % 10] + "," + name + ".csv\n";
        }
        const std::string file = (work / "schedule.csv").string();
        WriteFileBytes(file, schedule);
        return file;
    }();
    return path;
}

void BM_Batch200Members(benchmark::State& state)
{
    const Schedule s = ReadSchedule(BuildingSchedule());
    BatchOptions o;
    o.jobs = static_cast<int>(state.range(0));
    int errors = 0;
    for (auto _ : state)
        for (const MemberResult& r : RunBatch(s, o))
            errors += r.status == "ERROR" ? 1 : 0;
    state.counters["members/s"] = benchmark::Counter(
        static_cast<double>(s.members) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["errors"] = errors;
}
BENCHMARK(BM_Batch200Members)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
