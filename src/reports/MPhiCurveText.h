#pragma once
// The moment-curvature curve as text: a heading and one line per step 0 .. n.
#include <string>
#include <vector>

namespace korsec {

std::vector<std::string> GEN_M_fai_CURVE_TEXT(const std::vector<double>& MPHI_M, const std::vector<double>& MPHI_PHI,
                                              int n);

// The curve as the M-Phi window's "Export CSV" writes it: a heading with the
// units, then the moment (kNm) and the curvature (1/m) of steps 0 .. n with
// the memo's digits.
std::vector<std::string> MPhiCurveCsv(const std::vector<double>& MPHI_M, const std::vector<double>& MPHI_PHI, int n);

} // namespace korsec
