#include "reports/MPhiCurveText.h"

#include "util/Format.h"

namespace korsec {

namespace {

// The steps 0 .. n that both arrays hold, as (moment, curvature) texts.
template <class Line>
void Steps(const std::vector<double>& M, const std::vector<double>& PHI, int n, std::vector<std::string>& lines,
           Line line)
{
    for (int i = 0; i <= n && i < static_cast<int>(M.size()) && i < static_cast<int>(PHI.size()); ++i)
        lines.push_back(line(FormatF(M[static_cast<size_t>(i)], 3), FormatE(PHI[static_cast<size_t>(i)], 5)));
}

} // namespace

std::vector<std::string> GEN_M_fai_CURVE_TEXT(const std::vector<double>& M, const std::vector<double>& PHI, int n)
{
    std::vector<std::string> lines{ALIGN_RIGHT(12, "Moment_M,") + ALIGN_RIGHT(12, "Curvature,")};
    Steps(M, PHI, n, lines, [](const std::string& m, const std::string& phi) {
        return ALIGN_RIGHT(12, m + ",") + ALIGN_RIGHT(14, phi + ",");
    });
    return lines;
}

std::vector<std::string> MPhiCurveCsv(const std::vector<double>& M, const std::vector<double>& PHI, int n)
{
    std::vector<std::string> lines{"Moment[kNm],Curvature[1/m]"};
    Steps(M, PHI, n, lines, [](const std::string& m, const std::string& phi) { return m + "," + phi; });
    return lines;
}

} // namespace korsec
