// Polygon predicates: the documented codes, rays through vertices, exactness,
// and the shortcut of PointInPolygon against the plain edge-by-edge test.
#include "ReferenceMesh.h"
#include "mesh/Geometer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace korsec;

namespace {

int Pip(const std::vector<TGPointF>& poly, double x, double y)
{
    return PointInPolygon(poly.data(), static_cast<int>(poly.size()), {x, y});
}

struct PipCase {
    std::vector<TGPointF> poly;
    double x, y;
    int code;
};

TEST(Geometer, PointInPolygonCodes)
{
    const std::vector<TGPointF> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<TGPointF> notched{{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}};
    const std::vector<TGPointF> tri{{0, 0}, {2, 1}, {0, 2}};
    const PipCase cases[] = {
        {square, 0.5, 0.5, PIP_INSIDE},   {square, 2, 0.5, PIP_OUTSIDE},    {square, 1, 0.5, PIP_BOUNDARY},
        {square, 0, 0, PIP_BOUNDARY},     {square, -1, 0, PIP_OUTSIDE},     {square, -1, 1, PIP_OUTSIDE},
        {notched, 0.5, 1, PIP_INSIDE},    {notched, 1.8, 1.5, PIP_INSIDE},  {notched, 3, 1, PIP_OUTSIDE},
        {notched, 1, 1.5, PIP_OUTSIDE},   {tri, 1, 1, PIP_INSIDE},          {tri, 3, 1, PIP_OUTSIDE},
        {square, 1 + 1e-12, 0.5, PIP_OUTSIDE}, {square, 1 - 1e-12, 0.5, PIP_INSIDE}, {{}, 0, 0, PIP_OUTSIDE},
    };
    for (const PipCase& c : cases)
        EXPECT_EQ(Pip(c.poly, c.x, c.y), c.code) << c.x << "," << c.y;
}

TEST(Geometer, SegmentTests)
{
    const TGSegment a{{0, 0}, {4, 0}}, overlap{{2, 0}, {6, 0}}, touch{{4, 0}, {5, 3}}, cross{{1, -1}, {2, 1}},
        apart{{0, 1}, {4, 1}};
    EXPECT_TRUE(SegmentsIntersect(a, overlap));
    EXPECT_FALSE(SegmentsCross(a, overlap));
    EXPECT_TRUE(SegmentsIntersect(a, touch));
    EXPECT_FALSE(SegmentsCross(a, touch));
    EXPECT_TRUE(SegmentsCross(a, cross));
    EXPECT_FALSE(SegmentsIntersect(a, apart));
    EXPECT_TRUE(PointOnSegment(a, {4, 0}));
    EXPECT_FALSE(PointOnSegment(a, {2, 1e-12}));
    EXPECT_FALSE(PointOnSegment(a, {5, 0}));
    EXPECT_DOUBLE_EQ(VectorCross({1, 0}, {0, 1}, TGSegment{{0, 0}, {9, 9}}), 1);
}

// Integer polygons and points put the ray through vertices and along edges
// all the time, and band edges through vertices: the shortcut and the banded
// test must give the plain test's code every time.
TEST(Geometer, ShortcutAndBandsAgreeWithPlainTest)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-6, 6);
    for (int round = 0; round < 400; ++round) {
        std::vector<TGPointF> poly;
        const int n = 3 + round % 30;
        for (int i = 0; i < n; ++i)
            poly.push_back({static_cast<double>(coord(rng)), static_cast<double>(coord(rng))});
        const EdgeBands bands(poly);
        for (int k = 0; k < 60; ++k) {
            const TGPointF p{coord(rng) * 0.5, coord(rng) * 0.5};
            const int plain = ref::PointInPolygon(poly.data(), n, p);
            ASSERT_EQ(PointInPolygon(poly.data(), n, p), plain);
            ASSERT_EQ(PointInPolygon(poly, bands, p), plain);
        }
    }
}

} // namespace

namespace {

// The outline checks over every pair of edges and every edge, as plainly as
// they can be written.
OutlineFault PlainOutlineFault(const std::vector<TGPointF>& pts)
{
    const size_t n = pts.size();
    const auto edge = [&](size_t i) { return TGSegment{pts[i], pts[(i + 1) % n]}; };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j)
            if (SegmentsCross(edge(i), edge(j)))
                return {OutlineFault::CROSSING, static_cast<int>(i), static_cast<int>(j)};
    double area = 0, x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (size_t i = 0; i < n; ++i) {
        area += (pts[i].x * pts[(i + 1) % n].y - pts[(i + 1) % n].x * pts[i].y) / 2;
        x0 = std::min(x0, pts[i].x), x1 = std::max(x1, pts[i].x), y0 = std::min(y0, pts[i].y), y1 = std::max(y1, pts[i].y);
    }
    const double size = std::max(x1 - x0, y1 - y0);
    if (!(std::fabs(area) > 1e-12 * size * size))
        return {OutlineFault::NO_AREA, 0, 0};
    const int turn = area > 0 ? 1 : -1;
    for (size_t i = 0; i < n; ++i) {
        const TGSegment e = edge(i);
        const double dx = e.P1.x - e.P0.x, dy = e.P1.y - e.P0.y, len = std::hypot(dx, dy);
        if (len == 0)
            continue;
        const double d = 1e-6 * size / len * turn;
        const TGPointF p{(e.P0.x + e.P1.x) / 2 - dy * d, (e.P0.y + e.P1.y) / 2 + dx * d};
        if (WindingNumber(pts.data(), static_cast<int>(n), p) != turn)
            return {OutlineFault::WINDING, static_cast<int>(i), static_cast<int>(i)};
    }
    return {};
}

// Random integer outlines cross, overlap and wind every way: the banded
// checks name the same fault and edges as the plain ones.
TEST(Geometer, BandedOutlineChecksAgreeWithPlainChecks)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> coord(-8, 8);
    int faults[4] = {};
    for (int round = 0; round < 3000; ++round) {
        std::vector<TGPointF> poly;
        const int n = 3 + round % 40;
        for (int i = 0; i < n; ++i)
            poly.push_back({static_cast<double>(coord(rng)), static_cast<double>(coord(rng))});
        const OutlineFault a = FindOutlineFault(poly), b = PlainOutlineFault(poly);
        ASSERT_EQ(a.kind, b.kind) << round;
        ASSERT_EQ(a.first, b.first) << round;
        ASSERT_EQ(a.second, b.second) << round;
        ++faults[static_cast<int>(a.kind)];
    }
    for (int k : faults)
        EXPECT_GT(k, 0); // every kind of answer was met
}

} // namespace
