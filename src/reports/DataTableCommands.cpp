#include "reports/DataTableCommands.h"

#include "util/Format.h"

namespace korsec {
namespace {

void RunPM(SectionModel& m, InteractionCurves& c, double angle)
{
    SetSectionKind(m);
    c.RUN_PM_CURVE_ANALYSIS(m, angle);
}

} // namespace

void SHOW_TABLE(TableGrid& g, SectionModel& m, InteractionCurves& c, const AnalysisEdits& edits, int KI)
{
    CLEAR_TABLE(g);
    const double angle = StrToFloat(edits.momentAngleText);
    const double axial = StrToFloat(edits.axialForceText);
    switch (KI) {
    case 1: return SHOW_CONC_SECTION_INFO(g, m);
    case 2: return SHOW_STEEL_SECTION_INFO(g, m);
    case 3: return SHOW_REBAR_SECTION_INFO(g, m);
    case 4: return SHOW_MESH_FIBER_INFO(g, m);
    case 6: return SHOW_CONC_MAT_INFO(g, m);
    case 7: return SHOW_STEEL_MAT_INFO(g, m);
    case 8: return SHOW_LOADING_INFO(g, m);
    case 10:
    case 11:
    case 12:
        RunPM(m, c, KI == 10 ? 0.0 : KI == 11 ? 90.0 : angle);
        return SHOW_PM_CURVE_INFO(g, c.PM_P, c.PM_M, c.pmSteps());
    case 13:
        SetSectionKind(m);
        c.RUN_MM_CURVE_ANALYSIS(m, axial);
        return SHOW_MM_CURVE_INFO(g, c.MM_MX, c.MM_MY, c.mmSteps());
    default: return; // group entries
    }
}

std::vector<WorkbookSheet> ExportAllTables(TableGrid& g, SectionModel& m, InteractionCurves& c,
                                           const AnalysisEdits& edits)
{
    // Sheets are added for KI 1 .. 13, each in front of the one before, and
    // filled from KI 13 down: both give the descending order.
    std::vector<WorkbookSheet> sheets;
    for (int KI : AllTableEntries()) {
        SHOW_TABLE(g, m, c, edits, KI);
        sheets.push_back({TableSheetName(KI), g});
    }
    return sheets;
}

std::optional<std::vector<WorkbookSheet>> ExportSelectedTable(const TableGrid& g, std::optional<int> selectedKI)
{
    if (!selectedKI)
        return std::nullopt;
    std::vector<WorkbookSheet> sheets;
    if (!TableIsGroup(*selectedKI))
        sheets.push_back({TableSheetName(*selectedKI), g});
    return sheets;
}

} // namespace korsec
