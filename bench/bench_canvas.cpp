// The main window's picture of a 2000 x 2000 section meshed at 10 (about
// 80 000 fibers) on a canvas of the main window's size: a full DRAW_STRU into
// the back buffer, and a paint that only copies the buffer.
#include "../tests/mesh/MeshFixtures.h"
#include "mesh/MeshSection.h"
#include "render/Canvas.h"
#include "render/SectionView.h"
#include "util/Notifier.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace korsec;
using namespace korsec::test;

const WindowSize OUTER{1139, 777};
const QSize CANVAS(863, 705); // the canvas left of the command panel, between toolbar and status bars

const SectionModel& Meshed()
{
    static const SectionModel m = [] {
        SectionModel s = Fresh();
        SetConcrete(s, Rect(-1000, -1000, 1000, 1000));
        for (int i = 0; i < 10; ++i)
            for (double y : {-940.0, 940.0}) {
                AddBar(s, -940 + i * 1880.0 / 9, y, 32);
                AddBar(s, y, -940 + i * 1880.0 / 9, 32);
            }
        RecordingNotifier n;
        MeshSection(s, MeshSettings{"10", 0, 0, 0}, n, OUTER);
        return s;
    }();
    return m;
}

void BM_DrawStruMeshed2000_h10(benchmark::State& state)
{
    const SectionModel& m = Meshed();
    QImage buffer(CANVAS, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&buffer);
        render::DRAW_STRU(p, m, render::ViewTransform(m, OUTER.width, OUTER.height));
    }
    state.counters["fibers"] = m.NFIB;
}

void BM_PaintFromBackBuffer(benchmark::State& state)
{
    const SectionModel& m = Meshed();
    QImage buffer(CANVAS, QImage::Format_RGB32);
    {
        QPainter p(&buffer);
        render::DRAW_STRU(p, m, render::ViewTransform(m, OUTER.width, OUTER.height));
    }
    QImage screen(CANVAS, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&screen);
        p.drawImage(0, 0, buffer);
        p.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
}

// Where the time goes: patches without dots, dots without patches, neither.
void BM_DrawStruByMeshFlags(benchmark::State& state)
{
    SectionModel m = Meshed();
    m.DISPLAY_FLAGS[3] = state.range(0);
    m.DISPLAY_FLAGS[4] = state.range(1);
    QImage buffer(CANVAS, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&buffer);
        render::DRAW_STRU(p, m, render::ViewTransform(m, OUTER.width, OUTER.height));
    }
}
BENCHMARK(BM_DrawStruByMeshFlags)
    ->ArgNames({"patches", "dots"})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawStruMeshed2000_h10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintFromBackBuffer)->Unit(benchmark::kMillisecond);

} // namespace
