#pragma once
// The line list of the load-combination report: a rule, the header, the rule
// again and one 60-character line per combination.
#include "model/SectionModel.h"

#include <string>
#include <vector>

namespace korsec {

std::vector<std::string> LoadReportLines(const SectionModel& m);

} // namespace korsec
