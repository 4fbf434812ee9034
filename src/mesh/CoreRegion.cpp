#include "mesh/CoreRegion.h"

#include "mesh/Fibers.h"
#include "mesh/Geometer.h"
#include "mesh/MeshNodes.h"
#include "util/Format.h"

#include <algorithm>
#include <cmath>

namespace korsec {
namespace {

std::string PointName(int i, const TPOS& p)
{
    return "point " + FormatD(i) + " at (" + FormatF(p.X, 1) + ", " + FormatF(p.Y, 1) + ")";
}

std::string EdgeName(int i, int n)
{
    return "edge from point " + FormatD(i) + " to point " + FormatD(i + 1 < n ? i + 1 : 0);
}

} // namespace

std::string CoreFault(const SectionModel& m)
{
    const int n = m.NCORE_POINT;
    if (n == 0)
        return {};
    if (n < 0 || static_cast<size_t>(n) > m.CORE_POLY.size())
        return "has more points than it stores";
    if (n < 3)
        return "has " + FormatD(n) + " points; at least 3 are needed";
    const std::vector<TGPointF> core = ToPoints(m.CORE_POLY, n);
    const OutlineFault f = FindOutlineFault(core);
    if (f.kind == OutlineFault::CROSSING)
        return "crosses itself: its " + EdgeName(f.first, n) + " crosses its " + EdgeName(f.second, n);
    if (f.kind != OutlineFault::NONE)
        return "does not go once around an area";
    if (m.NCONC_POINT < 3 || static_cast<size_t>(m.NCONC_POINT) > m.CONC_POLY.size())
        return "has no concrete outline around it";
    const std::vector<TGPointF> conc = ToPoints(m.CONC_POLY, m.NCONC_POINT);
    const int nc = static_cast<int>(conc.size());
    for (int i = 0; i < n; ++i)
        if (PointInPolygon(conc.data(), nc, core[static_cast<size_t>(i)]) != PIP_INSIDE)
            return "has its " + PointName(i, m.CORE_POLY[static_cast<size_t>(i)]) + " outside the concrete outline";
    for (int i = 0; i < n; ++i) {
        const TGSegment e{core[static_cast<size_t>(i)], core[static_cast<size_t>((i + 1) % n)]};
        for (int k = 0; k < nc; ++k)
            if (SegmentsIntersect(e, {conc[static_cast<size_t>(k)], conc[static_cast<size_t>((k + 1) % nc)]}))
                return "crosses the concrete outline on its " + EdgeName(i, n);
    }
    return {};
}

bool CoreMeshable(const SectionModel& m)
{
    return m.NCORE_POINT > 0 && CoreFault(m).empty();
}

std::vector<TNODE> CoreLineNodes(const SectionModel& m)
{
    std::vector<TNODE> nodes{TNODE{}};
    if (!CoreMeshable(m))
        return nodes;
    const double h = m.MESH_STEP;
    const int n = m.NCORE_POINT;
    const auto at = [&](int i) -> const TPOS& { return m.CORE_POLY[static_cast<size_t>(i % n)]; };
    int capacity = n;
    for (int i = 0; i < n; ++i)
        capacity += EdgeParts(at(i), at(i + 1), h);
    nodes.resize(static_cast<size_t>(capacity) + 1);
    int count = 0;
    for (int i = 0; i < n; ++i)
        SubdivideEdge(at(i), at(i + 1), h, nodes, count);
    for (int i = 0; i < n; ++i)
        nodes[static_cast<size_t>(++count)] = TNODE{at(i).X, at(i).Y, false};
    nodes.resize(static_cast<size_t>(count) + 1);
    return nodes;
}

namespace {

using Polygon = std::vector<TGPointF>;

// Distance below which a corner counts as on the cutting line (mm).
constexpr double ON_LINE = 1e-9;

double Side(const TGPointF& a, const TGPointF& b, double length, const TGPointF& p)
{
    return ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / length;
}

// Cuts the convex polygon by the core edge a -> b where the edge passes
// through its interior; false (and nothing written) where it does not.
bool Cut(const Polygon& poly, const TGPointF& a, const TGPointF& b, Polygon& left, Polygon& right)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (!(length > 0))
        return false;
    std::vector<double> d(poly.size());
    double lo = 0, hi = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        d[i] = Side(a, b, length, poly[i]);
        lo = std::min(lo, d[i]);
        hi = std::max(hi, d[i]);
    }
    if (!(hi > ON_LINE && lo < -ON_LINE))
        return false;
    left.clear();
    right.clear();
    std::vector<TGPointF> chord;
    for (size_t i = 0; i < poly.size(); ++i) {
        const size_t j = (i + 1) % poly.size();
        const TGPointF& p = poly[i];
        if (d[i] >= -ON_LINE)
            left.push_back(p);
        if (d[i] <= ON_LINE)
            right.push_back(p);
        if (std::fabs(d[i]) <= ON_LINE)
            chord.push_back(p);
        if ((d[i] > ON_LINE && d[j] < -ON_LINE) || (d[i] < -ON_LINE && d[j] > ON_LINE)) {
            const double t = d[i] / (d[i] - d[j]);
            const TGPointF q{p.x + t * (poly[j].x - p.x), p.y + t * (poly[j].y - p.y)};
            left.push_back(q);
            right.push_back(q);
            chord.push_back(q);
        }
    }
    // The line passes through the polygon; the edge itself must too.
    const double dx = (b.x - a.x) / length, dy = (b.y - a.y) / length;
    double t0 = INFINITY, t1 = -INFINITY;
    for (const TGPointF& q : chord) {
        const double t = (q.x - a.x) * dx + (q.y - a.y) * dy;
        t0 = std::min(t0, t);
        t1 = std::max(t1, t);
    }
    return t1 > ON_LINE && t0 < length - ON_LINE && left.size() >= 3 && right.size() >= 3;
}

double Area(const Polygon& p)
{
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const TGPointF& u = p[i];
        const TGPointF& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) / 2;
}

TSHELL Shell(const TGPointF& a, const TGPointF& b, const TGPointF& c)
{
    TSHELL s;
    SetShellCorners(s, a.x, a.y, b.x, b.y, c.x, c.y);
    return s;
}

} // namespace

void SPLIT_CORE_SHELLS(SectionModel& m)
{
    if (!CoreMeshable(m))
        return;
    const Polygon core = ToPoints(m.CORE_POLY, m.NCORE_POINT);
    const size_t n = core.size();
    std::vector<TSHELL> shells{TSHELL{}};
    shells.reserve(static_cast<size_t>(m.NSHELL) + 1);
    for (int t = 1; t <= m.NSHELL; ++t) {
        const TSHELL& s = m.SHELLS[static_cast<size_t>(t)];
        std::vector<Polygon> pieces{{{s.AX, s.AY}, {s.BX, s.BY}, {s.CX, s.CY}}};
        const double xmin = std::min({s.AX, s.BX, s.CX}), xmax = std::max({s.AX, s.BX, s.CX});
        const double ymin = std::min({s.AY, s.BY, s.CY}), ymax = std::max({s.AY, s.BY, s.CY});
        bool split = false;
        for (size_t e = 0; e < n; ++e) {
            const TGPointF& a = core[e];
            const TGPointF& b = core[(e + 1) % n];
            if (std::max(a.x, b.x) < xmin || std::min(a.x, b.x) > xmax || std::max(a.y, b.y) < ymin ||
                std::min(a.y, b.y) > ymax)
                continue;
            std::vector<Polygon> next;
            Polygon left, right;
            for (const Polygon& p : pieces) {
                if (Cut(p, a, b, left, right)) {
                    next.push_back(left);
                    next.push_back(right);
                    split = true;
                } else {
                    next.push_back(p);
                }
            }
            pieces = std::move(next);
        }
        if (!split) {
            shells.push_back(s);
            continue;
        }
        // Convex pieces, fanned from their first corner; slivers of no
        // measurable area are left out.
        const double whole = Area(pieces.size() ? Polygon{{s.AX, s.AY}, {s.BX, s.BY}, {s.CX, s.CY}} : Polygon{});
        for (const Polygon& p : pieces)
            for (size_t k = 1; k + 1 < p.size(); ++k)
                if (Area({p[0], p[k], p[k + 1]}) > 1e-14 * whole)
                    shells.push_back(Shell(p[0], p[k], p[k + 1]));
    }
    m.NSHELL = static_cast<int>(shells.size()) - 1;
    m.SHELLS = std::move(shells);
}

} // namespace korsec
