#include "builders/SectionWrites.h"

#include "util/Errors.h"

#include <cmath>

namespace korsec {
namespace {

void CheckFinite(const Points& pts, const char* what)
{
    for (const TPOS& p : pts)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            throw ArithmeticError(std::string("The ") + what +
                                  " has a vertex that is not a finite number; the dimensions are too large.");
}

void WritePoints(std::vector<TPOS>& list, int& count, const Points& pts)
{
    count = static_cast<int>(pts.size());
    list = pts;
    list.push_back(TPOS{}); // the spare slot N
}

} // namespace

void WriteConcreteOutline(SectionModel& m, const Points& pts)
{
    CheckFinite(pts, "concrete outline");
    WritePoints(m.CONC_POLY, m.NCONC_POINT, pts);
}

void WriteRebarPolyline(SectionModel& m, const Points& pts)
{
    CheckFinite(pts, "rebar polyline");
    WritePoints(m.REBAR_POLY, m.NREBAR_POINT, pts);
}

void WriteBars(SectionModel& m, const std::vector<TBAR>& bars)
{
    for (const TBAR& b : bars)
        if (!std::isfinite(b.X) || !std::isfinite(b.Y) || !std::isfinite(b.DB))
            throw ArithmeticError("A bar position or diameter is not a finite number; the dimensions are too large.");
    m.BARS.assign(1, TBAR{});
    for (const TBAR& b : bars)
        m.BARS.push_back(TBAR{b.X, b.Y, b.DB, 0, 0});
    m.NBAR = static_cast<int>(bars.size());
}

void WriteOnlySteelOutline(SectionModel& m, const Points& pts)
{
    CheckFinite(pts, "steel outline");
    TPOLYSHAPE s;
    WritePoints(s.PT, s.NPOINT, pts);
    m.STEEL_POLYS.assign(1, TPOLYSHAPE{});
    m.STEEL_POLYS.push_back(s);
    m.NSTEELPOLY = 1;
}

void SetCentredConcrete(SectionModel& m)
{
    m.CONC_CX = m.CONC_CY = 0;
    m.SECTION_OX = m.SECTION_OY = 0;
}

} // namespace korsec
