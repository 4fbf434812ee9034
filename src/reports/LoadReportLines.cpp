#include "reports/LoadReportLines.h"

#include "util/Format.h"

namespace korsec {

std::vector<std::string> LoadReportLines(const SectionModel& m)
{
    const std::string rule(60, '-');
    std::vector<std::string> lines{rule, "COMB        P(kN)       My(kNm)     Mx(kNm)     LoadFraction", rule};
    for (int k = 1; k <= m.NFORCE; ++k) {
        const TFORCE& f = m.FORCES[static_cast<size_t>(k)];
        // MX and MY stand under "My(kNm)" and "Mx(kNm)", as in the combination table.
        lines.push_back(ALIGN_LEFT(12, "COMB_" + FormatD(k)) + ALIGN_LEFT(12, FormatF(f.P, 3)) +
                        ALIGN_LEFT(12, FormatF(f.MX, 3)) + ALIGN_LEFT(12, FormatF(f.MY, 3)) +
                        ALIGN_LEFT(12, FormatF(f.LOAD_FRACTION, 3)));
    }
    return lines;
}

std::vector<std::string> LoadReportMinimumsLines(const CheckMinimums& k)
{
    return {"Minimums for iteration: " + MinimumsText(k),
            "A load component below its minimum is raised to it before solving (a zero axial force stays 0)."};
}

} // namespace korsec
