// The moment-curvature curve (n = 20, the window's defaults) and the P-M-M
// surface (n = 30) of the 800 x 1000 column of the examples, meshed as
// "Fiber Section Mesh" does at 20 and at 10 (the argument). Run from the
// source tree or pass KORSEC_EXAMPLES.
#include "ExampleColumn.h"
#include "analysis/MPhiAnalysis.h"
#include "analysis/PMMRun.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace korsec;

namespace {

void Count(benchmark::State& state, const SolveStats& s, double fibers)
{
    const double runs = static_cast<double>(state.iterations());
    state.counters["fibers"] = fibers;
    state.counters["solves"] = static_cast<double>(s.solves) / runs;
    state.counters["passes"] = static_cast<double>(s.iterations) / runs;
}

void BM_MPhiCurve(benchmark::State& state)
{
    SectionModel m = ExampleColumn(static_cast<int>(state.range(0)));
    RecordingNotifier n;
    MPhiAnalysis a(n);
    for (auto _ : state) {
        const MPhiRunResult r = RunMPhiAnalysis(m, a, MPhiForm{});
        benchmark::DoNotOptimize(r);
    }
    Count(state, a.solver.stats, m.NFIB);
}
BENCHMARK(BM_MPhiCurve)->Arg(20)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_PMMSurface(benchmark::State& state)
{
    SectionModel m = ExampleColumn(static_cast<int>(state.range(0)));
    m.PM_NSTEP = 30;
    RecordingNotifier n;
    InteractionCurves pm(n);
    PMMSurface s;
    std::vector<std::string> memo;
    for (auto _ : state)
        PMMRunClick(m, pm, s, PMMSurfaceForm{}, memo);
    Count(state, pm.solver.stats, m.NFIB);
}
BENCHMARK(BM_PMMSurface)->Arg(20)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
