// Meshing: (a) the 800 x 1000 column at mesh size 100, (b) a 2000 x 2000
// rectangle at 10, (c) the same at 5, (d) a circle of 1200 with a steel cross
// at 10; and the plain reference (pairwise thinning and merging, every
// triangle scanned at every insertion) on (b), for the gain in this run.
#include "../tests/mesh/MeshFixtures.h"
#include "../tests/mesh/ReferenceMesh.cpp"
#include "mesh/Fibers.h"
#include "mesh/MeshSection.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korsec;
using namespace korsec::test;

SectionModel Column()
{
    SectionModel m = Fresh();
    SetConcrete(m, Rect(-400, -500, 400, 500));
    for (double x : {-340.0, 0.0, 340.0}) {
        AddBar(m, x, -440, 25);
        AddBar(m, x, 440, 25);
    }
    return m;
}

SectionModel Square2000()
{
    SectionModel m = Fresh();
    SetConcrete(m, Rect(-1000, -1000, 1000, 1000));
    return m;
}

SectionModel Composite()
{
    SectionModel m = Fresh();
    SetConcrete(m, Circle(0, 0, 600, 72));
    AddSteel(m, Cross(400, 40));
    for (int i = 0; i < 16; ++i)
        AddBar(m, 530 * std::cos(2 * M_PI * i / 16), 530 * std::sin(2 * M_PI * i / 16), 25);
    return m;
}

void Counters(benchmark::State& state, const SectionModel& m)
{
    state.counters["nodes"] = m.NMASS_NODE;
    state.counters["triangles"] = m.NSHELL;
    state.counters["fibers"] = m.NFIB;
}

void MeshOnce(benchmark::State& state, const SectionModel& section, const char* size)
{
    SectionModel m = section;
    RecordingNotifier n;
    for (auto _ : state) {
        MeshSection(m, MeshSettings{size, 0, 0, 0}, n);
        benchmark::DoNotOptimize(m.NFIB);
    }
    Counters(state, m);
}

void BM_MeshColumn800x1000_h100(benchmark::State& state) { MeshOnce(state, Column(), "100"); }
void BM_MeshSquare2000_h10(benchmark::State& state) { MeshOnce(state, Square2000(), "10"); }
void BM_MeshSquare2000_h5(benchmark::State& state) { MeshOnce(state, Square2000(), "5"); }
void BM_MeshComposite1200_h10(benchmark::State& state) { MeshOnce(state, Composite(), "10"); }

// The same meshing with the plain node thinning, merging and triangulation.
void PlainMesh(SectionModel& m, double h)
{
    CLEAR_MESH(m);
    ref::GenerateNodes(m, h);
    std::vector<dVertex> pts{dVertex{}};
    for (int i = 1; i <= m.NMASS_NODE; ++i)
        pts.push_back({m.MASS_NODES[static_cast<size_t>(i)].PX, m.MASS_NODES[static_cast<size_t>(i)].PY});
    const ref::Triangulation t = ref::Triangulate(pts, m.NMASS_NODE);
    m.NSHELL = t.HowMany;
    m.SHELLS.assign(static_cast<size_t>(t.HowMany) + 1, TSHELL{});
    for (int i = 1; i <= t.HowMany; ++i) {
        const dTriangle& r = t.Triangle[static_cast<size_t>(i)];
        const dVertex &a = t.Vertex[static_cast<size_t>(r.vv0)], &b = t.Vertex[static_cast<size_t>(r.vv1)],
                      &c = t.Vertex[static_cast<size_t>(r.vv2)];
        m.SHELLS[static_cast<size_t>(i)] = TSHELL{a.x, a.y, b.x, b.y, c.x, c.y, 0, 0, 0, (a.x + b.x + c.x) / 3,
                                                   (a.y + b.y + c.y) / 3, false, 0, 0, 0};
    }
    CALC_TRI_AREA(m);
    CHECK_MESH_AREA(m, 1, 1);
    GEN_USER_DEFINE_SECTION(m, 1);
    GEN_FIB_MAT(m);
    CALC_AREA_RATIO(m);
}

void BM_PlainMeshSquare2000_h10(benchmark::State& state)
{
    SectionModel m = Square2000();
    for (auto _ : state) {
        PlainMesh(m, 10);
        benchmark::DoNotOptimize(m.NFIB);
    }
    Counters(state, m);
}

} // namespace

BENCHMARK(BM_MeshColumn800x1000_h100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshSquare2000_h10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshSquare2000_h5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshComposite1200_h10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainMeshSquare2000_h10)->Unit(benchmark::kMillisecond)->Iterations(1);
