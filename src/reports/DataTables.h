#pragma once
// The data tables of the "Export Data" window: the section model, the grades,
// the load combinations and the interaction curves as grids of text, their
// CSV form, and the workbook they make.
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <string>
#include <vector>

namespace korsec {

// A string grid: cells[row][col]; row 0 holds the headings. nameColumns are
// the columns that hold names (grades, combinations): texts even where one
// reads as a number.
struct TableGrid {
    std::vector<std::vector<std::string>> cells;
    std::vector<int> nameColumns;
    int RowCount() const { return static_cast<int>(cells.size()); }
    int ColCount() const { return cells.empty() ? 0 : static_cast<int>(cells[0].size()); }
};

// The tree of the window: fourteen entries; KI is the position from 0.
constexpr int TABLE_ENTRIES = 14;
const char* TableEntryText(int KI); // "Section Model", "Concrete Section Information", ...
const char* TableSheetName(int KI); // "Concrete_Section", ... or nullptr for groups
bool TableIsGroup(int KI);

// 3 columns, 1 row, the three heading cells a single blank.
void CLEAR_TABLE(TableGrid& g);

void SHOW_CONC_SECTION_INFO(TableGrid& g, const SectionModel& m);
void SHOW_STEEL_SECTION_INFO(TableGrid& g, const SectionModel& m);
void SHOW_REBAR_SECTION_INFO(TableGrid& g, const SectionModel& m);
void SHOW_MESH_FIBER_INFO(TableGrid& g, const SectionModel& m);
void SHOW_CONC_MAT_INFO(TableGrid& g, const SectionModel& m);
void SHOW_STEEL_MAT_INFO(TableGrid& g, const SectionModel& m);
void SHOW_LOADING_INFO(TableGrid& g, const SectionModel& m);
// P-M curve points 1 .. 2N+2 (arrays indexed from 1).
void SHOW_PM_CURVE_INFO(TableGrid& g, const std::vector<double>& P, const std::vector<double>& M, int N);
// Myy-Mzz curve points 0 .. N'.
void SHOW_MM_CURVE_INFO(TableGrid& g, const std::vector<double>& MX, const std::vector<double>& MY, int N);

// "Export CSV File": every cell followed by a comma, one line per row.
std::vector<std::string> TableCsvLines(const TableGrid& g);

// One sheet of a workbook: its name and its grid (heading row first).
struct WorkbookSheet {
    std::string name;
    TableGrid grid;
};

// The rows a sheet holds, the heading row among them.
constexpr long long MAX_SHEET_ROWS = 1048576;

// A sheet to be written: its name and how many rows it will have.
struct SheetRows {
    std::string name;
    long long rows = 0;
};

// The rows table KI will have, its heading row included, counted from the
// model and its step counts without showing the table or running a curve.
long long TableRowCount(const SectionModel& m, int KI);

// The entries "Export All Tables to Excel" writes, in its order: KI 13 down
// to 1, the groups left out.
std::vector<int> AllTableEntries();

// Their sheets with the rows TableRowCount gives.
std::vector<SheetRows> AllTableRows(const SectionModel& m);

// What WriteWorkbook would refuse, checked before the tables are computed:
// a target SafeWrite refuses, and a sheet of more rows than a sheet holds,
// with the FileError the first cell beyond its last row gives ("Cannot create
// file \"book.xlsx\". Cell A1048577 on sheet \"Loading\": Worksheet row or
// column index out of range."). Nothing is created.
void CheckWorkbookTarget(const std::string& path, const std::vector<SheetRows>& sheets);

// The name of the sheet a new workbook begins with; it stays last and empty.
extern const char* const FIRST_SHEET_NAME; // "Sheet1"

// Writes an .xlsx workbook with the sheets in the given order, then the empty
// first sheet; it opens on the last of the given sheets, the one filled last.
// A cell outside the name columns whose text is a plain decimal number
// (optional minus, digits without a leading zero, optional point and
// decimals; not a negative zero) is stored as a number with as many decimals
// shown as the text has, so every cell shows exactly the text of the grid;
// every other cell is stored as text. Names are shown as UTF-8, or read as
// Windows-1252 when they are not UTF-8. A text longer than a cell holds
// (32767 characters) is cut, and the notifier says so. A sheet of more rows
// than a sheet holds is refused before any is written.
// The file is written beside the target and renamed, so a failure leaves an
// old file intact. Throws FileError.
void WriteWorkbook(const std::string& path, const std::vector<WorkbookSheet>& sheets, Notifier& notifier);

} // namespace korsec
