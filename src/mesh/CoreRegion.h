#pragma once
// The confined core in the mesh: its outline's nodes, the splitting of the
// triangles its outline still crosses, and the test that the core can be
// meshed at all. A section without a core meshes exactly as before: nothing
// here adds a node or touches a triangle.
#include "model/SectionModel.h"

#include <string>
#include <vector>

namespace korsec {

// Why the core outline cannot be meshed as a core, as the end of a sentence
// ("has 2 points; at least 3 are needed", "crosses itself: ...", "has its
// point 3 at (10.0, 520.0) outside the concrete outline", "crosses the
// concrete outline on its edge from point 2 to point 3"); empty when it can,
// or when the section has no core.
std::string CoreFault(const SectionModel& m);

// The section has a core and it can be meshed.
bool CoreMeshable(const SectionModel& m);

// The core outline's nodes (1-based, element 0 unused): the inner division
// nodes of every core edge at MESH_STEP (as the concrete outline's), then
// the core's vertices. None without a meshable core.
std::vector<TNODE> CoreLineNodes(const SectionModel& m);

// Splits every triangle the core outline still passes through along the
// core edge, into triangles that lie wholly inside or wholly outside the
// core; the pieces take the triangle's place in SHELLS (corners and
// centroid; areas are left to CALC_TRI_AREA). Nothing changes without a
// meshable core.
void SPLIT_CORE_SHELLS(SectionModel& m);

} // namespace korsec
