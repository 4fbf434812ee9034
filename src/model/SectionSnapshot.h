#pragma once
// The section as an undo step keeps it: outlines, the confined core and its
// law, bars, grade values and laws, the grade choice of the main window and whether a mesh was asked for, without
// the mesh itself (nodes, triangles, fibers), the load combinations, the
// results or the view. A mesh is made again from the section when needed, so
// a step costs the section's size only.
#include "model/SectionModel.h"

#include <array>
#include <cstddef>
#include <vector>

namespace korsec {

// The main window's grade boxes (item indices): concrete, rebar, steel.
using GradeChoice = std::array<int, 3>;

struct SectionSnapshot {
    std::vector<TPOS> CONC_POLY;
    int NCONC_POINT = 0;
    std::vector<TPOLYSHAPE> STEEL_POLYS;
    int NSTEELPOLY = 0;
    std::vector<TPOS> REBAR_POLY;
    int NREBAR_POINT = 0;
    std::vector<TPOS> CORE_POLY;
    int NCORE_POINT = 0;
    LawSpec CORE_LAW;
    std::vector<TBAR> BARS;
    int NBAR = 0;
    std::vector<TMAT> CONC_MATS;
    int NCONCMAT = 0;
    std::vector<TMAT> STEEL_MATS;
    int NSTEELMAT = 0;
    // Reference points the imports and builders set with the outlines.
    double CONC_CX = 0, CONC_CY = 0, STEEL_CX = 0, STEEL_CY = 0;
    double SECTION_OX = 0, SECTION_OY = 0;
    // The section was meshed (and is meshed again when an analysis needs it).
    bool MESH_KEPT = false;
    GradeChoice GRADES{};
};

// The section of M as it stands, with the grade boxes' items.
SectionSnapshot CaptureSection(const SectionModel& m, const GradeChoice& grades);

// Puts the snapshot's section back into M as an edit does: the revision goes
// up, the mesh and the selection go, and a section that was meshed is marked
// as one to mesh again. Load combinations, view and settings stay.
void RestoreSection(SectionModel& m, const SectionSnapshot& s);

// True when both hold the same section, grade values and laws and grade choice.
bool SameSection(const SectionSnapshot& a, const SectionSnapshot& b);

// The bytes the snapshot holds, its own size and its collections' storage.
std::size_t SnapshotBytes(const SectionSnapshot& s);

} // namespace korsec
