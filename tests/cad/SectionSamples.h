#pragma once
// Sections the CAD exchange tests share.
#include "model/SectionModel.h"

#include <cmath>

namespace korsec::test {

inline void AddBar(SectionModel& m, double x, double y, double db)
{
    TBAR b;
    b.X = x;
    b.Y = y;
    b.DB = db;
    m.BARS.push_back(b);
    m.NBAR = static_cast<int>(m.BARS.size()) - 1;
}

inline void SetOutline(SectionModel& m, const std::vector<TPOS>& pts)
{
    m.CONC_POLY = pts;
    m.CONC_POLY.push_back(TPOS{});
    m.NCONC_POINT = static_cast<int>(pts.size());
}

inline void AddSteel(SectionModel& m, const std::vector<TPOS>& pts)
{
    TPOLYSHAPE s;
    s.PT = pts;
    s.PT.push_back(TPOS{});
    s.NPOINT = static_cast<int>(pts.size());
    m.STEEL_POLYS.push_back(s);
    m.NSTEELPOLY = static_cast<int>(m.STEEL_POLYS.size()) - 1;
}

// The typical builder's default rectangular column: 800 x 1000, cover 35,
// two 25 mm bars per face and four corner bars.
inline void Column800x1000(SectionModel& m)
{
    const double B = 800, H = 1000, d1 = 35, d = 25;
    SetOutline(m, {{-B / 2, -H / 2},
                   {-B / 2, 0},
                   {-B / 2, H / 2},
                   {0, H / 2},
                   {B / 2, H / 2},
                   {B / 2, 0},
                   {B / 2, -H / 2},
                   {0, -H / 2}});
    for (int c = 1; c <= 2; ++c) {
        const double x = -B / 2 + d1 + c * (B - 2 * d1) / 3;
        AddBar(m, x, H / 2 - d1, d);
        AddBar(m, x, -H / 2 + d1, d);
    }
    for (int c = 1; c <= 2; ++c) {
        AddBar(m, -B / 2 + d1, H / 2 - d1 - c * (H - 2 * d1) / 3, d);
        AddBar(m, B / 2 - d1, -H / 2 + d1 + c * (H - 2 * d1) / 3, d);
    }
    AddBar(m, -B / 2 + d1, -H / 2 + d1, d);
    AddBar(m, B / 2 - d1, -H / 2 + d1, d);
    AddBar(m, B / 2 - d1, H / 2 - d1, d);
    AddBar(m, -B / 2 + d1, H / 2 - d1, d);
}

} // namespace korsec::test
