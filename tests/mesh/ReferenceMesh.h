#pragma once
// The meshing algorithms written out plainly, step for step, without any of
// the shortcuts of the production code: every insertion scans every
// triangle, thinning compares every outline node with every grid node, and
// merging compares every pair. The tests hold the fast code to these.
#include "mesh/Delaunay.h"
#include "mesh/Geometer.h"
#include "model/SectionModel.h"

#include <vector>

namespace korsec::ref {

int PointInPolygon(const TGPointF* pts, int n, const TGPointF& p);

struct Triangulation {
    std::vector<dVertex> Vertex; // sorted, 1-based, with the super-triangle
    std::vector<dTriangle> Triangle;
    int HowMany = 0;
    int CoincidentCount = 0;
};

// Points 1..n of pts (element 0 unused).
Triangulation Triangulate(std::vector<dVertex> pts, int n);

void CHECK_MESH_POINT(SectionModel& m);
void GEN_MEHS_MASS_NODE(SectionModel& m);

// The node lists of a meshing at mesh size h: the production grid, line and
// key generators, then the plain thinning and merging above.
void GenerateNodes(SectionModel& m, double h);

} // namespace korsec::ref
