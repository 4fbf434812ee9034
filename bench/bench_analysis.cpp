// The analysis hot paths on the example 800 x 1000 column of twelve 25 mm
// bars (run from the source tree or pass KORSEC_EXAMPLES): one pass of the
// fiber state, a P-M curve (n = 30), a Myy-Mzz curve (m = 24) at 5000 kN,
// at 0, near the squash load and in tension, and the load fractions of loads
// in tension, each meshed at 20 and at 10 (the argument), and a member check of
// 10 000 combinations at mesh 20 on one and on two workers.
#include "ExampleColumn.h"
#include "analysis/InteractionCurves.h"
#include "analysis/LoadCombinations.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace korsec;

namespace {

SectionModel Column(int mesh = 20)
{
    SectionModel m = ExampleColumn(mesh);
    SetSectionKind(m);
    return m;
}

void BM_FiberState(benchmark::State& state)
{
    const SectionModel m = Column(static_cast<int>(state.range(0)));
    FiberArrays f;
    f.Pack(m);
    double a = 0.001;
    for (auto _ : state) {
        const SectionForces s = EvaluateSection(f, a, 2e-6, 3e-6 * a);
        benchmark::DoNotOptimize(s);
        a = a == 0.001 ? 0.0011 : 0.001;
    }
    state.SetItemsProcessed(state.iterations() * f.count);
    state.counters["fibers"] = f.count;
}
BENCHMARK(BM_FiberState)->Arg(20)->Arg(10);

void BM_PMCurve(benchmark::State& state)
{
    SectionModel m = Column(static_cast<int>(state.range(0)));
    m.PM_NSTEP = 30;
    RecordingNotifier n;
    InteractionCurves c(n);
    for (auto _ : state)
        c.RUN_PM_CURVE_ANALYSIS(m, 0);
    state.counters["solves"] = static_cast<double>(c.solver.stats.solves) / static_cast<double>(state.iterations());
    state.counters["passes"] = static_cast<double>(c.solver.stats.iterations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PMCurve)->Arg(20)->Arg(10)->Unit(benchmark::kMillisecond);

// At 5000 kN and at zero axial force, where the stopping test that holds the
// axial force costs the most passes.
void BM_MMCurve(benchmark::State& state)
{
    SectionModel m = Column(static_cast<int>(state.range(1)));
    m.MM_NSTEP = 24;
    RecordingNotifier n;
    InteractionCurves c(n);
    for (auto _ : state)
        c.RUN_MM_CURVE_ANALYSIS(m, static_cast<double>(state.range(0)));
    state.counters["solves"] = static_cast<double>(c.solver.stats.solves) / static_cast<double>(state.iterations());
    state.counters["passes"] = static_cast<double>(c.solver.stats.iterations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MMCurve)
    ->Args({5000, 20})
    ->Args({0, 20})
    ->Args({5000, 10})
    ->Args({0, 10})
    ->Args({9000, 10}) // near the squash load (9503 kN)
    ->Args({-2000, 10}) // in tension, near the tension capacity (-2356 kN)
    ->Unit(benchmark::kMillisecond);

// Load fractions of loads in tension, from pure tension to where the
// compressed zone governs (kN, kNm about X).
void BM_TensionLoadFractions(benchmark::State& state)
{
    SectionModel m = Column(static_cast<int>(state.range(0)));
    RecordingNotifier n;
    SectionSolver s(n);
    SolverBatch batch(s, m);
    const double rays[][2] = {{-1000, 0}, {-1000, 10}, {-1000, 100}, {-2000, 50}, {-1000, 300}};
    for (auto _ : state)
        for (const auto& r : rays)
            benchmark::DoNotOptimize(s.Solve(m, r[0], 0, r[1], 0, 0, 0));
    state.counters["passes"] = static_cast<double>(s.stats.iterations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TensionLoadFractions)->Arg(20)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_MemberCheck10000(benchmark::State& state)
{
    SectionModel m = Column();
    std::vector<std::string> lines{"No,LoadComb,P,Mx,My"};
    for (int i = 1; i <= 10000; ++i) {
        const double p = -1000000.0 * (i % 23), mx = 1e8 * ((i * 7) % 31 - 15), my = 1e8 * ((i * 13) % 29 - 14);
        lines.push_back(std::to_string(i) + ",C" + std::to_string(i) + "," + std::to_string(p) + "," +
                        std::to_string(mx) + "," + std::to_string(my));
    }
    LOAD_FORCE_CSV_FILE(m, lines);
    RecordingNotifier n;
    SectionSolver s(n);
    const int workers = static_cast<int>(state.range(0));
    for (auto _ : state)
        CheckMember(m, s, {}, n, {}, workers);
    state.counters["passes"] = static_cast<double>(s.stats.iterations);
}
BENCHMARK(BM_MemberCheck10000)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
