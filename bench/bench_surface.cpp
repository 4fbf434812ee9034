// The P-M-M surface window while the mouse turns it: each move reprojects the
// 372 nodes of a 30-step surface and draws its 732 lines and 15 guide lines
// into the back buffer of 614 x 517 pixels; a paint then copies the buffer.
#include "../tests/analysis/HandSection.h"
#include "analysis/PMMRun.h"
#include "render/Canvas.h"
#include "render/SurfaceAndMPhi.h"
#include "util/Notifier.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace korsec;

constexpr int W = 614, H = 517;

// The 800 x 1000 column of twelve bars, its surface at n = 30, drawn once.
const PMMSurface& Surface()
{
    static const PMMSurface s = [] {
        SectionModel m;
        StartUp(m);
        test::BuildColumn800x1000(m, 50);
        RecordingNotifier notifier;
        InteractionCurves pm(notifier);
        PMMSurface surface;
        std::vector<std::string> memo;
        PMMSurfaceForm form;
        form.scaleZText = "0.2";
        PMMRunClick(m, pm, surface, form, memo);
        return surface;
    }();
    return s;
}

// One step of a drag to the right and down: the move, the reprojection and
// the picture in the back buffer.
void BM_SurfaceDragRedraw_n30(benchmark::State& state)
{
    PMMSurface s = Surface();
    QImage buffer(W, H, QImage::Format_RGB32);
    PMMMouseDown(s, PMMButton::Left, 100, 100);
    int x = 100, y = 100;
    for (auto _ : state) {
        x = x >= 400 ? 100 : x + 3;
        y = y >= 400 ? 100 : y + 2;
        PMMMouseMove(s, x, y, W, H);
        CAL_NODE_POINT(s, W, H);
        QPainter p(&buffer);
        render::DrawPMMSurface(p, s, W, H);
    }
    state.counters["nodes"] = s.NodeCount();
    state.counters["lines"] = s.FrameCount();
}

void BM_SurfacePaintFromBackBuffer(benchmark::State& state)
{
    PMMSurface s = Surface();
    QImage buffer(W, H, QImage::Format_RGB32);
    {
        QPainter p(&buffer);
        render::DrawPMMSurface(p, s, W, H);
    }
    QImage screen(W, H, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&screen);
        p.drawImage(0, 0, buffer);
        p.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
}

BENCHMARK(BM_SurfaceDragRedraw_n30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfacePaintFromBackBuffer)->Unit(benchmark::kMillisecond);

} // namespace
