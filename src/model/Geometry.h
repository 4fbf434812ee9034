#pragma once
// Geometric properties derived from the outlines and fibers: outline
// centroids and areas, the section extent with the main window's view fit,
// and the area sums and reinforcement ratios.
//
// A degenerate outline (zero area) or extent (zero width or height) would
// divide by zero: the affected values then keep what they were, so nothing
// undefined reaches the view or the fibers. Meshing refuses such outlines.
#include "model/SectionModel.h"

#include <string>
#include <vector>

namespace korsec {

// Signed area (positive counter-clockwise) and first moments of the closed
// polygon through pts[0 .. n-1].
struct PolygonIntegrals {
    double A = 0, Sx = 0, Sy = 0;
};
PolygonIntegrals IntegratePolygon(const std::vector<TPOS>& pts, int n);

// Centroids of the concrete outline and of each steel outline, then the
// section reference point (concrete centroid, else the steel centroid last
// computed by CALC_POLY_ZONE, else the origin).
void CALC_POLY_CENTER_POINT(SectionModel& m);

// Centroid and area (|A|) of each steel outline.
void CALC_STEEL_SECTION_AREA(SectionModel& m);

// Area-weighted steel centroid, the extent of the section (the concrete
// outline when there is one, else all steel outlines) and the view fit: the
// section fills 60 % of a window of width x height pixels, centred.
void CALC_POLY_ZONE(SectionModel& m, int windowWidth, int windowHeight);

// Area sums of the fibers by kind and the ratios to the concrete area.
void CALC_AREA_RATIO(SectionModel& m);

// The three area sums and their ratios to the concrete area (0 without concrete).
void SetAreaRatio(SectionModel& m, double concrete, double steel, double rebar);

// The five "Section Properties" boxes as shown: "Section Area(mm2)",
// "Rebar Area(mm2)", "Steel Area(mm2)", "Rebar Ratio(%)", "Steel Ratio(%)".
struct SectionPropertyTexts {
    std::string sectionArea, rebarArea, steelArea, rebarRatio, steelRatio;
};
SectionPropertyTexts AreaRatioTexts(const SectionModel& m);

} // namespace korsec
