#include "model/SectionFile.h"
#include "reports/DataTables.h"
#include "support/Paths.h"
#include "util/Errors.h"
#include "util/Notifier.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace korsec;
using Lines = std::vector<std::string>;

namespace {

SectionModel Example()
{
    SectionModel m;
    StartUp(m);
    OpenSection(m, test::SourcePath("examples/square400.sec"));
    return m;
}

} // namespace

TEST(DataTables, TreeEntriesAndSheetNames)
{
    EXPECT_STREQ(TableEntryText(4), "Mesh Information");
    EXPECT_STREQ(TableSheetName(4), "Mehs_Information");
    EXPECT_STREQ(TableSheetName(12), "P_Ma_Curve");
    for (int ki : {0, 5, 9})
        EXPECT_TRUE(TableIsGroup(ki));
    EXPECT_TRUE(TableIsGroup(14));
    TableGrid g;
    CLEAR_TABLE(g);
    EXPECT_EQ(g.cells, (std::vector<Lines>{{" ", " ", " "}}));
}

TEST(DataTables, ModelTablesNumberAndFormatTheirRows)
{
    SectionModel m = Example();
    TableGrid g;
    SHOW_CONC_SECTION_INFO(g, m);
    ASSERT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.cells[1], (Lines{"0", "-200.000", "-200.000"}));
    SHOW_REBAR_SECTION_INFO(g, m);
    EXPECT_EQ(g.cells[1], (Lines{"1", "-150.000", "-150.000", "25.00"}));
    EXPECT_EQ(TableCsvLines(g).front(), "NUM,X,Y,Dia,");
    SHOW_STEEL_SECTION_INFO(g, m);
    EXPECT_EQ(g.cells, (std::vector<Lines>{{"SEC", "NUM", "X", "Y"}})); // no steel: headings only
    SHOW_CONC_MAT_INFO(g, m);
    EXPECT_EQ(g.cells[10], (Lines{"10", "C65", "25987", "29.03", "0.00223", "0.00337"}));
    SHOW_STEEL_MAT_INFO(g, m);
    EXPECT_EQ(g.cells[5], (Lines{"5", "STEEL5", "200000", "460.0"}));

    m.NSTEELPOLY = 2;
    m.STEEL_POLYS.resize(3);
    m.STEEL_POLYS[1].NPOINT = 2;
    m.STEEL_POLYS[1].PT = {{1, 2}, {3, 4}, {}};
    m.STEEL_POLYS[2].NPOINT = 1;
    m.STEEL_POLYS[2].PT = {{5, 6}, {}};
    SHOW_STEEL_SECTION_INFO(g, m);
    ASSERT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.cells[3], (Lines{"2", "0", "5.000", "6.000"})); // NUM restarts for every shape
    m.NFORCE = 3;
    m.FORCES = {{},
                {-1234.5, 10, 0.0004, "ULS-1", 0.87654, LoadCheck::Solved},
                {0, 0, 0, "NONE", 0, LoadCheck::NoLoad},
                {-10, 0, 0, "NEW", 0, LoadCheck::NotChecked}};
    SHOW_LOADING_INFO(g, m);
    EXPECT_EQ(g.cells[0].back(), "Verdict");
    EXPECT_EQ(g.cells[1], (Lines{"1", "ULS-1", "-1234.500", "10.000", "0.000", "0.877", "NG"}));
    EXPECT_EQ(g.cells[2], (Lines{"2", "NONE", "0.000", "0.000", "0.000", "", "no load"}));
    EXPECT_EQ(g.cells[3], (Lines{"3", "NEW", "-10.000", "0.000", "0.000", "", ""}));
    m.CHECK_REV = 2; // checked before the section changed: no load fraction, no verdict
    m.SECTION_REV = 5;
    SHOW_LOADING_INFO(g, m);
    EXPECT_EQ(g.cells[1], (Lines{"1", "ULS-1", "-1234.500", "10.000", "0.000", "", ""}));
}

TEST(DataTables, CurveTablesHaveOneRowPerPoint)
{
    TableGrid g;
    std::vector<double> mx(37), my(37);
    for (int j = 0; j <= 36; ++j)
        mx[static_cast<size_t>(j)] = j * 1.5;
    SHOW_MM_CURVE_INFO(g, mx, my, 36);
    EXPECT_EQ(g.RowCount(), 38);
    EXPECT_EQ(g.cells[37], (Lines{"36", "54.000", "0.000"}));
    std::vector<double> p(63, 1.0), mm(63, 2.0);
    SHOW_PM_CURVE_INFO(g, p, mm, 30);
    EXPECT_EQ(g.RowCount(), 63);
    EXPECT_EQ(g.cells[0], (Lines{"NUM", "Axial(P)", "Moment(M)"}));
    EXPECT_EQ(g.cells[62][0], "62");
}

TEST(Workbook, SheetsInOrderWithTheFirstSheetLast)
{
    SectionModel m = Example();
    std::vector<WorkbookSheet> sheets(2);
    sheets[0].name = "Rebars_Information";
    SHOW_REBAR_SECTION_INFO(sheets[0].grid, m);
    sheets[1].name = "Concrete_Material";
    SHOW_CONC_MAT_INFO(sheets[1].grid, m);
    sheets[1].grid.cells[1][1] = "C\xe9"; // an 8-bit name
    const std::string path = test::OutputPath("tables.xlsx");
    RecordingNotifier n;
    WriteWorkbook(path, sheets, n);
    ASSERT_TRUE(std::filesystem::exists(path));

    // Read it back with a real reader when one is installed.
    if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-openpyxl is not installed";
    const std::string out = test::OutputPath("tables.txt");
    const std::string cmd = "/usr/bin/python3 -c \"import openpyxl,sys; wb=openpyxl.load_workbook(sys.argv[1]); "
                            "print('|'.join(wb.sheetnames)); ws=wb['Concrete_Material']; "
                            "print(ws.cell(1,1).value, ws.cell(2,2).value, ws.cell(2,3).value, "
                            "ws.cell(2,3).number_format, ws.cell(2,5).value, ws.cell(2,5).number_format); "
                            "print(wb['Sheet1'].max_row, wb['Rebars_Information'].cell(2,4).value)\" " +
                            path + " > " + out;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const Lines lines = ReadTextLines(out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Rebars_Information|Concrete_Material|Sheet1");
    EXPECT_EQ(lines[1], "NUM C\xc3\xa9 15844 0 0.00113 0.00000");
    EXPECT_EQ(lines[2], "1 25");
}

TEST(Workbook, ABadSheetNameFailsWithoutLeavingFiles)
{
    namespace fs = std::filesystem;
    const fs::path dir = test::OutputPath("workbook-fail");
    fs::remove_all(dir);
    fs::create_directories(dir);
    WriteTextLines((dir / "old.xlsx").string(), {"previous"});
    std::vector<WorkbookSheet> sheets(1);
    sheets[0].name = "bad/name";
    RecordingNotifier n;
    EXPECT_THROW(WriteWorkbook((dir / "old.xlsx").string(), sheets, n), FileError);
    EXPECT_EQ(ReadFileBytes((dir / "old.xlsx").string()), "previous\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

#include "support/Locale.h"

namespace {

bool HaveOpenpyxl() { return std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") == 0; }

// What a real reader finds in the workbook: the sheet names, the sheet it
// opens on, then per sheet of `sheets` one line per row, each cell as its
// Python value (ascii) and number format; texts of over 40 characters by
// their length.
Lines ReadBack(const std::string& path, const std::string& sheets)
{
    const std::string out = path + ".txt";
    const std::string script =
        "import openpyxl,sys\n"
        "wb=openpyxl.load_workbook(sys.argv[1])\n"
        "print('|'.join(wb.sheetnames)); print(wb.active.title)\n"
        "def show(v):\n"
        "    return 'len %d' % len(v) if isinstance(v, str) and len(v) > 40 else ascii(v)\n"
        "for name in sys.argv[2].split('|'):\n"
        "    for row in wb[name].iter_rows():\n"
        "        print(' '.join(show(c.value) + ':' + c.number_format for c in row))\n";
    const std::string py = path + ".py";
    WriteTextLines(py, {script});
    const std::string cmd = "/usr/bin/python3 " + py + " " + path + " '" + sheets + "' > " + out;
    if (std::system(cmd.c_str()) != 0)
        return {"python3 could not read " + path};
    return ReadTextLines(out);
}

} // namespace

TEST(Workbook, NumbersStayNumbersUnderADecimalCommaLocale)
{
    if (!HaveOpenpyxl())
        GTEST_SKIP() << "python3-openpyxl is not installed";
    for (const char* name : test::DECIMAL_COMMA_LOCALES) {
        test::ScopedLocale locale(name);
        if (!locale.ok())
            GTEST_SKIP() << "the locale " << name << " is not installed (scripts/deps.sh generates it)";
        SectionModel m = Example();
        std::vector<WorkbookSheet> sheets(1);
        sheets[0].name = "Concrete_Material";
        SHOW_CONC_MAT_INFO(sheets[0].grid, m);
        sheets[0].grid.cells.resize(2);
        const std::string path = test::OutputPath(std::string("comma-") + name + ".xlsx");
        RecordingNotifier n;
        WriteWorkbook(path, sheets, n);
        const Lines lines = ReadBack(path, "Concrete_Material");
        ASSERT_EQ(lines.size(), 4u) << name;
        EXPECT_EQ(lines[3], "1:0 'C20':General 15844:0 8.93:0.00 0.00113:0.00000 0.0035:0.00000") << name;
    }
}

TEST(Workbook, NamesStayTextsLongTextsAreCutAndTheLastSheetIsShown)
{
    std::vector<WorkbookSheet> sheets(2);
    sheets[0].name = "Loading";
    TableGrid& g = sheets[0].grid;
    g.cells = {{"NUM", "LoadComb", "P", "Note"},
               {"1", "007", "12.50", std::string(40000, 'x')},
               {"2", "12", "-0.000", "0123"},
               {"3", "B\xc3\xa9ton", "0.5", "C\x80"}};
    g.nameColumns = {1};
    sheets[1].name = "Concrete_Section";
    sheets[1].grid.cells = {{"NUM", "X", "Y"}, {"0", "-200.000", "-200.000"}};
    const std::string path = test::OutputPath("texts.xlsx");
    RecordingNotifier n;
    WriteWorkbook(path, sheets, n);
    EXPECT_EQ(n.messages, (Lines{"The text of cell D2 on sheet \"Loading\" is longer than the 32767 characters a "
                                 "workbook cell holds; the cell keeps its first 32767."}));

    if (!HaveOpenpyxl())
        GTEST_SKIP() << "python3-openpyxl is not installed";
    const Lines lines = ReadBack(path, "Loading");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Loading|Concrete_Section|Sheet1");
    EXPECT_EQ(lines[1], "Concrete_Section");
    EXPECT_EQ(lines[3], "1:0 '007':General 12.5:0.00 len 32767:General");
    EXPECT_EQ(lines[4], "2:0 '12':General '-0.000':General '0123':General");
    EXPECT_EQ(lines[5], "3:0 'B\\xe9ton':General 0.5:0.0 'C\\u20ac':General");
}

#include "analysis/LoadCombinations.h"
#include "cad/SectionSamples.h"
#include "mesh/MeshSection.h"
#include "reports/DataTableCommands.h"

TEST(DataTableCommands, ShowTableRunsTheCurvesAndExportsInSpreadsheetOrder)
{
    SectionModel m;
    StartUp(m);
    OpenSection(m, test::SourcePath("examples/column800x1000.sec"));
    RecordingNotifier n;
    MeshSection(m, MeshSettings{}, n);
    m.PM_NSTEP = 6;
    m.MM_NSTEP = 36;
    InteractionCurves c(n);
    TableGrid g;
    SHOW_TABLE(g, m, c, {}, 13);
    EXPECT_EQ(g.RowCount(), 38); // points 0 .. 36
    EXPECT_EQ(g.cells[37][1], g.cells[1][1]); // the last repeats the first
    SHOW_TABLE(g, m, c, {}, 11);
    EXPECT_EQ(g.RowCount(), 2 * 6 + 2 + 1);
    SHOW_TABLE(g, m, c, {}, 5);
    EXPECT_EQ(g.cells, (std::vector<Lines>{{" ", " ", " "}}));
    try {
        SHOW_TABLE(g, m, c, {"forty", "1000"}, 3);
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.message(), "'forty' is not a valid floating point value");
    }
    EXPECT_EQ(g.RowCount(), 1); // left cleared

    const auto sheets = ExportAllTables(g, m, c, {});
    Lines names;
    for (const auto& s : sheets)
        names.push_back(s.name);
    EXPECT_EQ(names, (Lines{"Mx_My_Curve", "P_Ma_Curve", "P_My_Curve", "P_Mx_Curve", "Loading", "Steel_Material",
                            "Concrete_Material", "Mehs_Information", "Rebars_Information", "Steel_Section",
                            "Concrete_Section"}));
    EXPECT_EQ(g.cells[0], (Lines{"NUM", "X", "Y"})); // ends showing table 1
    EXPECT_EQ(c.PM_P.size(), 15u); // the last curve run is KI 10

    EXPECT_FALSE(ExportSelectedTable(g, std::nullopt).has_value());
    EXPECT_TRUE(ExportSelectedTable(g, 5)->empty());
    EXPECT_EQ(ExportSelectedTable(g, 1)->front().name, "Concrete_Section");
}

// The rows of every table are known before it is shown: counted from the
// model and its step counts, they are the rows SHOW_TABLE then gives, in the
// order "Export All Tables to Excel" writes the sheets.
TEST(DataTableCommands, RowsAreCountedBeforeTheTablesAreShown)
{
    RecordingNotifier n;
    SectionModel m = OpenAndMesh(test::SourcePath("examples/column800x1000.sec"), MeshSettings{"200", 0, 0, 0}, n);
    IMPORT_FORCE_CSV_FILE(m, test::SourcePath("examples/column800x1000_loads.csv"));
    test::AddSteel(m, {{-50, -50}, {50, -50}, {50, 50}});
    test::AddSteel(m, {{-60, -60}, {60, -60}, {60, 60}, {-60, 60}});
    m.PM_NSTEP = 5;
    m.MM_NSTEP = 7;
    InteractionCurves c(n);
    TableGrid g;
    for (int KI = 0; KI < TABLE_ENTRIES; ++KI) {
        SHOW_TABLE(g, m, c, {}, KI);
        EXPECT_EQ(TableRowCount(m, KI), g.RowCount()) << TableEntryText(KI);
    }
    const std::vector<WorkbookSheet> sheets = ExportAllTables(g, m, c, {});
    const std::vector<SheetRows> rows = AllTableRows(m);
    ASSERT_EQ(rows.size(), sheets.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].name, sheets[k].name);
        EXPECT_EQ(rows[k].rows, sheets[k].grid.RowCount()) << rows[k].name;
    }
}

// A sheet past the last row a workbook sheet holds is refused with the words
// libxlsxwriter gives at its first cell there, before anything is written;
// a sheet that fills every row is not.
TEST(Workbook, ASheetPastTheLastRowIsRefusedBeforeAnythingIsWritten)
{
    namespace fs = std::filesystem;
    const fs::path dir = test::OutputPath("workbook-rows");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "book.xlsx").string();
    const std::string refusal = "Cannot create file \"" + path +
                                "\". Cell A1048577 on sheet \"Loading\": Worksheet row or column index out of range.";
    struct Case {
        std::vector<SheetRows> sheets;
        std::string message;
    };
    const Case cases[] = {
        {{{"Mx_My_Curve", 26}, {"Loading", MAX_SHEET_ROWS}, {"Mehs_Information", MAX_SHEET_ROWS}}, ""},
        {{{"Mx_My_Curve", 26}, {"Loading", MAX_SHEET_ROWS + 1}, {"Mehs_Information", 3 * MAX_SHEET_ROWS}}, refusal},
    };
    for (const Case& c : cases) {
        std::string message;
        try {
            CheckWorkbookTarget(path, c.sheets);
        } catch (const FileError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.message);
    }
    // The grids are counted too: the last row alone would be the first cell written past it.
    std::vector<WorkbookSheet> sheets(1);
    sheets[0].name = "Loading";
    sheets[0].grid.cells.resize(static_cast<size_t>(MAX_SHEET_ROWS) + 1);
    sheets[0].grid.cells.back() = {"1"};
    RecordingNotifier n;
    try {
        WriteWorkbook(path, sheets, n);
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), refusal);
    }
    EXPECT_TRUE(fs::is_empty(dir));
}
