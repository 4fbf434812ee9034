#pragma once
// The DXF import: a section from an ASCII drawing. The concrete outline is
// the last polyline on layer "POLY", each polyline on layer "STEEL" is a
// steel outline (file order), each circle on any layer a bar with twice its
// radius as diameter, and the last closed polyline on layer "CORE" the
// confined core's outline. Layer names match regardless of case, as CAD programs
// treat them. Coordinates become millimetres by the units the drawing's
// header gives ($INSUNITS); a drawing without units is taken as millimetres.
#include "cad/DxfReader.h"
#include "model/SectionFile.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <string>

namespace korsec {

extern const char* const DXF_FILE_FILTER; // "AutoCAD_DXF|*.dxf"

// A drawing's units: their name and the millimetres in one of them.
struct DxfUnits {
    const char* name;
    double scale;
};
constexpr DxfUnits DXF_MILLIMETRES{"millimetres", 1};
// A drawing without units has scale 1 (unitless). Units in which no section
// is drawn (gigametres, astronomical units, light years, parsecs) and codes
// the import does not know are refused (FileError naming the header's line).
DxfUnits DxfDrawingUnits(const DxfDrawing& dwg);

// A section that spans less than this, or more, is not likely in the
// drawing's units as read: the import says so (mm).
constexpr double MIN_LIKELY_SPAN = 5;
constexpr double MAX_LIKELY_SPAN = 100e3;

// The concrete outline and its centroid (the origin when the drawing has no
// outline on "POLY" or its area is zero). Coordinates are scaled by the
// units to millimetres; a point beyond what a section file keeps
// (SectionLimits.h) is refused (FileError) naming the polyline and its line.
void GET_CONC_POLY_INFO_DXF(SectionModel& m, const DxfDrawing& dwg, const DxfUnits& units = DXF_MILLIMETRES);
// Replaces the steel outlines by those of the drawing, checked the same way.
void GET_STEEL_POLY_INFO_DXF(SectionModel& m, const DxfDrawing& dwg, const DxfUnits& units = DXF_MILLIMETRES);
// Replaces the bars by the drawing's circles; a circle whose centre or bar
// diameter a section file would not keep is refused naming the circle (its
// handle) and the line of its radius.
void GET_REBAR_INFO_DXF(SectionModel& m, const DxfDrawing& dwg, const DxfUnits& units = DXF_MILLIMETRES);

// The confined core: the last polyline on "CORE" (none without one), read
// after the concrete outline. Its law is left to the concrete grade's own
// until one is chosen for it. A polyline that is not closed (flag 70 bit 1,
// or a last point on the first), or whose outline cannot be a core (fewer
// than 3 points, crossing itself, not wholly inside the concrete outline;
// see CoreFault) is refused (FileError naming the polyline and its line).
void GET_CORE_POLY_INFO_DXF(SectionModel& m, const DxfDrawing& dwg, const DxfUnits& units = DXF_MILLIMETRES);

// Keeps a bar unless its X and Y both equal those of a bar already kept.
void REMOVE_REP_REBAR(SectionModel& m);

// The import after the file dialog: reads the file and replaces the model by
// a cleared one holding the drawing's section, as ImportDxfText reads it. A
// file or drawing that is refused leaves the model untouched. The drawing is
// read in place, not copied into the line list SEC_LINES, which is emptied.
void ImportDxfFile(SectionModel& m, const std::string& path, Notifier& notifier, WindowSize window = {});

// Reads a drawing's text into the model, then removes repeated bars and
// recomputes the centroids, steel areas and the view fit. What the drawing
// holds but the import leaves out (the polylines on "POLY" before the last
// one, circles inside inserted blocks) is reported through the notifier, and
// so is the scaling of its units; where the section then spans less than
// MIN_LIKELY_SPAN or more than MAX_LIKELY_SPAN, the message warns that the
// units given, or for a drawing without units millimetres, may be wrong. The model changes only when the whole
// drawing was read and the section passes CheckSectionKept: a drawing
// with no polyline on "POLY" or "STEEL" and no circle (FileError), a value
// that is not a number (ConversionError), units refused by DxfDrawingUnits,
// or an entity the section file would not keep (FileError naming it and its
// line) leave the model as it was.
void ImportDxfText(SectionModel& m, std::string_view text, Notifier& notifier, WindowSize window = {});

} // namespace korsec
