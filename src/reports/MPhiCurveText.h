#pragma once
// The moment-curvature curve as text: a heading and one line per step 0 .. n.
#include <string>
#include <vector>

namespace korsec {

std::vector<std::string> GEN_M_fai_CURVE_TEXT(const std::vector<double>& MPHI_M, const std::vector<double>& MPHI_PHI,
                                              int n);

} // namespace korsec
