#include "model/Geometry.h"

#include "util/Format.h"

#include <algorithm>
#include <cmath>

namespace korsec {
namespace {

// The sums are accumulated in extended precision and rounded to a double
// after every step.
constexpr long double ONE_SIXTH = 0.16666666666666666667L;

bool Centroid(const PolygonIntegrals& g, double& cx, double& cy)
{
    if (g.A == 0.0)
        return false;
    const double x = g.Sx / g.A, y = g.Sy / g.A;
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    cx = x;
    cy = y;
    return true;
}

int PointsOf(const TPOLYSHAPE& s) { return std::min(s.NPOINT, static_cast<int>(s.PT.size())); }

} // namespace

// Area-weighted centroid of all steel outlines, from their stored CX, CY,
// GAREA or, when fresh, from their own integrals. Leaves cx, cy as they are
// when the total area is zero.
static void SteelCentroid(const SectionModel& m, bool fresh, double& cx, double& cy)
{
    double sa = 0, sx = 0, sy = 0;
    for (int k = 1; k <= m.NSTEELPOLY; ++k) {
        const TPOLYSHAPE& s = m.STEEL_POLYS[static_cast<size_t>(k)];
        double x = s.CX, y = s.CY, a = s.GAREA;
        if (fresh) {
            const PolygonIntegrals g = IntegratePolygon(s.PT, PointsOf(s));
            a = std::fabs(g.A);
            if (!Centroid(g, x, y))
                continue;
        }
        sx += x * a;
        sy += y * a;
        sa += a;
    }
    if (sa != 0.0 && std::isfinite(sx / sa) && std::isfinite(sy / sa)) {
        cx = sx / sa;
        cy = sy / sa;
    }
}

PolygonIntegrals IntegratePolygon(const std::vector<TPOS>& pts, int n)
{
    PolygonIntegrals g;
    n = std::min(n, static_cast<int>(pts.size()));
    for (int i = 0; i < n; ++i) {
        const TPOS& a = pts[static_cast<size_t>(i)];
        const TPOS& b = pts[static_cast<size_t>(i + 1 < n ? i + 1 : 0)];
        const long double xa = a.X, ya = a.Y, xb = b.X, yb = b.Y;
        g.A = static_cast<double>(g.A + (ya + yb) * 0.5L * (xa - xb));
        g.Sx = static_cast<double>(g.Sx + (xa * xa + xa * xb + xb * xb) * ONE_SIXTH * (yb - ya));
        g.Sy = static_cast<double>(g.Sy + (ya * ya + ya * yb + yb * yb) * ONE_SIXTH * (xa - xb));
    }
    return g;
}

void CALC_POLY_CENTER_POINT(SectionModel& m)
{
    if (m.NCONC_POINT > 0)
        Centroid(IntegratePolygon(m.CONC_POLY, m.NCONC_POINT), m.CONC_CX, m.CONC_CY);
    for (int k = 1; k <= m.NSTEELPOLY; ++k) {
        TPOLYSHAPE& s = m.STEEL_POLYS[static_cast<size_t>(k)];
        Centroid(IntegratePolygon(s.PT, PointsOf(s)), s.CX, s.CY);
    }
    m.SECTION_OX = m.SECTION_OY = 0;
    if (m.NSTEELPOLY > 0 && m.NCONC_POINT == 0) {
        // The steel centroid is taken from the outlines as they are now, not
        // from an earlier CALC_POLY_ZONE: after opening a file that value
        // still belongs to the previous section.
        double cx = m.STEEL_CX, cy = m.STEEL_CY;
        SteelCentroid(m, true, cx, cy);
        m.SECTION_OX = cx;
        m.SECTION_OY = cy;
    }
    if (m.NCONC_POINT != 0) {
        m.SECTION_OX = m.CONC_CX;
        m.SECTION_OY = m.CONC_CY;
    }
}

void CALC_STEEL_SECTION_AREA(SectionModel& m)
{
    for (int k = 1; k <= m.NSTEELPOLY; ++k) {
        TPOLYSHAPE& s = m.STEEL_POLYS[static_cast<size_t>(k)];
        const PolygonIntegrals g = IntegratePolygon(s.PT, PointsOf(s));
        Centroid(g, s.CX, s.CY);
        if (std::isfinite(g.A))
            s.GAREA = std::fabs(g.A);
    }
}

namespace {

struct Extent {
    double xmin, xmax, ymin, ymax;
};

void Widen(Extent& e, const TPOS& p)
{
    e.xmin = std::min(e.xmin, p.X);
    e.xmax = std::max(e.xmax, p.X);
    e.ymin = std::min(e.ymin, p.Y);
    e.ymax = std::max(e.ymax, p.Y);
}

// Writes the extent, the view centre about the given centroid and the scale.
void Fit(SectionModel& m, const Extent& e, double cx, double cy, int w, int h)
{
    m.ZONE_XMIN = e.xmin;
    m.ZONE_XMAX = e.xmax;
    m.ZONE_YMIN = e.ymin;
    m.ZONE_YMAX = e.ymax;
    const double vcx = (e.xmax + e.xmin) / 2 - cx, vcy = (e.ymax + e.ymin) / 2 - cy;
    if (std::isfinite(vcx) && std::isfinite(vcy)) {
        m.VIEW_CX = vcx;
        m.VIEW_CY = vcy;
    }
    const double dx = e.xmax - e.xmin, dy = e.ymax - e.ymin;
    if (dx == 0.0 || dy == 0.0)
        return; // no fit for a line or a point: keep the scale
    const double scale = std::min(0.6 * w / dx, 0.6 * h / dy);
    if (std::isfinite(scale) && scale > 0)
        m.VIEW_SCALE = scale;
}

} // namespace

void CALC_POLY_ZONE(SectionModel& m, int windowWidth, int windowHeight)
{
    if (m.NSTEELPOLY > 0)
        SteelCentroid(m, false, m.STEEL_CX, m.STEEL_CY);
    if (m.NCONC_POINT == 0) {
        bool any = false;
        Extent e{};
        for (int k = 1; k <= m.NSTEELPOLY; ++k) {
            const TPOLYSHAPE& s = m.STEEL_POLYS[static_cast<size_t>(k)];
            for (int i = 0; i < PointsOf(s); ++i) {
                const TPOS& p = s.PT[static_cast<size_t>(i)];
                if (!any)
                    e = {p.X, p.X, p.Y, p.Y};
                any = true;
                Widen(e, p);
            }
        }
        if (any)
            Fit(m, e, m.STEEL_CX, m.STEEL_CY, windowWidth, windowHeight);
        return;
    }
    const int n = std::min(m.NCONC_POINT, static_cast<int>(m.CONC_POLY.size()));
    if (n <= 0)
        return;
    Extent e{m.CONC_POLY[0].X, m.CONC_POLY[0].X, m.CONC_POLY[0].Y, m.CONC_POLY[0].Y};
    for (int i = 0; i < n; ++i)
        Widen(e, m.CONC_POLY[static_cast<size_t>(i)]);
    Fit(m, e, m.CONC_CX, m.CONC_CY, windowWidth, windowHeight);
}

void CALC_AREA_RATIO(SectionModel& m)
{
    double concrete = 0, steel = 0, rebar = 0;
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIBS[static_cast<size_t>(i)];
        if (f.TY == FIB_CONCRETE)
            concrete += f.AREA;
        else if (f.TY == FIB_STEEL)
            steel += f.AREA;
        else if (f.TY == FIB_REBAR)
            rebar += f.AREA;
    }
    SetAreaRatio(m, concrete, steel, rebar);
}

void SetAreaRatio(SectionModel& m, double concrete, double steel, double rebar)
{
    m.CONC_AREA = concrete;
    m.STEEL_AREA = steel;
    m.REBAR_AREA = rebar;
    m.STEEL_RATIO = m.REBAR_RATIO = 0;
    if (m.CONC_AREA != 0) {
        m.STEEL_RATIO = m.STEEL_AREA / m.CONC_AREA * 100;
        m.REBAR_RATIO = m.REBAR_AREA / m.CONC_AREA * 100;
    }
}

SectionPropertyTexts AreaRatioTexts(const SectionModel& m)
{
    return {FormatF(m.CONC_AREA, 0), FormatF(m.REBAR_AREA, 0), FormatF(m.STEEL_AREA, 0), FormatF(m.REBAR_RATIO, 2),
            FormatF(m.STEEL_RATIO, 2)};
}

} // namespace korsec
