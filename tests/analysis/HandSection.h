#pragma once
// Fiber sections built by hand for the analysis tests, independent of the mesher: a
// rectangle centred on the origin, cut into square cells of two triangles
// each, with round bars on top (no area deducted), check points at the four
// corners, fibers in the section frame (origin at the centroid).
#include "model/SectionModel.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace korsec::test {

struct HandBar {
    double x, y, db;
};

inline void AddFiber(SectionModel& m, double x, double y, double area, int ty, int mat)
{
    TFIB f;
    f.X = x;
    f.Y = y;
    f.AREA = area;
    f.TY = ty;
    f.MAT = mat;
    if (ty == FIB_CONCRETE) {
        const TMAT& g = m.CONC_MATS[static_cast<size_t>(mat)];
        f.FC = g.FC;
        f.EPS_0 = g.EPS_0;
        f.E = g.EC;
    } else {
        f.FY1 = m.STEEL_MATS[static_cast<size_t>(mat)].FY1;
        f.E = 205000;
    }
    m.FIBS.push_back(f);
    m.NFIB = static_cast<int>(m.FIBS.size()) - 1;
}

// b x h rectangle of fiber kind ty (concrete or steel plate) with cells of
// size cell; grade is the material index of that kind.
inline void BuildRectangle(SectionModel& m, double b, double h, double cell, int ty = FIB_CONCRETE, int grade = 1,
                           const std::vector<HandBar>& bars = {}, int rebarGrade = 1)
{
    m.FIBS.assign(1, TFIB{});
    m.NFIB = 0;
    const int nx = static_cast<int>(std::lround(b / cell)), ny = static_cast<int>(std::lround(h / cell));
    const double dx = b / nx, dy = h / ny;
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            const double x0 = -b / 2 + i * dx, x1 = x0 + dx, y0 = -h / 2 + j * dy, y1 = y0 + dy;
            AddFiber(m, (x0 + 2 * x1) / 3, (2 * y0 + y1) / 3, dx * dy / 2, ty, grade);
            AddFiber(m, (2 * x0 + x1) / 3, (y0 + 2 * y1) / 3, dx * dy / 2, ty, grade);
        }
    }
    for (const HandBar& bar : bars)
        AddFiber(m, bar.x, bar.y, 3.14 * bar.db * bar.db / 4, FIB_REBAR, rebarGrade);
    const std::vector<TPOS> corners{{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, h / 2}, {-b / 2, h / 2}};
    m.NCFIB = 4;
    m.CFIBS.assign(5, TCFIB{});
    for (int k = 0; k < 4; ++k) {
        m.CFIBS[static_cast<size_t>(k + 1)].X = corners[static_cast<size_t>(k)].X;
        m.CFIBS[static_cast<size_t>(k + 1)].Y = corners[static_cast<size_t>(k)].Y;
    }
    m.NBAR = static_cast<int>(bars.size());
    m.BARS.assign(1, TBAR{});
    for (const HandBar& bar : bars)
        m.BARS.push_back(TBAR{bar.x, bar.y, bar.db, 0, 0});
    if (ty == FIB_CONCRETE) {
        m.NCONC_POINT = 4;
        m.CONC_POLY = corners;
        m.CONC_POLY.push_back(TPOS{});
    } else {
        m.NCONC_POINT = 0;
        m.CONC_POLY.assign(1, TPOS{});
    }
}

// Bars on the perimeter of a b x h section, perSide bars on each side
// (corners shared), centres at the given cover from the faces.
inline std::vector<HandBar> PerimeterBars(double b, double h, double cover, int perSide, double db)
{
    std::vector<HandBar> bars;
    const double xa = b / 2 - cover, ya = h / 2 - cover;
    for (int i = 0; i < perSide; ++i) {
        const double x = -xa + 2 * xa * i / (perSide - 1);
        bars.push_back({x, -ya, db});
        bars.push_back({x, ya, db});
    }
    for (int i = 1; i < perSide - 1; ++i) {
        const double y = -ya + 2 * ya * i / (perSide - 1);
        bars.push_back({-xa, y, db});
        bars.push_back({xa, y, db});
    }
    return bars;
}

// The 800 x 1000 column of twelve 25 mm bars, cells of the given size.
inline void BuildColumn800x1000(SectionModel& m, double cell)
{
    BuildRectangle(m, 800, 1000, cell, FIB_CONCRETE, 1, PerimeterBars(800, 1000, 60, 4, 25));
}

// The largest and smallest check-point strains a solve left in the model.
inline std::pair<double, double> PointExtremes(const SectionModel& m)
{
    double lo = m.CFIBS[1].EPS, hi = lo;
    for (int j = 1; j <= m.NCFIB; ++j) {
        lo = std::min(lo, m.CFIBS[static_cast<size_t>(j)].EPS);
        hi = std::max(hi, m.CFIBS[static_cast<size_t>(j)].EPS);
    }
    return {hi, lo};
}

} // namespace korsec::test
