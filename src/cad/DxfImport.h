#pragma once
// The DXF import: a section from an ASCII drawing. The concrete outline is
// the last polyline on layer "POLY", each polyline on layer "STEEL" is a
// steel outline (file order), each circle on any layer a bar with twice its
// radius as diameter. Layer names match regardless of case, as CAD programs
// treat them. Coordinates are millimetres, not scaled.
#include "cad/DxfReader.h"
#include "model/SectionFile.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <string>

namespace korsec {

extern const char* const DXF_FILE_FILTER; // "AutoCAD_DXF|*.dxf"

// The concrete outline and its centroid (the origin when the drawing has no
// outline on "POLY" or its area is zero).
void GET_CONC_POLY_INFO_DXF(SectionModel& m, const DxfDrawing& dwg);
// Replaces the steel outlines by those of the drawing.
void GET_STEEL_POLY_INFO_DXF(SectionModel& m, const DxfDrawing& dwg);
// Replaces the bars by the drawing's circles.
void GET_REBAR_INFO_DXF(SectionModel& m, const DxfDrawing& dwg);

// Keeps a bar unless its X and Y both equal those of a bar already kept.
void REMOVE_REP_REBAR(SectionModel& m);

// The import after the file dialog: reads the file and the drawing (one that
// cannot be read, or that holds no section, leaves the model untouched),
// clears the model and reads the section from the drawing as ImportDxfText
// does. The drawing is read in place, not copied into the line list
// SEC_LINES, which is emptied.
void ImportDxfFile(SectionModel& m, const std::string& path, Notifier& notifier, WindowSize window = {});

// Reads a drawing's text into the model, then removes repeated bars and
// recomputes the centroids, steel areas and the view fit. What the drawing
// holds but the import leaves out (the polylines on "POLY" before the last
// one, circles inside inserted blocks) is reported through the notifier. A
// drawing with no polyline on "POLY" or "STEEL" and no circle is refused
// (FileError) before the model is touched. A value that is not a number
// throws ConversionError: the outlines and bars read before it stay, the rest
// of the import does not run. Each outline or bar is stored whole or not at
// all.
void ImportDxfText(SectionModel& m, std::string_view text, Notifier& notifier, WindowSize window = {});

} // namespace korsec
