#pragma once
// Exact plane-geometry predicates on double points: no tolerance anywhere, so
// a point counts as on a segment only when the cross product is exactly 0.
#include "model/SectionModel.h"

#include <vector>

namespace korsec {

struct TGPointF {
    double x = 0, y = 0;
};

struct TGSegment {
    TGPointF P0, P1;
};

// Codes of PointInPolygon. Only INSIDE means inside: the mesher treats a
// point on the outline like an outside point.
constexpr int PIP_INSIDE = 0;
constexpr int PIP_BOUNDARY = 1;
constexpr int PIP_OUTSIDE = 2;

// Cross product of (p - s.P0) and (q - s.P0).
double VectorCross(const TGPointF& p, const TGPointF& q, const TGSegment& s);

// p lies on the closed segment s.
bool PointOnSegment(const TGSegment& s, const TGPointF& p);

// The closed segments share at least one point (touching and collinear
// overlap included).
bool SegmentsIntersect(const TGSegment& a, const TGSegment& b);

// They intersect and no endpoint of either lies on the other.
bool SegmentsCross(const TGSegment& a, const TGSegment& b);

// Crossing number of a horizontal ray from p against the closed polygon
// pts[0 .. n-1]: PIP_INSIDE, PIP_BOUNDARY or PIP_OUTSIDE.
int PointInPolygon(const TGPointF* pts, int n, const TGPointF& p);

// An outline's edges sorted into horizontal bands, about the square root of
// their number, each edge into every band its height spans: two edges can
// only meet, and a horizontal ray can only cross an edge, within one band, so
// tests against a long outline stay far below the cost of all its edges.
class EdgeBands {
  public:
    explicit EdgeBands(const std::vector<TGPointF>& pts);
    size_t Band(double y) const;
    const std::vector<size_t>& operator[](size_t b) const { return bands_[b]; }
    size_t size() const { return bands_.size(); }

  private:
    double y0_ = 0, height_ = 0;
    size_t count_ = 1;
    std::vector<std::vector<size_t>> bands_{1};
};

// PointInPolygon with the outline's bands: the same answer.
int PointInPolygon(const std::vector<TGPointF>& pts, const EdgeBands& bands, const TGPointF& p);

// Winding number of the closed polygon pts[0 .. n-1] about p, counter-clockwise
// turns counted positive. p should not lie on the polygon.
int WindingNumber(const TGPointF* pts, int n, const TGPointF& p);

// What keeps a closed outline from bounding a section. An outline may run back
// along itself (the slit of a hollow shape), but no two of its edges may
// cross, it must enclose an area, and just inside each of its edges it must
// wind exactly once around in its own direction (not twice, not the other way).
struct OutlineFault {
    enum Kind { NONE, CROSSING, NO_AREA, WINDING } kind = NONE;
    int first = 0, second = 0; // the edges concerned: edge i runs from point i to point i + 1
};
OutlineFault FindOutlineFault(const std::vector<TGPointF>& pts);

// The first n points of a model point list, as predicate points.
std::vector<TGPointF> ToPoints(const std::vector<TPOS>& pts, int n);

} // namespace korsec
