#include "mesh/Geometer.h"

#include <algorithm>
#include <cmath>

namespace korsec {

double VectorCross(const TGPointF& p, const TGPointF& q, const TGSegment& s)
{
    return (p.x - s.P0.x) * (q.y - s.P0.y) - (p.y - s.P0.y) * (q.x - s.P0.x);
}

bool PointOnSegment(const TGSegment& s, const TGPointF& p)
{
    return VectorCross(s.P1, p, s) == 0 && (p.x - s.P1.x) * (p.x - s.P0.x) <= 0 &&
           (p.y - s.P1.y) * (p.y - s.P0.y) <= 0;
}

bool SegmentsIntersect(const TGSegment& a, const TGSegment& b)
{
    return std::max(a.P0.x, a.P1.x) >= std::min(b.P0.x, b.P1.x) &&
           std::max(b.P0.x, b.P1.x) >= std::min(a.P0.x, a.P1.x) &&
           std::min(b.P0.y, b.P1.y) <= std::max(a.P0.y, a.P1.y) &&
           std::min(a.P0.y, a.P1.y) <= std::max(b.P0.y, b.P1.y) &&
           VectorCross(b.P0, a.P1, a) * VectorCross(a.P1, b.P1, a) >= 0 &&
           VectorCross(a.P0, b.P1, b) * VectorCross(b.P1, a.P1, b) >= 0;
}

bool SegmentsCross(const TGSegment& a, const TGSegment& b)
{
    return SegmentsIntersect(a, b) && !PointOnSegment(a, b.P0) && !PointOnSegment(a, b.P1) &&
           !PointOnSegment(b, a.P1) && !PointOnSegment(b, a.P0);
}

namespace {

// An edge whose end points lie strictly on one side of the ray's line adds
// nothing: the ray cannot cross or touch it, and p is not on it as long as
// the product of the two height differences does not underflow to 0 (then
// the full test decides, as it would have). For |p.x| < 1e100 the ray's far
// end keeps a point off the ray's line from passing for a point on it.
bool EdgeAwayFromRay(const TGPointF& a, const TGPointF& b, const TGPointF& p)
{
    const bool above = a.y > p.y && b.y > p.y;
    const bool below = a.y < p.y && b.y < p.y;
    return (above || below) && (p.y - b.y) * (p.y - a.y) > 0;
}

// What one edge adds to the crossing count; -1 when p lies on it.
int EdgeCrossings(const TGSegment& ray, const TGSegment& edge)
{
    if (PointOnSegment(edge, ray.P0))
        return -1;
    int count = SegmentsCross(ray, edge) ? 1 : 0;
    const bool aOnRay = PointOnSegment(ray, edge.P0);
    const bool bOnRay = PointOnSegment(ray, edge.P1);
    // A ray through a vertex counts it once where the outline crosses the
    // ray and zero or two times where it only touches it.
    if (bOnRay && !aOnRay && edge.P0.y < ray.P0.y)
        ++count;
    if (aOnRay && !bOnRay && edge.P1.y < ray.P0.y)
        ++count;
    return count;
}

} // namespace

int PointInPolygon(const TGPointF* pts, int n, const TGPointF& p)
{
    const TGSegment ray{p, TGPointF{1e200, p.y}};
    const bool shortcut = std::fabs(p.x) < 1e100;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const TGPointF& a = pts[i];
        const TGPointF& b = pts[i + 1 < n ? i + 1 : 0];
        if (shortcut && EdgeAwayFromRay(a, b, p))
            continue;
        const int c = EdgeCrossings(ray, TGSegment{a, b});
        if (c < 0)
            return PIP_BOUNDARY;
        count += c;
    }
    return count % 2 == 1 ? PIP_INSIDE : PIP_OUTSIDE;
}

int WindingNumber(const TGPointF* pts, int n, const TGPointF& p)
{
    int wn = 0;
    for (int i = 0; i < n; ++i) {
        const TGPointF& a = pts[i];
        const TGPointF& b = pts[i + 1 < n ? i + 1 : 0];
        const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        if (a.y <= p.y && b.y > p.y && side > 0)
            ++wn; // upward edge with p on its left
        else if (a.y > p.y && b.y <= p.y && side < 0)
            --wn; // downward edge with p on its right
    }
    return wn;
}

namespace {

TGSegment Edge(const std::vector<TGPointF>& pts, size_t i)
{
    return {pts[i], pts[(i + 1) % pts.size()]};
}

} // namespace

OutlineFault FindOutlineFault(const std::vector<TGPointF>& pts)
{
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j)
            if (SegmentsCross(Edge(pts, i), Edge(pts, j)))
                return {OutlineFault::CROSSING, static_cast<int>(i), static_cast<int>(j)};
    double area = 0, x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (size_t i = 0; i < n; ++i) {
        const TGSegment e = Edge(pts, i);
        area += (e.P0.x * e.P1.y - e.P1.x * e.P0.y) / 2;
        x0 = i == 0 ? e.P0.x : std::min(x0, e.P0.x), x1 = i == 0 ? e.P0.x : std::max(x1, e.P0.x);
        y0 = i == 0 ? e.P0.y : std::min(y0, e.P0.y), y1 = i == 0 ? e.P0.y : std::max(y1, e.P0.y);
    }
    const double size = std::max(x1 - x0, y1 - y0);
    if (!(std::fabs(area) > 1e-12 * size * size))
        return {OutlineFault::NO_AREA, 0, 0};
    // A point a millionth of the section's size inside each edge, on the side
    // the outline's direction puts the solid.
    const int turn = area > 0 ? 1 : -1;
    for (size_t i = 0; i < n; ++i) {
        const TGSegment e = Edge(pts, i);
        const double dx = e.P1.x - e.P0.x, dy = e.P1.y - e.P0.y, len = std::hypot(dx, dy);
        if (len == 0)
            continue;
        const double d = 1e-6 * size / len * turn;
        const TGPointF p{(e.P0.x + e.P1.x) / 2 - dy * d, (e.P0.y + e.P1.y) / 2 + dx * d};
        if (WindingNumber(pts.data(), static_cast<int>(n), p) != turn)
            return {OutlineFault::WINDING, static_cast<int>(i), static_cast<int>(i)};
    }
    return {};
}

std::vector<TGPointF> ToPoints(const std::vector<TPOS>& pts, int n)
{
    n = std::max(0, std::min(n, static_cast<int>(pts.size())));
    std::vector<TGPointF> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out[static_cast<size_t>(i)] = {pts[static_cast<size_t>(i)].X, pts[static_cast<size_t>(i)].Y};
    return out;
}

} // namespace korsec
