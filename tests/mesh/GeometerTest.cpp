// Polygon predicates: the documented codes, rays through vertices, exactness,
// and the shortcut of PointInPolygon against the plain edge-by-edge test.
#include "ReferenceMesh.h"
#include "mesh/Geometer.h"

#include <gtest/gtest.h>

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
// all the time: the shortcut must give the plain test's code every time.
TEST(Geometer, ShortcutAgreesWithPlainTest)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-6, 6);
    for (int round = 0; round < 400; ++round) {
        std::vector<TGPointF> poly;
        const int n = 3 + round % 9;
        for (int i = 0; i < n; ++i)
            poly.push_back({static_cast<double>(coord(rng)), static_cast<double>(coord(rng))});
        for (int k = 0; k < 60; ++k) {
            const TGPointF p{coord(rng) * 0.5, coord(rng) * 0.5};
            ASSERT_EQ(PointInPolygon(poly.data(), n, p), ref::PointInPolygon(poly.data(), n, p));
        }
    }
}

} // namespace
