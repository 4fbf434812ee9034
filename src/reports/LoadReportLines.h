#pragma once
// The loads report as cells: one header row with units, one row per
// combination (its name, the load as solved, the load fraction and the
// verdict), and the notes of the title block.
#include "analysis/LoadCombinations.h"
#include "model/SectionModel.h"

#include <array>
#include <string>
#include <vector>

namespace korsec {

struct LoadReport {
    std::array<std::string, 6> header; // LOAD COMB, P(kN), Myy(kNm), Mxx(kNm), LoadFraction, Verdict
    std::vector<std::array<std::string, 6>> rows;
    std::vector<std::string> notes; // the minimums, what they did, the check's summary
};

// The report of the combinations as the check with minimums K left them: a
// component the minimums raised is shown as solved and marked "*", and a
// note names the combinations raised.
LoadReport LoadReportOf(const SectionModel& m, const CheckMinimums& k);

// The two lines of the report's title block that state the member check's
// minimums and what they do to the loads.
std::vector<std::string> LoadReportMinimumsLines(const CheckMinimums& k);

} // namespace korsec
