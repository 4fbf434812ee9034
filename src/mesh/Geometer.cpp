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

std::vector<TGPointF> ToPoints(const std::vector<TPOS>& pts, int n)
{
    n = std::max(0, std::min(n, static_cast<int>(pts.size())));
    std::vector<TGPointF> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out[static_cast<size_t>(i)] = {pts[static_cast<size_t>(i)].X, pts[static_cast<size_t>(i)].Y};
    return out;
}

} // namespace korsec
