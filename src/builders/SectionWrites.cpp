#include "builders/SectionWrites.h"

#include "model/SectionLimits.h"
#include "util/Errors.h"

namespace korsec {
namespace {

// Every point within the coordinates a section file keeps (a point beyond
// them, or not finite, comes of dimensions too large for each other).
void CheckKept(const Points& pts, const char* what)
{
    for (const TPOS& p : pts)
        if (const std::string why = PointFault(p.X, p.Y); !why.empty())
            throw InputError(std::string("The ") + what + " has a point at " + why + "; the dimensions are too large.");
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
    CheckKept(pts, "concrete outline");
    WritePoints(m.CONC_POLY, m.NCONC_POINT, pts);
}

void WriteRebarPolyline(SectionModel& m, const Points& pts)
{
    CheckKept(pts, "rebar polyline");
    WritePoints(m.REBAR_POLY, m.NREBAR_POINT, pts);
}

void WriteBars(SectionModel& m, const std::vector<TBAR>& bars)
{
    for (const TBAR& b : bars)
        if (const std::string why = PointFault(b.X, b.Y); !why.empty())
            throw InputError("The bar layout puts a bar at " + why +
                             "; the dimensions, cover or row spacing are too large.");
    m.BARS.assign(1, TBAR{});
    for (const TBAR& b : bars)
        m.BARS.push_back(TBAR{b.X, b.Y, b.DB, 0, 0});
    m.NBAR = static_cast<int>(bars.size());
}

void WriteOnlySteelOutline(SectionModel& m, const Points& pts)
{
    CheckKept(pts, "steel outline");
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
