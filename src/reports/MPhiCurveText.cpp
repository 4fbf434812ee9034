#include "reports/MPhiCurveText.h"

#include "util/Format.h"

#include <cmath>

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

std::string PointText(const MPhiKeyPoint& p)
{
    return "M = " + FormatF(p.M, 3) + " kNm, Phi = " + FormatE(p.phi, 5) + " 1/m";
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

std::vector<std::string> MPhiKeyPointsText(const MPhiKeyPoints& k)
{
    std::vector<std::string> lines{""};
    if (k.cracking.found)
        lines.push_back("First cracking: " + PointText(k.cracking) + " (" + k.cracking.where + ")");
    else
        lines.push_back(std::string("First cracking: none") +
                        (k.tensionBranch ? " before the ultimate point" : " (the concrete has no tension branch)"));
    if (k.yield.found)
        lines.push_back("First yield: " + PointText(k.yield) + " (" + k.yield.where + ")");
    else
        lines.push_back("First yield: none before the ultimate point");
    if (k.ultimateReached)
        lines.push_back("Ultimate: " + PointText(k.ultimate) + " (" + k.ultimate.where + ")");
    else
        lines.push_back("Ultimate: " + PointText(k.ultimate) + " (no ultimate strain reached up to Max Comp strain " +
                        FormatF(k.maxStrain, 5) + ")");
    if (std::isnan(k.ductility))
        lines.push_back("Curvature ductility phi_u/phi_y: none (no yield)");
    else
        lines.push_back(std::string("Curvature ductility phi_u/phi_y: ") + (k.ultimateReached ? "" : "at least ") +
                        FormatF(k.ductility, 2));
    return lines;
}

std::vector<std::string> MPhiCurveCsv(const std::vector<double>& M, const std::vector<double>& PHI, int n)
{
    std::vector<std::string> lines{"Moment[kNm],Curvature[1/m]"};
    Steps(M, PHI, n, lines, [](const std::string& m, const std::string& phi) { return m + "," + phi; });
    return lines;
}

std::vector<std::string> MPhiRunText(const MPhiAnalysis& a, const MPhiRunResult& run)
{
    std::vector<std::string> lines = GEN_M_fai_CURVE_TEXT(a.MPHI_M, a.MPHI_PHI, run.n);
    if (run.keyPoints)
        for (const std::string& line : MPhiKeyPointsText(*run.keyPoints))
            lines.push_back(line);
    return lines;
}

} // namespace korsec
