#pragma once
// The moment-curvature curve as text: a heading and one line per step 0 .. n.
#include "analysis/MPhiAnalysis.h"

#include <string>
#include <vector>

namespace korsec {

std::vector<std::string> GEN_M_fai_CURVE_TEXT(const std::vector<double>& MPHI_M, const std::vector<double>& MPHI_PHI,
                                              int n);

// The curve as the M-Phi window's "Export CSV" writes it: a heading with the
// units, then the moment (kNm) and the curvature (1/m) of steps 0 .. n with
// the memo's digits.
std::vector<std::string> MPhiCurveCsv(const std::vector<double>& MPHI_M, const std::vector<double>& MPHI_PHI, int n);

// The key points of a curve of a section with chosen laws or a confined core,
// as the lines that follow its steps: a blank line, then first cracking,
// first yield, the ultimate point (each with M in kNm and Phi in 1/m, and
// where it happens) and the curvature ductility.
std::vector<std::string> MPhiKeyPointsText(const MPhiKeyPoints& k);

// What a run shows: the curve's text, and under it its key points when the
// section chose laws or has a core.
std::vector<std::string> MPhiRunText(const MPhiAnalysis& a, const MPhiRunResult& run);

} // namespace korsec
