#include "analysis/StrainLimits.h"

#include "mesh/Fibers.h"
#include "util/Format.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace korsec {

namespace {

bool Limits(const LimitPoint& p)
{
    return std::isfinite(p.compression) || std::isfinite(p.tension);
}

} // namespace

void AddOutline(std::vector<LimitPoint>& out, const std::vector<TPOS>& poly, int n, const TPOS& o, double compression,
                double tension, LimitOf of)
{
    for (int i = 0; i < n && static_cast<size_t>(i) < poly.size(); ++i) {
        LimitPoint p{poly[static_cast<size_t>(i)].X - o.X,
                     poly[static_cast<size_t>(i)].Y - o.Y,
                     compression,
                     tension,
                     of,
                     i + 1};
        if (Limits(p))
            out.push_back(p);
    }
}

std::vector<LimitPoint> SteelPoints(const SectionModel& m, const SectionLaws& laws,
                                    const std::function<std::pair<double, double>(const SteelLaw&)>& strains)
{
    std::vector<LimitPoint> out;
    const TPOS o = ReferencePoint(m);
    int steelLaw = -1, bar = 0;
    for (size_t i = 0; i < laws.steelOf.size() && i + 1 < m.FIBS.size(); ++i) {
        const TFIB& f = m.FIBS[i + 1];
        const int law = laws.steelOf[i];
        if (law < 0)
            continue;
        if (f.TY == FIB_REBAR) {
            const auto [compression, tension] = strains(laws.steel[static_cast<size_t>(law)]);
            out.push_back({f.X, f.Y, compression, tension, LimitOf::Bar, ++bar});
        } else if (f.TY == FIB_STEEL && steelLaw < 0) {
            steelLaw = law;
        }
    }
    if (steelLaw < 0)
        return out;
    const auto [compression, tension] = strains(laws.steel[static_cast<size_t>(steelLaw)]);
    int vertex = 0;
    for (int j = 1; j <= m.NSTEELPOLY && static_cast<size_t>(j) < m.STEEL_POLYS.size(); ++j) {
        const TPOLYSHAPE& poly = m.STEEL_POLYS[static_cast<size_t>(j)];
        for (int i = 0; i < poly.NPOINT && static_cast<size_t>(i) < poly.PT.size(); ++i)
            out.push_back({poly.PT[static_cast<size_t>(i)].X - o.X, poly.PT[static_cast<size_t>(i)].Y - o.Y, compression,
                           tension, LimitOf::Steel, ++vertex});
    }
    return out;
}

std::vector<LimitPoint> SectionLimitPoints(const SectionModel& m, const SectionLaws& laws, bool coverSpalls)
{
    std::vector<LimitPoint> out;
    const TPOS o = ReferencePoint(m);
    const bool core = laws.coreLaw >= 0 && m.NCORE_POINT > 0;
    if (laws.coverLaw >= 0 && !(coverSpalls && core))
        AddOutline(out, m.CONC_POLY, m.NCONC_POINT, o,
                   UltimateCompression(laws.concrete[static_cast<size_t>(laws.coverLaw)].law), NO_STRAIN_LIMIT,
                   LimitOf::CoverConcrete);
    if (core)
        AddOutline(out, m.CORE_POLY, m.NCORE_POINT, o,
                   UltimateCompression(laws.concrete[static_cast<size_t>(laws.coreLaw)].law), NO_STRAIN_LIMIT,
                   LimitOf::CoreConcrete);
    for (const LimitPoint& p : SteelPoints(m, laws, [](const SteelLaw& law) {
             return std::pair{UltimateCompression(law), UltimateTension(law)};
         }))
        if (Limits(p))
            out.push_back(p);
    return out;
}

double LimitScale(const std::vector<LimitPoint>& points, double A, double B, double C, GoverningLimit* governing)
{
    double best = HUGE_VAL;
    GoverningLimit g;
    for (const LimitPoint& p : points) {
        const double eps = A + B * p.x + C * p.y;
        double s = HUGE_VAL;
        bool tension = false;
        if (eps > 0 && std::isfinite(p.compression))
            s = p.compression / eps;
        else if (eps < 0 && std::isfinite(p.tension))
            s = p.tension / -eps, tension = true;
        if (s < best) {
            best = s;
            g = {true, p, tension, tension ? -p.tension : p.compression};
        }
    }
    if (governing)
        *governing = g;
    return best;
}

std::string DescribeLimit(const GoverningLimit& g)
{
    if (!g.found)
        return "no strain limit";
    std::string where;
    switch (g.point.of) {
    case LimitOf::CoverConcrete:
        where = "cover concrete at vertex " + FormatD(g.point.index);
        break;
    case LimitOf::CoreConcrete:
        where = "core concrete at vertex " + FormatD(g.point.index);
        break;
    case LimitOf::Bar:
        where = "bar " + FormatD(g.point.index);
        break;
    case LimitOf::Steel:
        where = "steel at vertex " + FormatD(g.point.index);
        break;
    }
    return where + (g.tension ? ", tension " : ", compression ") + FormatF(std::fabs(g.limit), 5);
}

std::string LimitNote(const GoverningLimit& g)
{
    if (!g.found || (g.point.of == LimitOf::CoverConcrete && !g.tension))
        return "";
    return DescribeLimit(g);
}

std::vector<std::string> LimitNoteLines(const std::vector<GoverningLimit>& limits, int first, int last,
                                        const std::string& prefix)
{
    std::vector<std::string> lines;
    for (int i = std::max(first, 0); i <= last && static_cast<size_t>(i) < limits.size(); ++i) {
        const std::string note = LimitNote(limits[static_cast<size_t>(i)]);
        if (!note.empty())
            lines.push_back("  " + prefix + "point " + FormatD(i) + ": " + note);
    }
    return lines;
}

} // namespace korsec
