#include "mesh/Geometer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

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

EdgeBands::EdgeBands(const std::vector<TGPointF>& pts)
{
    const size_t n = pts.size();
    if (n == 0)
        return;
    double y1 = pts[0].y;
    y0_ = y1;
    for (const TGPointF& q : pts)
        y0_ = std::min(y0_, q.y), y1 = std::max(y1, q.y);
    count_ = std::max<size_t>(1, static_cast<size_t>(std::sqrt(static_cast<double>(n))));
    height_ = (y1 - y0_) / static_cast<double>(count_);
    bands_.resize(count_);
    for (size_t i = 0; i < n; ++i) {
        const TGPointF &a = pts[i], &b = pts[(i + 1) % n];
        for (size_t k = Band(std::min(a.y, b.y)); k <= Band(std::max(a.y, b.y)); ++k)
            bands_[k].push_back(i);
    }
}

size_t EdgeBands::Band(double y) const
{
    if (!(height_ > 0))
        return 0;
    const double k = std::floor((y - y0_) / height_);
    return k <= 0 ? 0 : std::min(count_ - 1, static_cast<size_t>(k));
}

// Only the edges of p's band can reach the horizontal ray from p: the others
// lie wholly above or below it, and PointInPolygon would pass them over.
int PointInPolygon(const std::vector<TGPointF>& pts, const EdgeBands& bands, const TGPointF& p)
{
    const TGSegment ray{p, TGPointF{1e200, p.y}};
    int count = 0;
    for (size_t i : bands[bands.Band(p.y)]) {
        const int c = EdgeCrossings(ray, TGSegment{pts[i], pts[(i + 1) % pts.size()]});
        if (c < 0)
            return PIP_BOUNDARY;
        count += c;
    }
    return count % 2 == 1 ? PIP_INSIDE : PIP_OUTSIDE;
}

namespace {

// What the edge a-b adds to the winding number of p.
int WindingStep(const TGPointF& a, const TGPointF& b, const TGPointF& p)
{
    const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    if (a.y <= p.y && b.y > p.y && side > 0)
        return 1; // upward edge with p on its left
    if (a.y > p.y && b.y <= p.y && side < 0)
        return -1; // downward edge with p on its right
    return 0;
}

} // namespace

int WindingNumber(const TGPointF* pts, int n, const TGPointF& p)
{
    int wn = 0;
    for (int i = 0; i < n; ++i)
        wn += WindingStep(pts[i], pts[i + 1 < n ? i + 1 : 0], p);
    return wn;
}

namespace {

TGSegment Edge(const std::vector<TGPointF>& pts, size_t i)
{
    return {pts[i], pts[(i + 1) % pts.size()]};
}

bool Adjacent(size_t i, size_t j, size_t n)
{
    return j == i + 1 || (i == 0 && j == n - 1) || j == i;
}

// The first pair of edges (in edge order) that cross.
std::optional<std::pair<size_t, size_t>> FirstCrossing(const std::vector<TGPointF>& pts, const EdgeBands& bands)
{
    const size_t n = pts.size();
    std::optional<std::pair<size_t, size_t>> first;
    for (size_t b = 0; b < bands.size(); ++b) {
        const std::vector<size_t>& edges = bands[b];
        for (size_t u = 0; u < edges.size(); ++u) {
            for (size_t v = u + 1; v < edges.size(); ++v) {
                const size_t i = std::min(edges[u], edges[v]), j = std::max(edges[u], edges[v]);
                if (Adjacent(i, j, n) || (first && std::make_pair(i, j) >= *first))
                    continue;
                if (SegmentsCross(Edge(pts, i), Edge(pts, j)))
                    first = std::make_pair(i, j);
            }
        }
    }
    return first;
}

// The winding number of p, counting only the edges of p's band (the same
// sums as WindingNumber over the whole outline).
int BandWindingNumber(const std::vector<TGPointF>& pts, const EdgeBands& bands, const TGPointF& p)
{
    int wn = 0;
    for (size_t i : bands[bands.Band(p.y)])
        wn += WindingStep(pts[i], pts[(i + 1) % pts.size()], p);
    return wn;
}

} // namespace

OutlineFault FindOutlineFault(const std::vector<TGPointF>& pts)
{
    const size_t n = pts.size();
    if (n == 0)
        return {};
    double area = 0, x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (size_t i = 0; i < n; ++i) {
        const TGSegment e = Edge(pts, i);
        area += (e.P0.x * e.P1.y - e.P1.x * e.P0.y) / 2;
        x0 = std::min(x0, e.P0.x), x1 = std::max(x1, e.P0.x);
        y0 = std::min(y0, e.P0.y), y1 = std::max(y1, e.P0.y);
    }
    const EdgeBands bands(pts);
    if (const auto c = FirstCrossing(pts, bands))
        return {OutlineFault::CROSSING, static_cast<int>(c->first), static_cast<int>(c->second)};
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
        if (BandWindingNumber(pts, bands, p) != turn)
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
