#include "analysis/LoadCombinations.h"
#include "HandSection.h"
#include "mesh/MeshSection.h"
#include "support/Paths.h"
#include "util/Errors.h"
#include "util/Format.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <tuple>

using namespace korsec;
using korsec::test::BuildRectangle;
using korsec::test::PerimeterBars;

namespace {

SectionModel Column()
{
    SectionModel m;
    StartUp(m);
    BuildRectangle(m, 400, 400, 40, FIB_CONCRETE, 5, PerimeterBars(400, 400, 50, 3, 25));
    return m;
}

// A number with every digit it needs to read back the same.
std::string Digits(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

const std::vector<std::string> kFile{"No,Comb,P,Mx,My", "1,C1,-2000000,5000000000,0", ",C2 , 100000 ,0, -3e8",
                                     "3,C3,0,0,0"};

} // namespace

TEST(LoadCombinations, ImportConvertsToKiloNewtons)
{
    SectionModel m = Column();
    LOAD_FORCE_CSV_FILE(m, kFile);
    ASSERT_EQ(m.NFORCE, 3);
    ASSERT_EQ(m.FORCES.size(), 4u);
    EXPECT_EQ(m.FORCES[1].COMB_NAME, "C1");
    EXPECT_DOUBLE_EQ(m.FORCES[1].P, -2000);
    EXPECT_DOUBLE_EQ(m.FORCES[1].MX, 5000);
    EXPECT_EQ(m.FORCES[1].MY, 0);
    EXPECT_EQ(m.FORCES[2].COMB_NAME, "C2"); // a line starting with a comma
    EXPECT_DOUBLE_EQ(m.FORCES[2].MY, -300);
    EXPECT_EQ(UPDATE_FORCE_TABLE(m).countText, "3");
    const auto rows = UPDATE_FORCE_TABLE(m).rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (std::array<std::string, FC_COUNT>{"No.", "LoadComb", "P", "Myy", "Mxx", "LoadFraction", "Verdict"}));
    // Not checked yet: no load fraction and no verdict.
    EXPECT_EQ(rows[1], (std::array<std::string, FC_COUNT>{"1", "C1", "-2000.000", "5000.000", "0.000", "", ""}));
    EXPECT_EQ(UPDATE_FORCE_TABLE(m).summary, "");
}

TEST(LoadCombinations, ImportStopsAtABadLine)
{
    SectionModel m = Column();
    LOAD_FORCE_CSV_FILE(m, kFile);
    try {
        LOAD_FORCE_CSV_FILE(m, {"h", "1,A,1000,0,0", "2,B,x1,0,0", "3,C,1,2,3"});
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'x1' is not a valid floating point value (line 3)");
    }
    EXPECT_EQ(m.NFORCE, 3);
    EXPECT_EQ(m.FORCES[1].COMB_NAME, "A");
    EXPECT_EQ(m.FORCES[2].COMB_NAME, ""); // nothing left over from the earlier import
    EXPECT_EQ(m.FORCES[3].COMB_NAME, "");
    try {
        LOAD_FORCE_CSV_FILE(m, {"h", "1,A,1000,0,0", "2,B,1000"});
        FAIL();
    } catch (const InputError& e) {
        EXPECT_NE(std::string(e.what()).find("(line 3)"), std::string::npos) << e.what();
    }
    EXPECT_DOUBLE_EQ(m.FORCES[1].P, 1);
    LOAD_FORCE_CSV_FILE(m, {});
    EXPECT_EQ(m.NFORCE, 0);
    EXPECT_FALSE(SHOW_FORCE_DATA(m).has_value());
    EXPECT_EQ(UPDATE_FORCE_TABLE(m).rows.size(), 1u);
}

namespace {

struct ImportOutcome {
    std::string error;
    std::vector<std::string> table; // the export lines
};

// The column after `import`, and what it threw.
ImportOutcome Imported(const std::function<void(SectionModel&)>& import)
{
    SectionModel m = Column();
    ImportOutcome o;
    try {
        import(m);
    } catch (const std::exception& e) {
        o.error = e.what();
    }
    o.table = SAVE_FORCE_CSV_FILE(m);
    return o;
}

ImportOutcome ImportLines(const std::vector<std::string>& lines)
{
    return Imported([&](SectionModel& m) { LOAD_FORCE_CSV_FILE(m, lines); });
}

// The same lines written as a file and imported from it.
ImportOutcome ImportFile(const std::vector<std::string>& lines)
{
    const std::string path = korsec::test::OutputPath("loads.csv");
    WriteTextLines(path, lines);
    return Imported([&](SectionModel& m) { IMPORT_FORCE_CSV_FILE(m, path); });
}

} // namespace

TEST(LoadCombinations, LinesThatWouldBeMisreadAreRefusedOrReadWhole)
{
    using L = std::vector<std::string>;
    struct Case {
        const char* what;
        L lines;
        std::string error;
        L table;
    };
    // Imported loads are not checked: no load fraction, no verdict.
    const std::string header = "No,LoadComb,P,Mx,My,Load_Fraction,Verdict,";
    const std::string oldExport = "No,LoadComb,P,Mx,My,Load_Fraction,";
    const Case cases[] = {
        {"thousands separators",
         {"No,Comb,P,Mx,My", "1,C1,-6000000,0,0", "2,C2,-6,000,000,0,0"},
         "This load combination has 7 fields where the header has 5: a name with a comma, or a number with "
         "thousands separators? (line 3)",
         {header, "1,C1,-6000.000,0.000,0.000,,,", "2,,0.000,0.000,0.000,,,"}},
        {"a title, then rows unlike the first",
         {"Column C1", "1,C1,1000,0,0", "2,C,2,1000,0,0"},
         "This load combination has 6 fields where the first combination has 5: a name with a comma, or a number "
         "with thousands separators? (line 3)",
         {header, "1,C1,1.000,0.000,0.000,,,", "2,,0.000,0.000,0.000,,,"}},
        {"no header: the first line is a combination",
         {"1,ULS1,-6000000,150000000,900000000", "2,ULS2,-8500000,50000000,300000000"},
         "",
         {header, "1,ULS1,-6000.000,150.000,900.000,,,", "2,ULS2,-8500.000,50.000,300.000,,,"}},
        {"trailing blank lines",
         {"No,Comb,P,Mx,My", "1,C1,1000,0,0", "", "  "},
         "",
         {header, "1,C1,1.000,0.000,0.000,,,"}},
        {"a blank line between combinations",
         {"No,Comb,P,Mx,My", "1,C1,1000,0,0", "", "3,C3,1000,0,0"},
         "A load combination needs five fields (No, LoadComb, P, Mx, My); this line has 1. (line 3)",
         {header, "1,C1,1.000,0.000,0.000,,,", "2,,0.000,0.000,0.000,,,", "3,,0.000,0.000,0.000,,,"}},
        {"this program's export: kN and kNm",
         {oldExport, "1,ULS1,-6000.000,150.000,900.000,0.812,", "2,W,800.500,-0.001,0.000,999.000,"},
         "",
         {header, "1,ULS1,-6000.000,150.000,900.000,,,", "2,W,800.500,-0.001,0.000,,,"}},
        {"a header in kN and kNm",
         {"No,LoadComb,P(kN),Mx(kNm),My(kNm)", "1,ULS1,-6000,150,900"},
         "",
         {header, "1,ULS1,-6000.000,150.000,900.000,,,"}},
        {"a header in kip and kip-ft, moments in another order",
         {"No,LoadComb,P [kip],My [kip-ft],Mx [kip-ft]", "1,ULS1,-100,10,-20"},
         "",
         {header, "1,ULS1,-444.822,-27.116,13.558,,,"}},
        {"a header naming a unit it does not know: no load is read",
         {"No,LoadComb,P(t),Mx(tm),My(tm)", "1,ULS1,-600,15,90", "2,ULS2,-850,5,30"},
         "Column 3 of the header ('P(t)') gives P the unit 't', which this program does not read: a force is in N, "
         "kN or kip, a moment in N·mm, N·m, kNm, kN·mm, kip-ft or kip-in. (line 1)",
         {header, "1,,0.000,0.000,0.000,,,", "2,,0.000,0.000,0.000,,,"}},
    };
    for (const Case& c : cases) {
        const ImportOutcome lines = ImportLines(c.lines), file = ImportFile(c.lines);
        EXPECT_EQ(lines.error, c.error) << c.what;
        EXPECT_EQ(lines.table, c.table) << c.what;
        // Read from a file one line at a time, the outcome is the same.
        EXPECT_EQ(file.error, c.error) << c.what;
        EXPECT_EQ(file.table, c.table) << c.what;
    }
}

// The loads of one file written in kN and kNm, in kip, kip-ft and kip-in
// with the moments swapped, and in N and N mm under a header without units:
// the same loads, the same load fractions, and each import says how it read.
TEST(LoadCombinations, HeaderUnitsAndOrderGiveTheSameLoadsAndLoadFractions)
{
    constexpr double kip = 4.4482216152605, kipFt = 1.3558179483314004, kipIn = 0.1129848290276167;
    const struct {
        std::vector<std::string> lines;
        const char* said;
    } files[] = {
        {{"No,Comb,P,Mx,My", "1,C1,-2000000,150000000,90000000", "2,C2,800000,-20000000,35000000"},
         "Loads read in N and N·mm (the header names no units), columns P, Mx, My."},
        {{"No,LoadComb,P(kN),Mx(kNm),My(kNm)", "1,C1,-2000,150,90", "2,C2,800,-20,35"},
         "Loads read in kN and kNm, columns P, Mx, My."},
        {{"No,LoadComb,p_kip,MY_kip-in,mx_kip-ft",
          "1,C1," + Digits(-2000 / kip) + "," + Digits(90 / kipIn) + "," + Digits(150 / kipFt),
          "2,C2," + Digits(800 / kip) + "," + Digits(35 / kipIn) + "," + Digits(-20 / kipFt)},
         "Loads read in kip (P), kip-ft (Mx) and kip-in (My), columns P, My, Mx."},
    };
    std::vector<double> first;
    for (const auto& file : files) {
        SectionModel m = Column();
        EXPECT_EQ(LOAD_FORCE_CSV_FILE(m, file.lines).said, file.said);
        ASSERT_EQ(m.NFORCE, 2);
        EXPECT_NEAR(m.FORCES[1].P, -2000, 1e-9);
        EXPECT_NEAR(m.FORCES[1].MX, 150, 1e-9);
        EXPECT_NEAR(m.FORCES[1].MY, 90, 1e-9);
        EXPECT_NEAR(m.FORCES[2].MY, 35, 1e-9);
        RecordingNotifier n;
        SectionSolver s(n);
        CheckMember(m, s, {}, n);
        std::vector<double> lambda{m.FORCES[1].LOAD_FRACTION, m.FORCES[2].LOAD_FRACTION};
        EXPECT_GT(lambda[0], 0.1) << file.said;
        EXPECT_LT(lambda[0], 10) << file.said;
        if (first.empty())
            first = lambda;
        EXPECT_NEAR(lambda[0], first[0], 1e-6) << file.said;
        EXPECT_NEAR(lambda[1], first[1], 1e-6) << file.said;
    }
    // Read from a file, the import says the same.
    const std::string path = korsec::test::OutputPath("loads-in-kn.csv");
    WriteTextLines(path, files[1].lines);
    SectionModel m = Column();
    EXPECT_EQ(IMPORT_FORCE_CSV_FILE(m, path).said, files[1].said);
}

TEST(LoadCombinations, ExportThenImportGivesBackTheSameLoads)
{
    SectionModel m = Column();
    LOAD_FORCE_CSV_FILE(m, {"No,Comb,P,Mx,My", "1,C1,-2000000,5000000000,0", "2,C 2,1234567,-89012345,1"});
    const std::string path = korsec::test::OutputPath("exported-loads.csv");
    WriteTextLines(path, SAVE_FORCE_CSV_FILE(m));
    SectionModel back = Column();
    IMPORT_FORCE_CSV_FILE(back, path);
    EXPECT_EQ(SAVE_FORCE_CSV_FILE(back), SAVE_FORCE_CSV_FILE(m));
    EXPECT_EQ(back.FORCES[2].P, 1234.567);
}

// Exports with a verdict column and those written before it import to the
// same loads; an import's loads are not checked.
TEST(LoadCombinations, ExportsOldAndNewImportAlike)
{
    const std::vector<std::vector<std::string>> exports{
        {"No,LoadComb,P,Mx,My,Load_Fraction,", "1,C1,-2000.000,5000.000,0.000,1.234,", "2,Z,0.000,0.000,0.000,0.000,"},
        {"No,LoadComb,P,Mx,My,Load_Fraction,Verdict,", "1,C1,-2000.000,5000.000,0.000,1.234,OK,",
         "2,Z,0.000,0.000,0.000,,no load,"},
    };
    for (const auto& lines : exports) {
        SectionModel m = Column();
        LOAD_FORCE_CSV_FILE(m, lines);
        ASSERT_EQ(m.NFORCE, 2) << lines[0];
        EXPECT_EQ(m.FORCES[1].P, -2000);
        EXPECT_EQ(m.FORCES[1].MX, 5000);
        EXPECT_EQ(m.FORCES[1].CHECK, LoadCheck::NotChecked);
        EXPECT_EQ(SAVE_FORCE_CSV_FILE(m), (std::vector<std::string>{"No,LoadComb,P,Mx,My,Load_Fraction,Verdict,",
                                                                    "1,C1,-2000.000,5000.000,0.000,,,",
                                                                    "2,Z,0.000,0.000,0.000,,,"}));
    }
}

TEST(LoadCombinations, TheFileImportReportsProgressAndKeepsTheLoadsOfAFileItCannotRead)
{
    const std::string path = korsec::test::OutputPath("many-loads.csv");
    std::vector<std::string> lines{"No,Comb,P,Mx,My"};
    for (int i = 1; i <= 10000; ++i)
        lines.push_back(FormatD(i) + ",C" + FormatD(i) + ",1000,0,0");
    WriteTextLines(path, lines);
    SectionModel m = Column();
    std::vector<long long> reports;
    std::uintmax_t lastBytes = 0, size = 0;
    IMPORT_FORCE_CSV_FILE(m, path, [&](long long n, std::uintmax_t bytes, std::uintmax_t total) {
        reports.push_back(n);
        lastBytes = bytes;
        size = total;
    });
    EXPECT_EQ(m.NFORCE, 10000);
    EXPECT_EQ(reports, (std::vector<long long>{4096, 8192, 10001}));
    EXPECT_EQ(lastBytes, size);
    EXPECT_THROW(IMPORT_FORCE_CSV_FILE(m, "/dev/zero"), FileError);
    EXPECT_EQ(m.NFORCE, 10000);
}

TEST(LoadCombinations, ExportFormat)
{
    SectionModel m = Column();
    LOAD_FORCE_CSV_FILE(m, {"h", "1,C1,-2000000,5000000000,0"});
    m.FORCES[1].LOAD_FRACTION = 1.234;
    m.FORCES[1].CHECK = LoadCheck::Solved;
    EXPECT_EQ(SAVE_FORCE_CSV_FILE(m), (std::vector<std::string>{"No,LoadComb,P,Mx,My,Load_Fraction,Verdict,",
                                                                "1,C1,-2000.000,5000.000,0.000,1.234,OK,"}));
    // A file keeps a name's bytes, control bytes too (only a terminal is
    // shown them escaped): the export reads back to the same name.
    m.FORCES[1].COMB_NAME = "A\x1b[31mRED\x7f";
    const std::vector<std::string> saved = SAVE_FORCE_CSV_FILE(m);
    EXPECT_EQ(saved[1], "1,A\x1b[31mRED\x7f,-2000.000,5000.000,0.000,1.234,OK,");
    SectionModel back = Column();
    LOAD_FORCE_CSV_FILE(back, saved);
    EXPECT_EQ(back.FORCES[1].COMB_NAME, m.FORCES[1].COMB_NAME);
}

// The verdict of every outcome of the check, and the summary line of a check.
TEST(MemberCheck, VerdictsAndTheSummaryLine)
{
    const struct {
        double lambda;
        LoadCheck check;
        const char *fraction, *verdict;
    } cases[] = {
        {1.0, LoadCheck::Solved, "1.000", "OK"},      {1.965, LoadCheck::Solved, "1.965", "OK"},
        {0.9996, LoadCheck::Solved, "1.000", "NG"},   {0.538, LoadCheck::Solved, "0.538", "NG"},
        {999, LoadCheck::Failed, "", "failed"},       {0, LoadCheck::NoLoad, "", "no load"},
        {0.7, LoadCheck::NotChecked, "", ""},
    };
    for (const auto& c : cases) {
        TFORCE f{-100, 10, 0, "C", c.lambda, c.check};
        EXPECT_EQ(LoadFractionText(f), c.fraction) << c.lambda;
        EXPECT_EQ(Verdict(f), c.verdict) << c.lambda;
    }

    SectionModel m = Column();
    m.NFORCE = 5;
    m.FORCES = {{},
                {-6000, 150, 900, "ULS1", 1.2, LoadCheck::Solved},
                {-8500, 50, 300, "ULS2", 1.036, LoadCheck::Solved},
                {-2500, 600, 200, "ULS3", 1.5, LoadCheck::Solved},
                {-4000, -400, -1100, "ULS4", 1.1, LoadCheck::Solved},
                {800, 200, 350, "WIND1", 0.538, LoadCheck::Solved}};
    m.CRIT_FORCE = CriticalIndex(m);
    EXPECT_EQ(CheckSummary(m), "5 combinations: 4 OK, 1 NG; critical WIND1, \u03bb = 0.538");
    // A failed solve has no load fraction and is worse than any solved
    // combination, so it is the critical one (whatever number it holds); a
    // no load is counted apart and never critical; a load changed since the
    // check is not checked and the critical is gone.
    m.FORCES[5] = {0, 0, 0, "NONE", 0, LoadCheck::NoLoad};
    m.FORCES[3].CHECK = LoadCheck::Failed;
    m.FORCES[3].LOAD_FRACTION = 999;
    m.CRIT_FORCE = CriticalIndex(m);
    EXPECT_EQ(m.CRIT_FORCE, 3);
    EXPECT_EQ(CheckSummary(m), "5 combinations: 3 OK, 0 NG, 1 failed, 1 no load; critical ULS3, failed");
    EXPECT_EQ(CriticalCombination(m)->loadFraction, "failed");
    EXPECT_EQ(FORCE_CSV_LINE(m, 3), "3,ULS3,-2500.000,600.000,200.000,,failed,");
    m.FORCES[1].CHECK = LoadCheck::Failed; // of two failed ones, the last is critical, as of equal load fractions
    EXPECT_EQ(CriticalIndex(m), 3);
    m.FORCES[1].CHECK = LoadCheck::Solved;
    EXPECT_EQ(SetForceCell(m, 3, FC_P, "-9000").changed, true);
    EXPECT_EQ(CheckSummary(m), "5 combinations: 3 OK, 0 NG, 1 no load, 1 not checked");
    EXPECT_FALSE(CriticalCombination(m).has_value());
    // Every combination a no load: none is critical.
    for (size_t i = 1; i <= 5; ++i)
        m.FORCES[i].CHECK = LoadCheck::NoLoad;
    EXPECT_EQ(CriticalIndex(m), 0);
    EXPECT_EQ(CheckSummary(m), "5 combinations: 0 OK, 0 NG, 5 no load");
}

// The example column checked as given: its five combinations pass; with
// minimums of 1000 kN and 1000 kNm the raised loads fail. The defaults are
// zero.
TEST(MemberCheck, TheExampleLoadsAreCheckedAsGiven)
{
    RecordingNotifier n;
    SectionModel m =
        OpenAndMesh(test::SourcePath("examples/column800x1000.sec"), MeshSettingsOf(MeshNames{}), n);
    IMPORT_FORCE_CSV_FILE(m, test::SourcePath("examples/column800x1000_loads.csv"));
    const MemberCheckForm defaults;
    EXPECT_EQ(MinimumsText(ReadMinimums(defaults)), "P_min 0 kN, Min Mxx 0 kNm, Min Myy 0 kNm");
    for (const bool raised : {false, true}) {
        SectionSolver s(n);
        CheckMember(m, s, raised ? MemberCheckForm{"1000", "1000", "1000"} : defaults, n);
        for (int i = 1; i <= 5; ++i) {
            const TFORCE& f = m.FORCES[static_cast<size_t>(i)];
            EXPECT_EQ(f.CHECK, LoadCheck::Solved) << i;
            EXPECT_EQ(Verdict(f), raised ? "NG" : "OK") << f.COMB_NAME << " " << f.LOAD_FRACTION;
        }
    }
}

// A load with no component is a no load: not solved, no message, never
// critical; a zero moment component is solved as given.
TEST(MemberCheck, NoLoadAndZeroComponents)
{
    SectionModel m = Column();
    LOAD_FORCE_CSV_FILE(m, {"h", "1,AXIAL,-2000000,0,0", "2,ZERO,0,0,0", "3,BEND,-1000000,100000000,0"});
    RecordingNotifier n;
    SectionSolver s(n);
    CheckMember(m, s, {}, n);
    EXPECT_TRUE(n.messages.empty());
    EXPECT_EQ(m.FORCES[2].CHECK, LoadCheck::NoLoad);
    EXPECT_EQ(Verdict(m.FORCES[2]), "no load");
    EXPECT_EQ(FORCE_CSV_LINE(m, 2), "2,ZERO,0.000,0.000,0.000,,no load,");
    EXPECT_NE(m.CRIT_FORCE, 2);
    SectionSolver direct(n);
    for (const auto& [i, P, MX] : {std::tuple{1, 2000.0, 0.0}, std::tuple{3, 1000.0, 100.0}}) {
        const TFORCE& f = m.FORCES[static_cast<size_t>(i)];
        EXPECT_EQ(f.CHECK, LoadCheck::Solved) << i;
        EXPECT_EQ(f.LOAD_FRACTION, direct.Solve(m, P, MX, 0, 0, 0, 0)) << i;
        EXPECT_GT(f.LOAD_FRACTION, 0) << i;
    }
    // Minimums that raise a zero load make it a load to solve.
    CheckMember(m, s, {"0", "1000", "0"}, n);
    EXPECT_EQ(m.FORCES[2].CHECK, LoadCheck::Solved);

    // Every combination a no load: nothing critical, the check still ends.
    SectionModel none = Column();
    LOAD_FORCE_CSV_FILE(none, {"h", "1,A,0,0,0", "2,B,0,0,0"});
    none.CRIT_FORCE = 2;
    for (int workers : {1, 2}) {
        CheckMember(none, s, {}, n, {}, workers);
        EXPECT_EQ(none.CRIT_FORCE, 0);
        EXPECT_EQ(none.FORCES[1].CHECK, LoadCheck::NoLoad);
    }
}

// The table's cells as the engineer types them, rows added and deleted,
// and rows pasted from a spreadsheet.
TEST(ForceTableEdits, CellsRowsAndPastes)
{
    SectionModel m = Column();
    LOAD_FORCE_CSV_FILE(m, {"h", "1,A,-1000000,0,0", "2,B,-2000000,0,0"});
    for (TFORCE& f : m.FORCES) {
        f.CHECK = LoadCheck::Solved;
        f.LOAD_FRACTION = 2;
    }
    m.CRIT_FORCE = 1;
    const struct {
        int i, column;
        const char* text;
        const char* fault;
        bool changed;
        double P;
    } cases[] = {
        {1, FC_P, "abc", "'abc' is not a valid floating point value", false, -1000},
        {1, FC_P, "-1000", "", false, -1000}, // the same value: nothing changes
        {1, FC_P, "-1500.5", "", true, -1500.5},
        {1, FC_NAME, "ULS 1", "", true, -1500.5},
        {1, FC_FRACTION, "5", "", false, -1500.5}, // results are not typed
    };
    for (const auto& c : cases) {
        const CellEdit e = SetForceCell(m, c.i, c.column, c.text);
        EXPECT_EQ(e.fault, c.fault) << c.text;
        EXPECT_EQ(e.changed, c.changed) << c.text;
        EXPECT_EQ(m.FORCES[1].P, c.P) << c.text;
    }
    EXPECT_EQ(m.FORCES[1].COMB_NAME, "ULS 1");
    EXPECT_EQ(m.FORCES[1].CHECK, LoadCheck::NotChecked); // its load changed
    EXPECT_EQ(m.FORCES[2].CHECK, LoadCheck::Solved);     // the other keeps its result
    EXPECT_EQ(m.CRIT_FORCE, 0);
    EXPECT_EQ(CellFaultText(2, FC_MX, "'x' is not a valid floating point value"),
              "Combination 2, Myy: 'x' is not a valid floating point value");

    InsertCombination(m, 3);
    InsertCombination(m, 1);
    ASSERT_EQ(m.NFORCE, 4);
    EXPECT_EQ(m.FORCES[1].COMB_NAME, "COMB_4");
    EXPECT_EQ(m.FORCES[4].COMB_NAME, "COMB_3");
    DeleteCombinations(m, {4, 1, 1, 9});
    ASSERT_EQ(m.NFORCE, 2);
    ASSERT_EQ(m.FORCES.size(), 3u);
    EXPECT_EQ(m.FORCES[1].COMB_NAME, "ULS 1");
    EXPECT_EQ(m.FORCES[2].COMB_NAME, "B");

    // As a spreadsheet copies it: CR LF line ends, tabs, a final line end.
    const auto cells = SplitPastedCells("W1\t800\t200\t350\r\nW2\t-5\tabc\t0\r\n");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1], (std::vector<std::string>{"W2", "-5", "abc", "0"}));
    const std::vector<CellFault> faults = PasteForceCells(m, 2, FC_NAME, cells);
    ASSERT_EQ(m.NFORCE, 3);
    EXPECT_EQ(m.FORCES[2].COMB_NAME, "W1");
    EXPECT_EQ(m.FORCES[2].MY, 350);
    EXPECT_EQ(m.FORCES[3].COMB_NAME, "W2");
    EXPECT_EQ(m.FORCES[3].P, -5);
    EXPECT_EQ(m.FORCES[3].MX, 0); // refused: left as it was
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].combination, 3);
    EXPECT_EQ(faults[0].column, FC_MX);
    // Copied with its number column, pasted from the number column: the numbers are not loads.
    PasteForceCells(m, 1, FC_NO, {{"7", "N", "1", "2", "3", "0.5", "OK", "extra"}});
    EXPECT_EQ(m.FORCES[1].COMB_NAME, "N");
    EXPECT_EQ(m.FORCES[1].MY, 3);
    EXPECT_EQ(m.NFORCE, 3);
}

TEST(MemberCheck, SolvesReversedAxialForceAndFindsTheCritical)
{
    SectionModel m = Column();
    LOAD_FORCE_CSV_FILE(m, {"h", "1,C1,-2000000,100000000,0", "2,C2,-2000000,5000000000,0", "3,C3,0,0,0"});
    RecordingNotifier n;
    SectionSolver s(n);
    std::vector<int> progress;
    const ForceTable t = CheckMember(m, s, {"1000", "1000", "1000"}, n, [&](int p) { progress.push_back(p); });
    EXPECT_EQ(progress, (std::vector<int>{33, 67, 100, 0}));
    EXPECT_TRUE(n.messages.empty());
    // Combination 3 went in as P = 0, MX = +1000, MY = +1000 (the minimums).
    EXPECT_EQ(s.LL[1], 0);
    EXPECT_EQ(s.LL[2], 1e9);
    EXPECT_EQ(s.LL[3], 1e9);
    // Same result as solving directly with the compression positive.
    SectionSolver direct(n);
    const double l1 = direct.CALC_LOAD_FRACTION_TYPE1(m, 2000, 100, 0, 1000, 1000, 1000);
    EXPECT_EQ(m.FORCES[1].LOAD_FRACTION, l1);
    EXPECT_LT(m.FORCES[2].LOAD_FRACTION, m.FORCES[1].LOAD_FRACTION);
    EXPECT_EQ(m.CRIT_FORCE, 2);
    EXPECT_EQ(t.rows[2][FC_FRACTION], FormatF(m.FORCES[2].LOAD_FRACTION, 3));
    // The table shows the loads as solved, the raised components marked.
    EXPECT_EQ(t.rows[3][FC_P], "0.000");
    EXPECT_EQ(t.rows[3][FC_MX], "1000.000*");
    EXPECT_EQ(t.rows[1][FC_MX], "1000.000*");
    EXPECT_EQ(t.rows[2][FC_MX], "5000.000");
    EXPECT_EQ(t.raised[0], (std::array<bool, 3>{false, true, true}));
    const auto crit = CriticalCombination(m);
    ASSERT_TRUE(crit.has_value());
    EXPECT_EQ(crit->index, "2");
    EXPECT_EQ(crit->combName, "C2");
    EXPECT_EQ(crit->P, "-2000.000");
}

TEST(MemberCheck, TheLoadAsSolvedStandsBesideTheLoadAsImported)
{
    const CheckMinimums k = ReadMinimums({"1000", "1000", "1000"});
    EXPECT_EQ(MinimumsText(k), "P_min 1000 kN, Min Mxx 1000 kNm, Min Myy 1000 kNm");
    const struct {
        TFORCE imported;
        double P, MX, MY;
        bool raised;
    } table[] = {
        {{800, 200, 350, "WIND1", 0}, 1000, 1000, 1000, true}, // tension stays tension
        {{-6000, 150, -900, "ULS1", 0}, -6000, 1000, -1000, true},
        {{0, 0, 0, "ZERO", 0}, 0, 1000, 1000, true}, // no axial force stays none
        {{-2500, 1200, -1100, "BIG", 0}, -2500, 1200, -1100, false},
    };
    SectionModel m = Column();
    m.NFORCE = 4;
    m.FORCES.assign(5, TFORCE{});
    for (size_t i = 0; i < 4; ++i) {
        const SolvedLoad s = SolvedCombinationLoad(table[i].imported, k);
        EXPECT_EQ(s.P, table[i].P) << i;
        EXPECT_EQ(s.MX, table[i].MX) << i;
        EXPECT_EQ(s.MY, table[i].MY) << i;
        EXPECT_EQ(s.raised, table[i].raised) << i;
        m.FORCES[i + 1] = table[i].imported;
    }
    EXPECT_EQ(RaisedCombinations(m, k), 3);
    EXPECT_EQ(RaisedLoadsNote(m, k), "3 of 4 load combinations were raised to the minimums (P_min 1000 kN, Min Mxx "
                                     "1000 kNm, Min Myy 1000 kNm) before solving; their load fractions are those of "
                                     "the raised loads.");
    // Zero minimums check every load as imported (a zero moment stays 0).
    EXPECT_EQ(RaisedCombinations(m, ReadMinimums({"0", "0", "0"})), 0);
    EXPECT_EQ(RaisedLoadsNote(m, ReadMinimums({"0", "0", "0"})), "");
}

TEST(MemberCheck, TiesFailuresAndNothingToCheck)
{
    SectionModel m = Column();
    m.NFORCE = 3;
    m.FORCES.assign(4, TFORCE{});
    m.FORCES[1].LOAD_FRACTION = 0.8;
    m.FORCES[2].LOAD_FRACTION = 0.5;
    m.FORCES[3].LOAD_FRACTION = 0.5;
    EXPECT_EQ(CriticalIndex(m), 3);

    // An unmeshed section is refused once, with its reason, before any combination.
    SectionModel bare;
    StartUp(bare);
    LOAD_FORCE_CSV_FILE(bare, {"h", "1,A,1000,0,0", "2,B,1000,0,0"});
    RecordingNotifier n;
    SectionSolver s(n);
    EXPECT_THROW(CheckMember(bare, s, {}, n), InputError);
    EXPECT_EQ(bare.FORCES[1].LOAD_FRACTION, 0);
    EXPECT_TRUE(n.messages.empty());

    SectionModel none = Column();
    none.SECTION_KIND = 7;
    none.CRIT_FORCE = 4;
    EXPECT_THROW(CheckMember(none, s, {}, n), InputError);
    EXPECT_EQ(none.SECTION_KIND, 7);
    EXPECT_EQ(none.CRIT_FORCE, 4);
    EXPECT_FALSE(CriticalCombination(none).has_value()); // index beyond the combinations
    EXPECT_THROW(CheckMember(bare, s, {"abc", "1", "1"}, n), ConversionError);
}

TEST(MemberCheck, TwoWorkersGiveTheSequentialResult)
{
    // Every fifth combination is a no load, every seventh cannot be solved
    // (no finite load); the others are solved. A failed one is said with its
    // number, name and reason, and the last of them is the critical one.
    auto build = [] {
        SectionModel m;
        StartUp(m);
        BuildRectangle(m, 300, 500, 25, FIB_CONCRETE, 1, PerimeterBars(300, 500, 50, 2, 20));
        std::vector<std::string> lines{"h"};
        for (int i = 1; i <= 41; ++i)
            lines.push_back(FormatD(i) + ",C" + FormatD(i) + "," + FormatD(i % 5 == 0 ? 0 : 100000LL * (i - 20)) + "," +
                            FormatD(i % 5 == 0 ? 0 : (i % 7) * 10000000LL) + ",0");
        LOAD_FORCE_CSV_FILE(m, lines);
        for (int i = 7; i <= 41; i += 7)
            m.FORCES[static_cast<size_t>(i)].MY = std::nan("");
        return m;
    };
    SectionModel a = build(), b = build();
    RecordingNotifier na, nb;
    SectionSolver sa(na), sb(nb);
    const MemberCheckForm zero{"0", "0", "0"};
    CheckMember(a, sa, zero, na);
    std::vector<int> progress;
    CheckMember(
        b, sb, zero, nb, [&](int p) { progress.push_back(p); }, 2);
    ASSERT_FALSE(na.messages.empty());
    EXPECT_EQ(na.messages, nb.messages);
    for (int i = 1; i <= a.NFORCE; ++i) {
        EXPECT_EQ(a.FORCES[static_cast<size_t>(i)].LOAD_FRACTION, b.FORCES[static_cast<size_t>(i)].LOAD_FRACTION) << i;
        EXPECT_EQ(a.FORCES[static_cast<size_t>(i)].CHECK, b.FORCES[static_cast<size_t>(i)].CHECK) << i;
    }
    EXPECT_EQ(a.FORCES[5].CHECK, LoadCheck::NoLoad);
    EXPECT_EQ(a.FORCES[7].CHECK, LoadCheck::Failed);
    EXPECT_EQ(LoadFractionText(a.FORCES[7]), "");
    EXPECT_EQ(a.CRIT_FORCE, 35);
    EXPECT_EQ(a.CRIT_FORCE, b.CRIT_FORCE);
    int failures = 0;
    for (const std::string& text : na.messages)
        failures += text.rfind("Combination ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(failures, 5);
    const std::string reason =
        "Combination 14 (C14) was not solved: the load-fraction solver needs finite loads and minimums.";
    EXPECT_EQ(FailedSolveText(14, "C14", "The load-fraction solver needs finite loads and minimums."), reason);
    EXPECT_EQ(FailedSolveText(3, "W", "NaN in the load."), "Combination 3 (W) was not solved: NaN in the load.");
    EXPECT_NE(std::find(na.messages.begin(), na.messages.end(), reason), na.messages.end());
    for (int i = 1; i <= a.NFIB; ++i)
        ASSERT_EQ(a.FIBS[static_cast<size_t>(i)].STRESS, b.FIBS[static_cast<size_t>(i)].STRESS) << i;
    EXPECT_EQ(sa.SS, sb.SS);
    EXPECT_EQ(sa.stats.solves, sb.stats.solves);
    // The count reaches 100 % before it goes back to 0, however the last ranges end.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress[progress.size() - 2], 100);
    EXPECT_EQ(progress.back(), 0);
}

// The command line's check holds one block of combinations at a time.
// Whatever the block size and the worker count, it gives the export lines,
// reasons, messages, counts and critical combination of the check of the
// whole file; a refused line stops it before anything is solved.
TEST(MemberCheck, ABlockAtATimeGivesTheCheckOfTheWholeFile)
{
    // Every fifth combination is a no load; every seventh cannot be solved
    // (an axial force of 1e-320 N is no zero, but too small to divide by).
    std::vector<std::string> lines{"No,Comb,P,Mx,My"};
    for (int i = 1; i <= 23; ++i)
        lines.push_back(FormatD(i) + ",C" + FormatD(i) + "," +
                        (i % 7 == 0 ? std::string("1e-320,0") :
                                      FormatD(i % 5 == 0 ? 0 : 100000LL * (i - 12)) + "," +
                                          FormatD(i % 5 == 0 ? 0 : (i % 4) * 20000000LL)) +
                        ",0");
    const std::string path = test::OutputPath("blocks.csv");
    WriteTextLines(path, lines);
    const auto build = [] {
        SectionModel m;
        StartUp(m);
        BuildRectangle(m, 300, 500, 25, FIB_CONCRETE, 1, PerimeterBars(300, 500, 50, 2, 20));
        return m;
    };
    // A minimum moment raises the zero moments of the failing loads: they are solved then.
    for (const MemberCheckForm& form : {MemberCheckForm{"0", "0", "0"}, MemberCheckForm{"0", "0", "30"}}) {
        const bool failing = form.minMyText == "0";
        SectionModel whole = build();
        IMPORT_FORCE_CSV_FILE(whole, path);
        RecordingNotifier nw;
        SectionSolver sw(nw);
        CheckMember(whole, sw, form, nw);
        ASSERT_EQ(whole.FORCES[7].CHECK, failing ? LoadCheck::Failed : LoadCheck::Solved);
        ASSERT_EQ(whole.FORCES[5].CHECK, failing ? LoadCheck::NoLoad : LoadCheck::Solved);
        if (failing)
            EXPECT_EQ(whole.CRIT_FORCE, 21); // the last failed one
        const std::vector<std::string> expected = SAVE_FORCE_CSV_FILE(whole);
        for (const int block : {1, 4, 65536})
            for (const int workers : {1, 2}) {
                SectionModel m = build();
                RecordingNotifier n;
                std::vector<std::string> got{FORCE_CSV_HEADER}, reasons;
                const StreamedCheck r = CheckLoadFileInBlocks(
                    m, path, form, n,
                    [&](const CheckedBlock& b) {
                        for (int i = 1; i <= b.m.NFORCE; ++i) {
                            got.push_back(FORCE_CSV_LINE(b.m.FORCES[static_cast<size_t>(i)], b.first + i - 1));
                            reasons.push_back(b.reasons[static_cast<size_t>(i - 1)]);
                        }
                    },
                    {}, {}, workers, block);
                EXPECT_EQ(got, expected) << block << " " << workers;
                EXPECT_EQ(n.messages, nw.messages) << block << " " << workers;
                EXPECT_EQ(r.critical, whole.CRIT_FORCE);
                EXPECT_EQ(r.Summary(), CheckSummary(whole));
                EXPECT_EQ(r.raised, RaisedCombinations(whole, ReadMinimums(form)));
                EXPECT_EQ(m.NFORCE, 0); // the blocks stood in the model only while they were solved
                ASSERT_EQ(reasons.size(), 23u);
                for (size_t i = 1; i <= 23; ++i) {
                    const bool failed = whole.FORCES[i].CHECK == LoadCheck::Failed;
                    EXPECT_EQ(reasons[i - 1].empty(), !failed) << i;
                    if (failed)
                        EXPECT_NE(std::find(n.messages.begin(), n.messages.end(), reasons[i - 1]), n.messages.end());
                }
            }
    }
    // A refused line: no block is solved, the model keeps its combinations.
    WriteTextLines(path, {"No,Comb,P,Mx,My", "1,A,-1000000,0,0", "2,B,x,0,0"});
    SectionModel m = build();
    LOAD_FORCE_CSV_FILE(m, {"h", "1,KEPT,-1000000,0,0"});
    RecordingNotifier n;
    int blocks = 0;
    EXPECT_THROW(CheckLoadFileInBlocks(m, path, {}, n, [&](const CheckedBlock&) { ++blocks; }), ConversionError);
    WriteTextLines(path, {"No,Comb,P,Mx,My"});
    EXPECT_THROW(CheckLoadFileInBlocks(m, path, {}, n, [&](const CheckedBlock&) { ++blocks; }), InputError);
    EXPECT_EQ(blocks, 0);
    ASSERT_EQ(m.NFORCE, 1);
    EXPECT_EQ(m.FORCES[1].COMB_NAME, "KEPT");
}
