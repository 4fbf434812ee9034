#include "analysis/PMMSurface.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace korsec;

namespace {

// Six elliptic P-M curves of n steps: point i of run r lies at the moment
// angle 30 r degrees on the near branch, the far branch opposite.
PMMSurface Surface(int n)
{
    PMMSurface s;
    SizePMMCurves(s.curves, n);
    for (size_t r = 0; r < 6; ++r) {
        const double a = 30.0 * static_cast<double>(r) * M_PI / 180;
        for (int i = 1; i <= 2 * n + 2; ++i) {
            const double t = M_PI * (i - 1) / (2 * n + 1) * 2; // 0 .. 2 pi
            const double m = 1000 * std::sin(t);
            s.curves.P[r][static_cast<size_t>(i)] = 2000 - 5000 * std::cos(t);
            s.curves.MX[r][static_cast<size_t>(i)] = m * std::sin(a);
            s.curves.MY[r][static_cast<size_t>(i)] = m * std::cos(a);
        }
    }
    return s;
}

} // namespace

TEST(PMMSurface, CountsForThirtySteps)
{
    PMMSurface s = Surface(30);
    const auto text = GEN_PMM_CURVE_TEXT(s.curves);
    ASSERT_EQ(text.size(), 374u);
    EXPECT_EQ(text[0], "PMM_CURVE_DATA");
    EXPECT_EQ(text[1], "          P,        Myy,        Mxx,");
    EXPECT_EQ(text[2], "  -3000.000,      0.000,      0.000,");
    PMMDraw(s, "1.0", "1.0", "1.0", 30, 614, 517);
    EXPECT_EQ(s.NodeCount(), 372);
    int ring = 0, between = 0;
    for (int i = 1; i <= s.FrameCount(); ++i)
        (s.frames[static_cast<size_t>(i)].CL == 3 ? between : ring)++;
    EXPECT_EQ(ring, 372);
    EXPECT_EQ(between, 360);
    EXPECT_EQ(s.guideFrames.size(), 16u);
    // Node 12k + 7 is point 2n + 2 - k of run 0.
    EXPECT_EQ(s.nodes[12 * 3 + 7].Z, s.curves.P[0][2 * 30 + 2 - 3]);
    const auto obj = PMMSurfaceObj(s);
    EXPECT_EQ(std::count_if(obj.begin(), obj.end(), [](const std::string& l) { return l[0] == 'f'; }), 720);
    EXPECT_EQ(PMMSurfaceCsv(s).size(), 373u);
}

TEST(PMMSurface, DrawRefusesCurvesThatDoNotMatch)
{
    PMMSurface never;
    EXPECT_THROW(PMMDraw(never, "1", "1", "1", 30, 614, 517), InputError);
    PMMSurface s = Surface(10);
    EXPECT_THROW(PMMDraw(s, "1", "1", "1", 30, 614, 517), InputError);
    EXPECT_EQ(s.NodeCount(), -1); // nothing built
    EXPECT_THROW(PMMDraw(s, "1", "x", "1", 10, 614, 517), ConversionError);
    EXPECT_EQ(s.view.SX, 1.0); // a refused edit keeps the scales that drew the picture
    EXPECT_THROW(PMMDraw(s, "2", "1", "x", 10, 614, 517), ConversionError);
    EXPECT_EQ(s.view.SX, 1.0);
    EXPECT_EQ(s.view.SY, 1.0);
}

TEST(PMMSurface, FitFillsEightyPercentOfTheTighterDirection)
{
    PMMSurface s = Surface(30);
    PMMDraw(s, "1.0", "1.0", "1.0", 30, 614, 517);
    const auto spanX = [&] {
        int lo = 1 << 30, hi = -(1 << 30);
        for (int i = 1; i <= s.NodeCount(); ++i) {
            lo = std::min(lo, s.nodes[static_cast<size_t>(i)].DX);
            hi = std::max(hi, s.nodes[static_cast<size_t>(i)].DX);
        }
        return hi - lo;
    };
    EXPECT_NEAR(spanX(), 0.8 * 517 * 2000 / 2000, 2); // a round surface: height is the tighter direction
    const double z1 = s.view.z;
    PMMDraw(s, "2.0", "1.0", "1.0", 30, 614, 517);
    EXPECT_NEAR(spanX(), 0.8 * 614, 2); // X doubled, then fitted again
    EXPECT_GT(s.view.z, z1);
}

TEST(PMMSurface, MouseRules)
{
    PMMSurface s = Surface(4);
    PMMDraw(s, "1", "1", "1", 4, 600, 500);
    PMMMouseDown(s, PMMButton::Left, 100, 100);
    EXPECT_TRUE(PMMMouseMove(s, 400, 100, 600, 500));
    EXPECT_DOUBLE_EQ(s.view.alpha, 90.0);
    PMMMouseMove(s, 1000, 100, 600, 500); // +180: 270
    PMMMouseMove(s, 1600, 100, 600, 500); // +180: 450 > 360, back to 0
    EXPECT_DOUBLE_EQ(s.view.alpha, 0.0);
    EXPECT_TRUE(PMMMouseUp(s, 1600, 150, 600, 500));
    EXPECT_DOUBLE_EQ(s.view.beta, 18.0);
    EXPECT_FALSE(PMMMouseMove(s, 0, 0, 600, 500)); // no drag: nothing happens

    const double z = s.view.z, cx = s.view.cx;
    PMMMouseDown(s, PMMButton::Middle, 10, 10);
    PMMMouseMove(s, 20, 10, 600, 500);
    EXPECT_DOUBLE_EQ(s.view.cx, cx - 10 * z);
    PMMMouseDown(s, PMMButton::Right, 0, 0);
    EXPECT_FALSE(PMMMouseMove(s, 50, 50, 600, 500));
    PMMWheel(s, true);
    PMMWheel(s, true);
    EXPECT_DOUBLE_EQ(s.view.z, z * 0.95 * 0.95);
    PMMWheel(s, false);
    EXPECT_DOUBLE_EQ(s.view.z, z * 0.95 * 0.95 / 0.95);
}

namespace {

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
};

Box NodeBox(const PMMSurface& s)
{
    Box b;
    for (int i = 1; i <= s.NodeCount(); ++i) {
        const PMMNode& q = s.nodes[static_cast<size_t>(i)];
        b.left = std::min(b.left, q.DX), b.right = std::max(b.right, q.DX);
        b.top = std::min(b.top, q.DY), b.bottom = std::max(b.bottom, q.DY);
    }
    return b;
}

bool Inside(const Box& b, int W, int H)
{
    return b.left >= 0 && b.top >= 0 && b.right < W && b.bottom < H;
}

} // namespace

// Seen along the P axis the surface is fitted to its moments; turned to show
// P (2.5 times the moments here) it stays whole while the mouse moves, and
// stays where it was: the middle of its box keeps its place on the picture.
TEST(PMMSurface, TurnKeepsAWholeSurfaceWholeAndInPlace)
{
    PMMSurface s = Surface(10);
    PMMDraw(s, "1", "1", "1", 10, 614, 517);
    const Box start = NodeBox(s);
    const double z = s.view.z;
    PMMMouseDown(s, PMMButton::Left, 100, 100);
    for (int y = 110; y <= 100 + 517 / 2; y += 10) { // up to 90 degrees
        PMMMouseMove(s, 100, y, 614, 517);
        EXPECT_TRUE(Inside(NodeBox(s), 614, 517)) << "at " << y;
    }
    EXPECT_GT(s.view.z, z); // zoomed out for P
    const Box turned = NodeBox(s);
    EXPECT_NEAR((turned.left + turned.right) / 2.0, (start.left + start.right) / 2.0, 2);
    EXPECT_NEAR((turned.top + turned.bottom) / 2.0, (start.top + start.bottom) / 2.0, 2);

    // Turned back, the view does not zoom in again by itself.
    const double out = s.view.z;
    PMMMouseUp(s, 100, 100, 614, 517);
    EXPECT_EQ(s.view.z, out);
}

// A surface zoomed past the picture is turned as it stands, without zooming.
TEST(PMMSurface, TurnKeepsTheZoomOfASurfaceLargerThanThePicture)
{
    PMMSurface s = Surface(10);
    PMMDraw(s, "1", "1", "1", 10, 614, 517);
    for (int i = 0; i < 20; ++i)
        PMMWheel(s, true);
    CAL_NODE_POINT(s, 614, 517);
    ASSERT_FALSE(Inside(NodeBox(s), 614, 517));
    const double z = s.view.z;
    PMMMouseDown(s, PMMButton::Left, 100, 100);
    PMMMouseUp(s, 100, 300, 614, 517);
    EXPECT_EQ(s.view.z, z);
    EXPECT_FALSE(Inside(NodeBox(s), 614, 517));
}
