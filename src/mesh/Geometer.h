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

// The first n points of a model point list, as predicate points.
std::vector<TGPointF> ToPoints(const std::vector<TPOS>& pts, int n);

} // namespace korsec
