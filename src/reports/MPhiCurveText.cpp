#include "reports/MPhiCurveText.h"

#include "util/Format.h"

namespace korsec {

std::vector<std::string> GEN_M_fai_CURVE_TEXT(const std::vector<double>& M, const std::vector<double>& PHI, int n)
{
    std::vector<std::string> lines{ALIGN_RIGHT(12, "Moment_M,") + ALIGN_RIGHT(12, "Curvature,")};
    for (int i = 0; i <= n && i < static_cast<int>(M.size()) && i < static_cast<int>(PHI.size()); ++i)
        lines.push_back(ALIGN_RIGHT(12, FormatF(M[static_cast<size_t>(i)], 3) + ",") +
                        ALIGN_RIGHT(14, FormatE(PHI[static_cast<size_t>(i)], 5) + ","));
    return lines;
}

} // namespace korsec
