// Section file: writing and reading a section of many bars and vertices.
#include "model/SectionFile.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

korsec::SectionModel LargeSection(int n)
{
    korsec::SectionModel m;
    korsec::StartUp(m);
    m.NCONC_POINT = n;
    m.CONC_POLY.resize(static_cast<size_t>(n) + 1);
    for (int i = 0; i < n; ++i) {
        const double t = 2 * M_PI * i / n;
        m.CONC_POLY[static_cast<size_t>(i)] = {1000 * std::cos(t), 1000 * std::sin(t)};
    }
    m.NBAR = n;
    m.BARS.resize(static_cast<size_t>(n) + 1);
    for (int i = 1; i <= n; ++i)
        m.BARS[static_cast<size_t>(i)] = {900 * std::cos(i * 0.01), 900 * std::sin(i * 0.01), 25};
    return m;
}

void BM_SaveSection(benchmark::State& state)
{
    const korsec::SectionModel m = LargeSection(static_cast<int>(state.range(0)));
    std::vector<std::string> lines;
    for (auto _ : state) {
        korsec::SAVE_KOR_SEC_DATA(m, lines);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}

void BM_LoadSection(benchmark::State& state)
{
    std::vector<std::string> lines;
    korsec::SAVE_KOR_SEC_DATA(LargeSection(static_cast<int>(state.range(0))), lines);
    for (auto _ : state) {
        korsec::SectionModel m;
        korsec::StartUp(m);
        korsec::LOAD_KOR_SEC_DATA(m, lines);
        benchmark::DoNotOptimize(m.NBAR);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}

} // namespace

BENCHMARK(BM_SaveSection)->Arg(1000)->Arg(100000);
BENCHMARK(BM_LoadSection)->Arg(1000)->Arg(100000);
