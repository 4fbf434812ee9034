#pragma once
// Bowyer-Watson triangulation of a point set: the points are sorted by x,
// enclosed in a large super-triangle and inserted one by one; every triangle
// whose circumcircle holds the new point is removed and its cavity is
// re-triangulated from the point. A triangle whose circle lies wholly left of
// the current point is complete and never tested again. At the end every
// triangle that uses a super-triangle vertex is dropped.
//
// The mesh depends on the exact order in which triangles are stored, moved
// and tested, so the insertion keeps that order precisely. It never looks at
// a complete triangle again, finds the incomplete triangles whose test has an
// effect by a quick scan over their cached circles, pairs cavity edges in
// linear time, and sizes its storage from the number of points.
#include <string>
#include <vector>

namespace korsec {

struct dVertex {
    double x = 0, y = 0;
};

struct dTriangle {
    int vv0 = 0, vv1 = 0, vv2 = 0;
};

class TDelaunay {
public:
    // Room for n input points (1..n) and the three super-triangle vertices.
    explicit TDelaunay(int n = 0);

    // Sorts Vertex[1 .. tPoints-1] by x and, with at least three points,
    // triangulates them into Triangle[1 .. HowMany]. Triangle corners index
    // the sorted Vertex array. All triangles run clockwise (y upward).
    void Mesh();

    std::vector<dVertex> Vertex;     // 1-based input points; n+1 .. n+3 the super-triangle
    std::vector<dTriangle> Triangle; // 1-based, HowMany after Mesh
    int HowMany = 0;
    int tPoints = 1; // one more than the number of input points

    // Three corners on one horizontal line (within 1e-6) have no circle: the
    // triangulation counts each such test and keeps the first corner, so the
    // caller can warn once instead of once per test.
    int CoincidentCount = 0;
    double CoincidentX = 0, CoincidentY = 0;
};

// Sorts A[Low .. High] by x ascending: Hoare partition about the middle
// element's x. Only x is compared, so points with equal x end in the order
// this partitioning leaves them in.
void QuickSort(std::vector<dVertex>& A, int Low, int High);

// The most triangles alive at once. A proper triangulation of n points has
// at most 2n + 1; nodes lying exactly on one circle (tubes) make the
// insertion fold and multiply triangles, which is allowed up to the
// program's long-standing capacity of one million.
int TriangleCapacity(int n);

// The warning text for CoincidentCount tests starting at (x, y).
std::string CoincidentMessage(int count, double x, double y);

} // namespace korsec
