#pragma once
// From mesh nodes to fibers: the triangles of MASS_NODES, their areas, the
// material zone of each triangle (by its centroid), the fibers in the section
// frame with the strain check points, and the fibers' material values.
#include "model/SectionModel.h"
#include "util/Notifier.h"

namespace korsec {

// A bar's area (mm2) from its diameter: the program takes pi as 3.14, in the
// bar fibers and in the property boxes alike.
inline double BarArea(double db)
{
    return 3.14 * db * db / 4;
}

// Triangulates MASS_NODES into SHELLS (corners, centroid). Tests of three
// corners on one horizontal line are reported once, with their number.
void GEN_MESH_TRIANGLE(SectionModel& m, Notifier& notifier);

// A triangle's corners and its centroid (the point its material is judged by).
void SetShellCorners(TSHELL& s, double ax, double ay, double bx, double by, double cx, double cy);

// Each shell's area (absolute value: the triangles run clockwise).
void CALC_TRI_AREA(SectionModel& m);

// Marks the shells whose centroid lies strictly inside the concrete outline
// (grade concreteGrade) and then inside a steel outline (grade steelGrade,
// overriding concrete); then, with a meshable confined core, the concrete
// shells whose centroid lies inside the core (CORE). Grades are 1-based
// indices into the grade lists.
void CHECK_MESH_AREA(SectionModel& m, int concreteGrade, int steelGrade);

// The section frame's origin in the input frame: the concrete outline's
// centroid, else the steel outlines', else (0, 0). Fibers and check points
// are placed relative to it.
TPOS ReferencePoint(const SectionModel& m);

// FIBS: the used shells (with their CORE mark), then one fiber per bar (grade rebarGrade), relative
// to the section's reference point; CFIBS: the key nodes.
void GEN_USER_DEFINE_SECTION(SectionModel& m, int rebarGrade);

// Copies the grades' values into the fibers; steel fibers get E = 205000.
void GEN_FIB_MAT(SectionModel& m);

} // namespace korsec
