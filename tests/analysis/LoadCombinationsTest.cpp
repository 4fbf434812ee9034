#include "analysis/LoadCombinations.h"
#include "HandSection.h"
#include "support/Paths.h"
#include "util/Errors.h"
#include "util/Format.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <functional>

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
    EXPECT_EQ(rows[0], (std::array<std::string, 6>{"No.", "LoadComb", "P", "Myy", "Mxx", "LoadFraction"}));
    EXPECT_EQ(rows[1], (std::array<std::string, 6>{"1", "C1", "-2000.000", "5000.000", "0.000", "0.000"}));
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
    const std::string header = "No,LoadComb,P,Mx,My,Load_Fraction,";
    const Case cases[] = {
        {"thousands separators",
         {"No,Comb,P,Mx,My", "1,C1,-6000000,0,0", "2,C2,-6,000,000,0,0"},
         "This load combination has 7 fields where the header has 5: a name with a comma, or a number with "
         "thousands separators? (line 3)",
         {header, "1,C1,-6000.000,0.000,0.000,0.000,", "2,,0.000,0.000,0.000,0.000,"}},
        {"a title, then rows unlike the first",
         {"Column C1", "1,C1,1000,0,0", "2,C,2,1000,0,0"},
         "This load combination has 6 fields where the first combination has 5: a name with a comma, or a number "
         "with thousands separators? (line 3)",
         {header, "1,C1,1.000,0.000,0.000,0.000,", "2,,0.000,0.000,0.000,0.000,"}},
        {"no header: the first line is a combination",
         {"1,ULS1,-6000000,150000000,900000000", "2,ULS2,-8500000,50000000,300000000"},
         "",
         {header, "1,ULS1,-6000.000,150.000,900.000,0.000,", "2,ULS2,-8500.000,50.000,300.000,0.000,"}},
        {"trailing blank lines",
         {"No,Comb,P,Mx,My", "1,C1,1000,0,0", "", "  "},
         "",
         {header, "1,C1,1.000,0.000,0.000,0.000,"}},
        {"a blank line between combinations",
         {"No,Comb,P,Mx,My", "1,C1,1000,0,0", "", "3,C3,1000,0,0"},
         "A load combination needs five fields (No, LoadComb, P, Mx, My); this line has 1. (line 3)",
         {header, "1,C1,1.000,0.000,0.000,0.000,", "2,,0.000,0.000,0.000,0.000,", "3,,0.000,0.000,0.000,0.000,"}},
        {"this program's export: kN and kNm",
         {header, "1,ULS1,-6000.000,150.000,900.000,0.812,", "2,W,800.500,-0.001,0.000,999.000,"},
         "",
         {header, "1,ULS1,-6000.000,150.000,900.000,0.000,", "2,W,800.500,-0.001,0.000,0.000,"}},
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
    EXPECT_EQ(SAVE_FORCE_CSV_FILE(m),
              (std::vector<std::string>{"No,LoadComb,P,Mx,My,Load_Fraction,", "1,C1,-2000.000,5000.000,0.000,1.234,"}));
}

TEST(MemberCheck, SolvesReversedAxialForceAndFindsTheCritical)
{
    SectionModel m = Column();
    LOAD_FORCE_CSV_FILE(m, {"h", "1,C1,-2000000,100000000,0", "2,C2,-2000000,5000000000,0", "3,C3,0,0,0"});
    RecordingNotifier n;
    SectionSolver s(n);
    std::vector<int> progress;
    const ForceTable t = CheckMember(m, s, {}, n, [&](int p) { progress.push_back(p); });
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
    EXPECT_EQ(t.rows[2][5], FormatF(m.FORCES[2].LOAD_FRACTION, 3));
    const auto crit = CriticalCombination(m);
    ASSERT_TRUE(crit.has_value());
    EXPECT_EQ(crit->index, "2");
    EXPECT_EQ(crit->combName, "C2");
    EXPECT_EQ(crit->P, "-2000.000");
}

TEST(MemberCheck, TheLoadAsSolvedStandsBesideTheLoadAsImported)
{
    const CheckMinimums k = ReadMinimums({});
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
    // Every fifth combination is a zero load, which fails; the others do not.
    auto build = [] {
        SectionModel m;
        StartUp(m);
        BuildRectangle(m, 300, 500, 25, FIB_CONCRETE, 1, PerimeterBars(300, 500, 50, 2, 20));
        std::vector<std::string> lines{"h"};
        for (int i = 1; i <= 41; ++i)
            lines.push_back(FormatD(i) + ",C" + FormatD(i) + "," + FormatD(i % 5 == 0 ? 0 : 100000LL * (i - 20)) + "," +
                            FormatD(i % 5 == 0 ? 0 : (i % 7) * 10000000LL) + ",0");
        LOAD_FORCE_CSV_FILE(m, lines);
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
    for (int i = 1; i <= a.NFORCE; ++i)
        EXPECT_EQ(a.FORCES[static_cast<size_t>(i)].LOAD_FRACTION, b.FORCES[static_cast<size_t>(i)].LOAD_FRACTION) << i;
    EXPECT_EQ(a.CRIT_FORCE, b.CRIT_FORCE);
    for (int i = 1; i <= a.NFIB; ++i)
        ASSERT_EQ(a.FIBS[static_cast<size_t>(i)].STRESS, b.FIBS[static_cast<size_t>(i)].STRESS) << i;
    EXPECT_EQ(sa.SS, sb.SS);
    EXPECT_EQ(sa.stats.solves, sb.stats.solves);
    // The count reaches 100 % before it goes back to 0, however the last ranges end.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress[progress.size() - 2], 100);
    EXPECT_EQ(progress.back(), 0);
}
