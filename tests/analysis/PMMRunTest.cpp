// "Run" and "Draw" of the P-M-M surface window with the real P-M analysis.
#include "analysis/PMMRun.h"
#include "HandSection.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

using namespace korsec;

namespace {

struct SurfaceWindow {
    SectionModel m;
    RecordingNotifier rn;
    InteractionCurves pm{rn};
    PMMSurface s;
    std::vector<std::string> memo{"previous"};
    SurfaceWindow()
    {
        StartUp(m);
        korsec::test::BuildColumn800x1000(m, 100);
    }
};

} // namespace

TEST(PMMRun, SixCurvesTextAndWireFrameForThirtySteps)
{
    SurfaceWindow w;
    w.m.SECTION_KIND = 0;
    PMMRunClick(w.m, w.pm, w.s, PMMSurfaceForm{}, w.memo);
    EXPECT_EQ(w.m.SECTION_KIND, 1);
    ASSERT_EQ(w.memo.size(), 374u);
    EXPECT_EQ(w.memo[0], "PMM_CURVE_DATA");
    EXPECT_EQ(w.s.NodeCount(), 372);
    int ring = 0, between = 0;
    for (int i = 1; i <= w.s.FrameCount(); ++i)
        (w.s.frames[static_cast<size_t>(i)].CL == 3 ? between : ring)++;
    EXPECT_EQ(ring, 372);
    EXPECT_EQ(between, 360);

    // The P-M window keeps the last curve, at 150 degrees; run 0 is the "Mxx" curve.
    EXPECT_EQ(w.s.curves.P[5][7], w.pm.PM_P[7]);
    EXPECT_EQ(w.s.curves.MY[5][40], w.pm.PM_MY[40]);
    InteractionCurves mxx(w.rn);
    mxx.RUN_PM_CURVE_ANALYSIS(w.m, 0);
    EXPECT_EQ(w.s.curves.P[0][12], mxx.PM_P[12]);
    EXPECT_EQ(w.s.curves.MY[0][12], mxx.PM_MY[12]);
    // At 30 degrees the moment direction is (sin 30, cos 30).
    const double mx = w.s.curves.MX[1][10], my = w.s.curves.MY[1][10];
    EXPECT_NEAR(mx / my, std::tan(30 * M_PI / 180), 1e-9);
    // Ring n is the compression end: every node at about NMAX.
    for (int j = 1; j <= 12; ++j)
        EXPECT_NEAR(w.s.nodes[static_cast<size_t>(12 * 30 + j)].Z, w.pm.NMAX, 1e-3 * w.pm.NMAX) << j;
    // The fitted view spans the picture.
    int lo = 1 << 30, hi = -(1 << 30);
    for (int i = 1; i <= w.s.NodeCount(); ++i)
        lo = std::min(lo, w.s.nodes[static_cast<size_t>(i)].DY),
        hi = std::max(hi, w.s.nodes[static_cast<size_t>(i)].DY);
    EXPECT_GT(hi - lo, 300);
}

TEST(PMMRun, AFailedRunKeepsTheLastSurface)
{
    SurfaceWindow w;
    w.m.PM_NSTEP = 4;
    PMMRunClick(w.m, w.pm, w.s, PMMSurfaceForm{}, w.memo);
    ASSERT_EQ(w.memo.size(), 2u + 6 * 10);
    const PMMCurves before = w.s.curves;
    const std::vector<std::string> memo = w.memo;

    w.m.PM_NSTEP = 1; // the P-M analysis needs two steps
    EXPECT_THROW(PMMRunClick(w.m, w.pm, w.s, PMMSurfaceForm{}, w.memo), InputError);
    // "Draw" now refuses the stored curves of another step count.
    EXPECT_THROW(PMMDrawClick(w.m, w.s, PMMSurfaceForm{}), InputError);

    w.m.PM_NSTEP = 4;
    w.m.NFIB = 0; // no fibers: refused in the first curve
    EXPECT_THROW(PMMRunClick(w.m, w.pm, w.s, PMMSurfaceForm{}, w.memo), InputError);
    EXPECT_EQ(w.s.curves.n, before.n);
    EXPECT_EQ(w.s.curves.P, before.P);
    EXPECT_EQ(w.s.curves.MY, before.MY);
    EXPECT_EQ(w.memo, memo);
    EXPECT_NO_THROW(PMMDrawClick(w.m, w.s, PMMSurfaceForm{}));
}

TEST(PMMRun, AScaleTextThatIsNoNumberStopsAfterTheText)
{
    SurfaceWindow w;
    w.m.PM_NSTEP = 3;
    PMMSurfaceForm form;
    form.scaleYText = "1.O";
    EXPECT_THROW(PMMRunClick(w.m, w.pm, w.s, form, w.memo), ConversionError);
    EXPECT_EQ(w.s.curves.n, 3);
    EXPECT_EQ(w.memo.size(), 2u + 6 * 8);
}

TEST(PMMRun, ProgressHearsEachCurveAndMayStopTheRun)
{
    SurfaceWindow w;
    w.m.PM_NSTEP = 3;
    SetSectionKind(w.m);
    std::vector<int> heard;
    RunPMMCurves(w.m, w.pm, w.s.curves, [&](int done) { heard.push_back(done); });
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    const PMMCurves before = w.s.curves;

    w.m.PM_NSTEP = 4;
    const auto stop = [](int done) {
        if (done == 2)
            throw std::runtime_error("stopped");
    };
    EXPECT_THROW(RunPMMCurves(w.m, w.pm, w.s.curves, stop), std::runtime_error);
    EXPECT_EQ(w.s.curves.n, 3);
    EXPECT_EQ(w.s.curves.P, before.P);
}
