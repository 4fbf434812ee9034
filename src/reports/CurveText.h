#pragma once
// The curve texts of the analysis window: the P-M and Myy-Mzz curves as shown
// in its memo and saved by "Export CSV", and the numbered tables of the
// printed text report. Each generator clears DATA and appends its lines; it
// lists the points the last run computed.
#include "analysis/InteractionCurves.h"

#include <string>
#include <vector>

namespace korsec {

void GEN_PM_CURVE_TEXT(const InteractionCurves& c, std::vector<std::string>& DATA);
void GEN_MM_CURVE_TEXT(const InteractionCurves& c, std::vector<std::string>& DATA);
void GEN_PM_analysis_result(const InteractionCurves& c, double ANG, std::vector<std::string>& data);
void GEN_MM_analysis_result(const InteractionCurves& c, double AXIAL, std::vector<std::string>& data);

} // namespace korsec
