#include "reports/LoadReportLines.h"

#include "util/Format.h"

namespace korsec {

LoadReport LoadReportOf(const SectionModel& m, const CheckMinimums& k)
{
    // The table's own rows, so that the report says what the window shows.
    const ForceTable t = UPDATE_FORCE_TABLE(m, k);
    // MX and MY stand under "Myy(kNm)" and "Mxx(kNm)", as in the combination table.
    LoadReport r{{"LOAD COMB", "P(kN)", "Myy(kNm)", "Mxx(kNm)", "LoadFraction", "Verdict"}, {}, {}};
    std::string raised;
    int count = 0;
    for (size_t i = 1; i < t.rows.size(); ++i) {
        const auto& row = t.rows[i];
        r.rows.push_back({row[FC_NAME], row[FC_P], row[FC_MX], row[FC_MY], row[FC_FRACTION], row[FC_VERDICT]});
        const auto& up = t.raised[i - 1];
        if (up[0] || up[1] || up[2])
            raised += (count++ == 0 ? "" : ", ") + row[FC_NAME];
    }
    r.notes = LoadReportMinimumsLines(k);
    if (count > 0)
        r.notes.push_back("Raised before solving (marked *): " + raised);
    if (!t.summary.empty())
        r.notes.push_back(t.summary);
    return r;
}

std::vector<std::string> LoadReportMinimumsLines(const CheckMinimums& k)
{
    return {"Minimums for iteration: " + MinimumsText(k),
            "A load component below its minimum is raised to it before solving (a zero axial force stays 0)."};
}

} // namespace korsec
