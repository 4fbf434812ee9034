// The undo history of a 1000-bar section: the memory 100 steps hold (each
// step moves one bar; consecutive steps share the snapshot between them) and
// the time to take and to put back one snapshot.
#include "../tests/mesh/MeshFixtures.h"
#include "model/SectionSnapshot.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace korsec;
using namespace korsec::test;

constexpr int BARS = 1000;
constexpr int STEPS = 100;

// A 2000 x 2000 column with 1000 bars around its edge and a steel core.
SectionModel ThousandBars()
{
    SectionModel m = Fresh();
    SetConcrete(m, Rect(-1000, -1000, 1000, 1000));
    AddSteel(m, IShape(800, 800, 30, 40));
    for (int i = 0; i < BARS; ++i) {
        const double t = -940 + 1880.0 * (i % 250) / 250;
        const int side = i / 250;
        AddBar(m, side < 2 ? t : (side == 2 ? -940 : 940), side < 2 ? (side == 0 ? -940 : 940) : t, 32);
    }
    return m;
}

void BM_HundredStepsOfThousandBars(benchmark::State& state)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        SectionModel m = ThousandBars();
        // The history: the section before the first step, then after each.
        std::vector<std::shared_ptr<const SectionSnapshot>> kept;
        kept.push_back(std::make_shared<const SectionSnapshot>(CaptureSection(m, {})));
        for (int step = 1; step <= STEPS; ++step) {
            m.BARS[static_cast<size_t>(step)].X += 10; // "Move Rebars" of one bar
            kept.push_back(std::make_shared<const SectionSnapshot>(CaptureSection(m, {})));
        }
        bytes = 0;
        for (const auto& s : kept)
            bytes += SnapshotBytes(*s);
        benchmark::DoNotOptimize(kept.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_step"] = static_cast<double>(bytes) / STEPS;
}
BENCHMARK(BM_HundredStepsOfThousandBars)->Unit(benchmark::kMillisecond);

void BM_CaptureThousandBars(benchmark::State& state)
{
    const SectionModel m = ThousandBars();
    for (auto _ : state) {
        SectionSnapshot s = CaptureSection(m, {});
        benchmark::DoNotOptimize(s.BARS.data());
    }
}
BENCHMARK(BM_CaptureThousandBars)->Unit(benchmark::kMicrosecond);

void BM_RestoreThousandBars(benchmark::State& state)
{
    SectionModel m = ThousandBars();
    const SectionSnapshot s = CaptureSection(m, {});
    for (auto _ : state) {
        RestoreSection(m, s);
        benchmark::DoNotOptimize(m.BARS.data());
    }
}
BENCHMARK(BM_RestoreThousandBars)->Unit(benchmark::kMicrosecond);

} // namespace
