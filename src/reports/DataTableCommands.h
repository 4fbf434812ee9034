#pragma once
// The "Export Data" window's commands: "Show Table" (which runs the curve
// analyses for the curve tables) and the two workbook exports.
#include "analysis/InteractionCurves.h"
#include "reports/DataTables.h"

#include <optional>
#include <string>
#include <vector>

namespace korsec {

// The analysis window's two edits that the tables read.
struct AnalysisEdits {
    std::string momentAngleText = "45";
    std::string axialForceText = "1000";
};

// Clears the grid and shows table KI. Both edits are read first, whatever KI
// is: one that is not a number throws ConversionError and leaves the grid
// cleared. KI 10, 11, 12 run the P-M analysis at 0, 90 and the typed angle,
// KI 13 the Myy-Mzz analysis at the typed force; group entries stay cleared.
void SHOW_TABLE(TableGrid& g, SectionModel& m, InteractionCurves& curves, const AnalysisEdits& edits, int KI);

// "Export All Tables to Excel": every table, shown from KI 13 down to 1, as
// sheets in the order the spreadsheet ends with (each new sheet in front of
// the one before). The grid ends showing table 1.
std::vector<WorkbookSheet> ExportAllTables(TableGrid& g, SectionModel& m, InteractionCurves& curves,
                                           const AnalysisEdits& edits);

// "Export Selected Table to Excel": the grid as it stands, named for the
// selected entry; no sheet for a group entry. Without a selected entry
// (nullopt) there is nothing to write at all.
std::optional<std::vector<WorkbookSheet>> ExportSelectedTable(const TableGrid& g, std::optional<int> selectedKI);

} // namespace korsec
