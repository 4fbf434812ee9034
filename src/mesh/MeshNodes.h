#pragma once
// The node cloud the triangulation connects: a regular grid over the
// section's extent, nodes spaced along the concrete and steel outlines, and
// the outline vertices (key nodes). Grid nodes outside the concrete outline
// or within 0.8 h of an outline node are switched off; the rest are merged
// into MASS_NODES without duplicates. All nodes are in the input frame; h is
// MESH_STEP.
#include "model/SectionModel.h"

#include <cmath>
#include <vector>

namespace korsec {

// The most nodes one meshing may build (grid and outline nodes together):
// beyond it the node lists, triangles and fibers would take gigabytes.
constexpr double MAX_MESH_NODES = 1000000;

// The number of grid and outline nodes the generators below would build for
// mesh size h, as a real so that it cannot overflow.
double MeshNodeEstimate(const SectionModel& m, double h);

void GEN_MESH_GRID_NODE(SectionModel& m);
void GEN_MESH_CONC_LINE_NODE(SectionModel& m);
void GEN_MESH_STEEL_LINE_NODE(SectionModel& m);
void GEN_MESH_KEY_NODE(SectionModel& m);
// The grid thinned near the outline nodes, and the merged cloud; the
// confined core's nodes (1-based, see CoreLineNodes, {TNODE{}} without a
// core) are used like the outline nodes and merged into the cloud last.
void CHECK_MESH_POINT(SectionModel& m, std::vector<TNODE>& core);
void GEN_MEHS_MASS_NODE(SectionModel& m, const std::vector<TNODE>& core);

// The node lists in meshing order: grid, concrete and steel edges, key
// nodes, the confined core's nodes (see CoreRegion.h), grid thinning, then
// the merged cloud, the core's nodes last.
void GenerateMeshNodes(SectionModel& m);

// Writes the inner division nodes of the edge s -> e into nodes[count + 1 ..],
// advancing count: Round(L / h) equal parts, no node when that is below 2.
void SubdivideEdge(const TPOS& s, const TPOS& e, double h, std::vector<TNODE>& nodes, int& count);

// Round(L / h) of the edge s -> e: its share of a line-node list's capacity.
int EdgeParts(const TPOS& s, const TPOS& e, double h);

// Distance rule of the thinning: a grid node this close to an outline node
// is switched off.
inline bool TooClose(const TNODE& grid, const TNODE& node, double h)
{
    const double dx = grid.PX - node.PX, dy = grid.PY - node.PY;
    return std::sqrt(dx * dx + dy * dy) <= 0.8 * h;
}

// Duplicate rule of the merge: closer than 1e-4 mm in both x and y.
inline bool SameNode(const TNODE& a, const TNODE& b)
{
    return std::fabs(a.PX - b.PX) < 1e-4 && std::fabs(a.PY - b.PY) < 1e-4;
}

} // namespace korsec
