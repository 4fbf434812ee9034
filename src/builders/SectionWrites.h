#pragma once
// How the builders put what they generated into the model. Every list is
// checked before anything is written: a coordinate beyond MAX_COORDINATE or
// not finite (dimensions so large that the arithmetic overflows) throws
// InputError and leaves the list as it was. Bar diameters are the builders'
// to check, by the edits they come from.
#include "builders/ShapeOutlines.h"
#include "model/SectionModel.h"

#include <vector>

namespace korsec {

// Replaces CONC_POLY and NCONC_POINT.
void WriteConcreteOutline(SectionModel& m, const Points& pts);
// Replaces REBAR_POLY and NREBAR_POINT.
void WriteRebarPolyline(SectionModel& m, const Points& pts);
// Replaces BARS and NBAR (X, Y, DB of each bar; the other fields zero).
void WriteBars(SectionModel& m, const std::vector<TBAR>& bars);
// Replaces the steel outlines by this one: NSTEELPOLY = 1, its PT and NPOINT.
// CX, CY and GAREA are left to CALC_STEEL_SECTION_AREA.
void WriteOnlySteelOutline(SectionModel& m, const Points& pts);

// The concrete centroid of the centred rectangles and circles, (0, 0), and
// with it the section reference point, which is the concrete centroid
// whenever there is a concrete outline.
void SetCentredConcrete(SectionModel& m);

} // namespace korsec
