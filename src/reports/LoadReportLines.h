#pragma once
// The line list of the load-combination report: a rule, the header, the rule
// again and one 60-character line per combination.
#include "analysis/LoadCombinations.h"
#include "model/SectionModel.h"

#include <string>
#include <vector>

namespace korsec {

std::vector<std::string> LoadReportLines(const SectionModel& m);

// The two lines of the report's title block that state the member check's
// minimums and what they do to the loads.
std::vector<std::string> LoadReportMinimumsLines(const CheckMinimums& k);

} // namespace korsec
