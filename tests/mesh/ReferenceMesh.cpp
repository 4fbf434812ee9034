/*
 * Generates a section's mesh nodes and triangulates points with direct loops, as a yardstick for
 * the faster code. GenerateNodes makes grid, edge and key nodes, flags the grid nodes to keep and
 * merges everything into MASS_NODES. Triangulate then sorts a copy of the points by x and inserts
 * them one at a time, replacing the triangles whose circumcircle holds the new point. Lists count
 * from 1, with entry 0 as filler. The order of sorting and removal shapes the result, so it
 * matters as much as the geometry.
 */
#include "ReferenceMesh.h"

#include "mesh/MeshNodes.h"
#include "model/Geometry.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace korsec::ref {

// Casts a ray to the right and counts the edges it meets; an odd count is inside. Returns 0 for
// inside, 1 for on the outline and 2 for outside. With n = 0 the loop does not run and the answer
// is 2, so a section without concrete keeps no grid nodes.
int PointInPolygon(const TGPointF* pts, int n, const TGPointF& p)
{
    const TGSegment ray{p, {1e200, p.y}};
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const TGSegment edge{pts[i], pts[(i + 1) % n]};
        if (PointOnSegment(edge, p))
            return 1;
        if (SegmentsCross(ray, edge))
            ++count;
        // A vertex on the ray counts for an edge that comes up to it from below. Where the outline
        // passes through the ray this counts once; at a peak it counts twice and at a dip not at
        // all, so parity holds. A horizontal edge has both ends on the ray and is skipped.
        if (PointOnSegment(ray, edge.P1) && !PointOnSegment(ray, edge.P0) && edge.P0.y < p.y)
            ++count;
        if (PointOnSegment(ray, edge.P0) && !PointOnSegment(ray, edge.P1) && edge.P1.y < p.y)
            ++count;
    }
    return count % 2 == 1 ? 0 : 2;
}

namespace {

// Not stable: points with equal x end up in an order set by the middle pivot and the swaps. That
// order decides the insertion order, so another sort could give different triangles.
void PlainQuickSort(std::vector<dVertex>& A, int Low, int High)
{
    const double pivot = A[(Low + High) / 2].x;
    int i = Low, j = High;
    do {
        while (A[i].x < pivot)
            ++i;
        while (pivot < A[j].x)
            --j;
        if (i <= j) {
            std::swap(A[i], A[j]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (Low < j)
        PlainQuickSort(A, Low, j);
    if (i < High)
        PlainQuickSort(A, i, High);
}

struct Tri {
    int vv0 = 0, vv1 = 0, vv2 = 0;
    // Is 1 while xc, yc and r below hold this triangle's circle.
    int PreCalc = 0;
    double xc = 0, yc = 0, r = 0;
};

struct Builder {
    // A reference to the caller's points. It must have room for three more after the last one, for
    // the corners of the enclosing triangle.
    std::vector<dVertex>& V;
    std::vector<Tri> T;
    std::vector<char> Complete;
    int coincident = 0;

    // Makes index ntri + 1 valid before it is written, keeping both lists the same length. With 16
    // entries and ntri = 15 they grow to 40.
    void Room(int ntri)
    {
        if (static_cast<size_t>(ntri) + 1 >= T.size()) {
            T.resize(T.size() * 2 + 8);
            Complete.resize(T.size());
        }
    }

    // Tells whether (xp, yp) is in or on the circle through the three corners of triangle j. The
    // centre is where two perpendicular bisectors meet, and it is kept in T[j], since a triangle
    // is tried against many points.
    bool InCircumcircle(double xp, double yp, double x1, double y1, double x2, double y2, double x3, double y3,
                        double& xc, double& yc, double& r, int j)
    {
        const double eps = 1e-6;
        if (T[j].PreCalc == 1) {
            xc = T[j].xc;
            yc = T[j].yc;
            r = T[j].r;
        } else {
            // Three corners at one height have no circle, and both bisector slopes would divide by
            // zero. Nothing is cached, so the triangle is counted again each time it is tried.
            if (std::fabs(y1 - y2) < eps && std::fabs(y2 - y3) < eps) {
                ++coincident;
                return false;
            }
            double m1, m2, mx1, mx2, my1, my2;
            // The first side is level, so its bisector is vertical and has no slope. For (0,0),
            // (4,0), (0,2): xc = 2, m2 = 2, yc = 2 * (2 - 2) + 1 = 1.
            if (std::fabs(y2 - y1) < eps) {
                m2 = -(x3 - x2) / (y3 - y2);
                mx2 = (x2 + x3) / 2;
                my2 = (y2 + y3) / 2;
                xc = (x2 + x1) / 2;
                yc = m2 * (xc - mx2) + my2;
            } else if (std::fabs(y3 - y2) < eps) {
                m1 = -(x2 - x1) / (y2 - y1);
                mx1 = (x1 + x2) / 2;
                my1 = (y1 + y2) / 2;
                xc = (x3 + x2) / 2;
                yc = m1 * (xc - mx1) + my1;
            } else {
                m1 = -(x2 - x1) / (y2 - y1);
                m2 = -(x3 - x2) / (y3 - y2);
                mx1 = (x1 + x2) / 2;
                mx2 = (x2 + x3) / 2;
                my1 = (y1 + y2) / 2;
                my2 = (y2 + y3) / 2;
                // Equal slopes mean parallel bisectors, that is, corners on one line. Their mean
                // stands in for the centre and avoids the division by zero.
                if (m1 - m2 != 0) {
                    xc = (m1 * mx1 - m2 * mx2 + my2 - my1) / (m1 - m2);
                    yc = m1 * (xc - mx1) + my1;
                } else {
                    xc = (x1 + x2 + x3) / 3;
                    yc = (y1 + y2 + y3) / 3;
                }
            }
            r = std::sqrt((x2 - xc) * (x2 - xc) + (y2 - yc) * (y2 - yc));
            T[j].xc = xc;
            T[j].yc = yc;
            T[j].r = r;
            T[j].PreCalc = 1;
        }
        // A point exactly on the circle counts as inside. Regular grids put four corners on one
        // circle all the time, so this comparison decides which diagonal they get.
        return (xp - xc) * (xp - xc) + (yp - yc) * (yp - yc) <= r * r;
    }

    // Expects points 1 to nvert sorted by x and returns the number of triangles, left in T from
    // index 1.
    int BuildTriangles(int nvert)
    {
        T.assign(16, Tri{});
        Complete.assign(16, 0);
        double xmin = V[1].x, ymin = V[1].y, xmax = xmin, ymax = ymin;
        for (int i = 2; i <= nvert; ++i) {
            if (V[i].x < xmin)
                xmin = V[i].x;
            if (V[i].x > xmax)
                xmax = V[i].x;
            if (V[i].y < ymin)
                ymin = V[i].y;
            if (V[i].y > ymax)
                ymax = V[i].y;
        }
        const double dx = xmax - xmin, dy = ymax - ymin;
        const double dmax = dx > dy ? dx : dy;
        // The middle is cut to a whole number, 1567.3125 to 1567, which moves the enclosing
        // triangle slightly.
        const double xmid = std::trunc((xmax + xmin) / 2), ymid = std::trunc((ymax + ymin) / 2);
        // A triangle around all the points, to start from. For a 400 square centred on the origin
        // its corners are (-800, -400), (0, 800) and (800, -400).
        V[nvert + 1] = {xmid - 2 * dmax, ymid - dmax};
        V[nvert + 2] = {xmid, ymid + 2 * dmax};
        V[nvert + 3] = {xmid + 2 * dmax, ymid - dmax};
        T[1] = Tri{nvert + 1, nvert + 2, nvert + 3};
        Complete[1] = 0;
        int ntri = 1;
        double xc = 0, yc = 0, r = 0;
        std::vector<std::array<int, 2>> Edges(1);
        for (int i = 1; i <= nvert; ++i) {
            int nedge = 0;
            Edges.assign(1, {0, 0});
            int j = 0;
            if (ntri >= 1)
                do {
                    ++j;
                    if (!Complete[j]) {
                        const Tri& t = T[j];
                        const bool inside = InCircumcircle(V[i].x, V[i].y, V[t.vv0].x, V[t.vv0].y, V[t.vv1].x,
                                                           V[t.vv1].y, V[t.vv2].x, V[t.vv2].y, xc, yc, r, j);
                        // The circle ends to the left of this point, and later points are no
                        // further left, so none can fall in it. Without the sort this shortcut
                        // would close triangles too early.
                        if (xc + r < V[i].x) {
                            Complete[j] = 1;
                        } else if (inside) {
                            Edges.push_back({T[j].vv0, T[j].vv1});
                            Edges.push_back({T[j].vv1, T[j].vv2});
                            Edges.push_back({T[j].vv2, T[j].vv0});
                            nedge += 3;
                            // The last triangle fills the gap, and stepping j back has it tried
                            // next. Its cached circle moves with it; the freed slot's mark is
                            // cleared.
                            T[j] = T[ntri];
                            Complete[j] = Complete[ntri];
                            T[ntri].PreCalc = 0;
                            --j;
                            --ntri;
                        }
                    }
                } while (j < ntri);
            // A side shared by two removed triangles is listed once in each direction. Both
            // entries are cancelled, which leaves the border of the hole.
            for (int a = 1; a <= nedge - 1; ++a)
                for (int b = a + 1; b <= nedge; ++b)
                    if (Edges[a][0] != 0 && Edges[a][1] != 0 && Edges[b][0] != 0 && Edges[b][1] != 0 &&
                        Edges[a][0] == Edges[b][1] && Edges[a][1] == Edges[b][0])
                        Edges[a] = Edges[b] = {0, 0};
            for (int a = 1; a <= nedge; ++a)
                if (Edges[a][0] != 0 && Edges[a][1] != 0) {
                    if (ntri >= TriangleCapacity(nvert))
                        throw std::runtime_error("capacity");
                    Room(ntri);
                    ++ntri;
                    // Joins a border edge to the new point. The fresh Tri has PreCalc 0, so its
                    // circle is computed on first use.
                    T[ntri] = Tri{Edges[a][0], Edges[a][1], i};
                    Complete[ntri] = 0;
                }
        }
        if (ntri < 1)
            return 0;
        int i = 0;
        do {
            ++i;
            // Numbers above nvert belong to the enclosing triangle, so anything touching it goes.
            // The last triangle is moved into the gap and looked at again.
            if (T[i].vv0 > nvert || T[i].vv1 > nvert || T[i].vv2 > nvert) {
                T[i] = T[ntri];
                --i;
                --ntri;
            }
        } while (i < ntri);
        return ntri;
    }
};

} // namespace

// Works on its own copy. The triangle indices refer to the sorted points in Vertex, not to the
// order passed in. Fewer than three points give no triangles.
Triangulation Triangulate(std::vector<dVertex> pts, int n)
{
    Triangulation out;
    // One filler at index 0, n points and three corners of the enclosing triangle.
    pts.resize(static_cast<size_t>(n) + 4);
    if (n >= 1)
        PlainQuickSort(pts, 1, n);
    Builder b{pts, {}, {}, 0};
    if (n >= 3)
        out.HowMany = b.BuildTriangles(n);
    out.Vertex = pts;
    out.Triangle.resize(static_cast<size_t>(out.HowMany) + 1);
    for (int t = 1; t <= out.HowMany; ++t)
        out.Triangle[t] = {b.T[t].vv0, b.T[t].vv1, b.T[t].vv2};
    out.CoincidentCount = b.coincident;
    return out;
}

void CHECK_MESH_POINT(SectionModel& m)
{
    const double h = m.MESH_STEP;
    for (int i = 1; i <= m.NGRID_NODE; ++i)
        m.GRID_NODES[i].USED = false;
    for (int i = 1; i <= m.NCONC_LINE_NODE; ++i)
        m.CONC_LINE_NODES[i].USED = true;
    for (int i = 1; i <= m.NSTEEL_LINE_NODE; ++i)
        m.STEEL_LINE_NODES[i].USED = true;
    for (int i = 1; i <= m.NKEY_NODE; ++i)
        m.KEY_NODES[i].USED = true;
    const std::vector<TGPointF> conc = ToPoints(m.CONC_POLY, m.NCONC_POINT);
    // Just result 0 is kept: grid nodes on the outline stay unused, as the edge and key nodes
    // stand there.
    for (int i = 1; i <= m.NGRID_NODE; ++i)
        if (ref::PointInPolygon(conc.data(), m.NCONC_POINT, {m.GRID_NODES[i].PX, m.GRID_NODES[i].PY}) == 0)
            m.GRID_NODES[i].USED = true;
    auto thin = [&](const std::vector<TNODE>& nodes, int count) {
        for (int k = 1; k <= count; ++k)
            for (int i = 1; i <= m.NGRID_NODE; ++i)
                if (TooClose(m.GRID_NODES[i], nodes[k], h))
                    m.GRID_NODES[i].USED = false;
    };
    thin(m.KEY_NODES, m.NKEY_NODE);
    thin(m.CONC_LINE_NODES, m.NCONC_LINE_NODE);
    thin(m.STEEL_LINE_NODES, m.NSTEEL_LINE_NODE);
}

// Collects the used nodes in a fixed order, grid, concrete edges, steel edges, key nodes, and
// keeps the first of any that coincide. The order sets the node numbers.
void GEN_MEHS_MASS_NODE(SectionModel& m)
{
    std::vector<TNODE> all{TNODE{}};
    auto add = [&](const std::vector<TNODE>& nodes, int count) {
        for (int i = 1; i <= count; ++i)
            if (nodes[i].USED)
                all.push_back(nodes[i]);
    };
    add(m.GRID_NODES, m.NGRID_NODE);
    add(m.CONC_LINE_NODES, m.NCONC_LINE_NODE);
    add(m.STEEL_LINE_NODES, m.NSTEEL_LINE_NODE);
    add(m.KEY_NODES, m.NKEY_NODE);
    std::vector<TNODE> kept{TNODE{}};
    for (size_t i = 1; i < all.size(); ++i) {
        bool dup = false;
        // Both coordinates must be within 1e-4: x = 100 and 100.00005 merge, 100 and 100.0002 do
        // not.
        for (size_t k = 1; k < kept.size(); ++k)
            if (std::fabs(all[i].PX - kept[k].PX) < 1e-4 && std::fabs(all[i].PY - kept[k].PY) < 1e-4)
                dup = true;
        if (!dup)
            kept.push_back(all[i]);
    }
    m.MASS_NODES = kept;
    m.NMASS_NODE = static_cast<int>(kept.size()) - 1;
}

void GenerateNodes(SectionModel& m, double h)
{
    m.MESH_SIZE = m.MESH_STEP = h;
    CALC_POLY_ZONE(m, 1139, 777);
    GEN_MESH_GRID_NODE(m);
    if (m.NCONC_POINT > 0)
        GEN_MESH_CONC_LINE_NODE(m);
    if (m.NSTEELPOLY > 0)
        GEN_MESH_STEEL_LINE_NODE(m);
    GEN_MESH_KEY_NODE(m);
    // Flags must be set before merging, which takes the nodes marked USED and no others.
    ref::CHECK_MESH_POINT(m);
    ref::GEN_MEHS_MASS_NODE(m);
}

} // namespace korsec::ref
