#pragma once
// Small helpers shared by the builder tests.
#include "model/Geometry.h"
#include "model/SectionModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace korsec::test {

// Vertices 0..n-1 of a 0-based point list.
inline std::vector<TPOS> Vertices(const std::vector<TPOS>& list, int n)
{
    return std::vector<TPOS>(list.begin(), list.begin() + n);
}

inline double Area(const std::vector<TPOS>& pts)
{
    return IntegratePolygon(pts, static_cast<int>(pts.size())).A;
}

// Strictly inside the closed polygon (ray casting; points on an edge count as outside).
inline bool Inside(const std::vector<TPOS>& poly, TPOS p)
{
    bool in = false;
    const size_t n = poly.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const TPOS a = poly[i], b = poly[j];
        const double cross = (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X);
        const bool between = (a.Y <= p.Y && p.Y <= b.Y) || (b.Y <= p.Y && p.Y <= a.Y);
        const bool withinX = std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X);
        if (between && withinX && std::abs(cross) < 1e-9)
            return false; // on the edge
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X)
            in = !in;
    }
    return in;
}

inline void ExpectPoint(const TPOS& p, double x, double y)
{
    EXPECT_NEAR(p.X, x, 1e-9);
    EXPECT_NEAR(p.Y, y, 1e-9);
}

inline void ExpectBar(const TBAR& b, double x, double y, double db)
{
    EXPECT_NEAR(b.X, x, 1e-9);
    EXPECT_NEAR(b.Y, y, 1e-9);
    EXPECT_NEAR(b.DB, db, 1e-9);
}

} // namespace korsec::test
