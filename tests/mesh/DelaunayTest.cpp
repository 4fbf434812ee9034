// Triangulation: the small documented cases, then the production insertion
// against the plain one on many point sets, triangle for triangle.
#include "ReferenceMesh.h"
#include "mesh/Delaunay.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace korsec;

namespace {

using Points = std::vector<dVertex>; // 1-based

TDelaunay Triangulate(const Points& pts)
{
    const int n = static_cast<int>(pts.size()) - 1;
    TDelaunay d(n);
    for (int i = 1; i <= n; ++i)
        d.Vertex[static_cast<size_t>(i)] = pts[static_cast<size_t>(i)];
    d.tPoints = n + 1;
    d.Mesh();
    return d;
}

Points Circle(int n)
{
    Points p{dVertex{}};
    for (int i = 0; i < n; ++i)
        p.push_back({600 * std::cos(2 * M_PI * i / n), 600 * std::sin(2 * M_PI * i / n)});
    return p;
}

Points Of(std::initializer_list<dVertex> list)
{
    Points p{dVertex{}};
    p.insert(p.end(), list);
    return p;
}

Points Lattice(int nx, int ny, double step)
{
    Points p{dVertex{}};
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < ny; ++k)
            p.push_back({i * step, k * step});
    return p;
}

void ExpectSameAsPlain(const Points& pts, const std::string& what)
{
    const int n = static_cast<int>(pts.size()) - 1;
    const TDelaunay fast = Triangulate(pts);
    const ref::Triangulation plain = ref::Triangulate(pts, n);
    ASSERT_EQ(fast.HowMany, plain.HowMany) << what;
    EXPECT_EQ(fast.CoincidentCount, plain.CoincidentCount) << what;
    for (int i = 1; i <= n + 3; ++i) {
        ASSERT_EQ(fast.Vertex[static_cast<size_t>(i)].x, plain.Vertex[static_cast<size_t>(i)].x) << what << " vertex " << i;
        ASSERT_EQ(fast.Vertex[static_cast<size_t>(i)].y, plain.Vertex[static_cast<size_t>(i)].y) << what << " vertex " << i;
    }
    for (int t = 1; t <= fast.HowMany; ++t) {
        const dTriangle &a = fast.Triangle[static_cast<size_t>(t)], &b = plain.Triangle[static_cast<size_t>(t)];
        ASSERT_TRUE(a.vv0 == b.vv0 && a.vv1 == b.vv1 && a.vv2 == b.vv2) << what << " triangle " << t;
    }
}

TEST(Delaunay, SmallCases)
{
    struct Case {
        const char* name;
        Points pts;
        int triangles;
    };
    const Case cases[] = {
        {"no point", Of({}), 0},
        {"two points", Of({{0, 0}, {1, 0}}), 0},
        {"square corners", Of({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 2},
        {"3 x 3 grid", Lattice(3, 3, 1), 8},
        {"points on a line", Of({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), 0},
        {"four on a line, one off", Of({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1.5, 2}}), 3},
    };
    for (const Case& c : cases) {
        const TDelaunay d = Triangulate(c.pts);
        EXPECT_EQ(d.HowMany, c.triangles) << c.name;
        const int n = static_cast<int>(c.pts.size()) - 1;
        for (int t = 1; t <= d.HowMany; ++t) {
            const dTriangle& tri = d.Triangle[static_cast<size_t>(t)];
            EXPECT_TRUE(tri.vv0 <= n && tri.vv1 <= n && tri.vv2 <= n) << c.name;
        }
    }
}

TEST(Delaunay, TrianglesRunClockwiseAndCornersAreSorted)
{
    const TDelaunay d = Triangulate(Lattice(5, 4, 10));
    for (int i = 2; i <= 20; ++i)
        EXPECT_LE(d.Vertex[static_cast<size_t>(i - 1)].x, d.Vertex[static_cast<size_t>(i)].x);
    double area = 0;
    for (int t = 1; t <= d.HowMany; ++t) {
        const dTriangle& tri = d.Triangle[static_cast<size_t>(t)];
        const dVertex &a = d.Vertex[static_cast<size_t>(tri.vv0)], &b = d.Vertex[static_cast<size_t>(tri.vv1)],
                      &c = d.Vertex[static_cast<size_t>(tri.vv2)];
        const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_LT(cross, 0) << "triangle " << t;
        area -= cross / 2;
    }
    EXPECT_DOUBLE_EQ(area, 40 * 30);
}

TEST(Delaunay, QuickSortMatchesPlainRecursion)
{
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> x(0, 20);
    Points pts{dVertex{}};
    for (int i = 0; i < 3000; ++i)
        pts.push_back({static_cast<double>(x(rng)), static_cast<double>(i)});
    Points a = pts;
    QuickSort(a, 1, 3000);
    const ref::Triangulation sorted = ref::Triangulate(pts, 3000);
    for (int i = 1; i <= 3000; ++i) {
        ASSERT_EQ(a[static_cast<size_t>(i)].x, sorted.Vertex[static_cast<size_t>(i)].x);
        ASSERT_EQ(a[static_cast<size_t>(i)].y, sorted.Vertex[static_cast<size_t>(i)].y);
    }
}

TEST(Delaunay, SameTrianglesAsPlainInsertion)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-500, 500);
    std::uniform_int_distribution<int> small(-8, 8);
    for (int round = 0; round < 6; ++round) {
        Points cloud{dVertex{}}, integer{dVertex{}}, columns{dVertex{}}, rows{dVertex{}};
        for (int i = 0; i < 400 + 300 * round; ++i)
            cloud.push_back({u(rng), u(rng)});
        for (int i = 0; i < 200; ++i) // equal x, equal y, repeated points
            integer.push_back({static_cast<double>(small(rng)), static_cast<double>(small(rng))});
        for (int i = 0; i < 300; ++i)
            columns.push_back({std::floor(u(rng) / 100) * 100, u(rng)});
        for (int i = 0; i < 400; ++i) // many corners on one horizontal line
            rows.push_back({std::floor(u(rng)), std::floor(u(rng) / 250) * 250});
        ExpectSameAsPlain(cloud, "cloud " + std::to_string(round));
        ExpectSameAsPlain(integer, "integer points " + std::to_string(round));
        ExpectSameAsPlain(columns, "columns " + std::to_string(round));
        ExpectSameAsPlain(rows, "rows " + std::to_string(round));
    }
    // Points on one circle fold the insertion over itself; the folds must
    // be the same.
    ExpectSameAsPlain(Circle(64), "circle");
    ExpectSameAsPlain(Circle(100), "larger circle");
    ExpectSameAsPlain(Lattice(40, 30, 25), "lattice");
    ExpectSameAsPlain(Lattice(1, 50, 1), "one column");
    ExpectSameAsPlain(Lattice(60, 1, 1), "one row");
}

TEST(Delaunay, HorizontalCornersAreCountedNotRepeated)
{
    // Repeated integer points make triangles with three corners on one
    // horizontal line; each test of such a triangle is counted.
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> small(-8, 8);
    Points pts{dVertex{}};
    for (int i = 0; i < 200; ++i)
        pts.push_back({static_cast<double>(small(rng)), static_cast<double>(small(rng))});
    const TDelaunay d = Triangulate(pts);
    const ref::Triangulation plain = ref::Triangulate(pts, 200);
    EXPECT_EQ(d.CoincidentCount, plain.CoincidentCount);
    EXPECT_GT(d.CoincidentCount, 0);
    EXPECT_EQ(CoincidentMessage(1, 1.5, -2), "INCIRCUM - F - Points are coincident !!1.500,-2.000");
    EXPECT_EQ(CoincidentMessage(12, 0, 0), "INCIRCUM - F - Points are coincident !!0.000,0.000 (12 times)");
}

TEST(Delaunay, RefusesToFoldBeyondCapacity)
{
    // 360 points on one circle fold until they pass a million triangles.
    EXPECT_THROW(Triangulate(Circle(360)), InputError);
}

} // namespace
