// The one moment convention: its statement, the swap of a load file's moment
// columns, and the headings that name each moment over its own number.
#include "analysis/MomentConvention.h"
#include "analysis/LoadCombinations.h"
#include "reports/DataTables.h"
#include "support/Paths.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace korsec;

namespace {

// The words of a text with its markup line breaks and runs of blanks as one blank.
std::string Words(const std::string& text)
{
    std::istringstream in(text);
    std::string word, out;
    while (in >> word)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

SectionModel ExampleLoads()
{
    SectionModel m;
    StartUp(m);
    IMPORT_FORCE_CSV_FILE(m, test::SourcePath("examples/column800x1000_loads.csv"));
    return m;
}

} // namespace

// The README and the help page state the convention once, in the same words.
TEST(MomentConvention, StatedInTheReadmeAndTheHelpPage)
{
    for (const char* file : {"README.md", "src/ui/help/help.html"})
        EXPECT_NE(Words(ReadFileBytes(test::SourcePath(file))).find(Words(MOMENT_CONVENTION)), std::string::npos)
            << file;
}

// Column 4 (Mx) is read as MX, which is Myy; a file whose frame program names
// the columns the other way is swapped, signs as written, and its old load
// fractions go with the old loads.
TEST(MomentConvention, SwapExchangesTheMomentColumnsOfEveryCombination)
{
    SectionModel m = ExampleLoads();
    ASSERT_EQ(m.NFORCE, 5);
    EXPECT_EQ(m.FORCES[1].MX, 150.0); // "150000000" in column 4
    EXPECT_EQ(m.FORCES[1].MY, 900.0);
    const SectionModel read = m;
    m.FORCES[2].LOAD_FRACTION = 1.5;
    m.CRIT_FORCE = 2;
    SwapLoadMoments(m);
    for (int i = 1; i <= 5; ++i) {
        const TFORCE &a = read.FORCES[size_t(i)], &b = m.FORCES[size_t(i)];
        EXPECT_EQ(b.MX, a.MY) << i;
        EXPECT_EQ(b.MY, a.MX) << i;
        EXPECT_EQ(b.P, a.P) << i;
        EXPECT_EQ(b.COMB_NAME, a.COMB_NAME) << i;
        EXPECT_EQ(b.LOAD_FRACTION, 0.0) << i;
    }
    EXPECT_EQ(m.FORCES[4].MX, -1100.0); // the sign as written
    EXPECT_EQ(m.CRIT_FORCE, 0);
    // Twice is the file as read.
    SwapLoadMoments(m);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(m.FORCES[size_t(i)].MX, read.FORCES[size_t(i)].MX) << i;
}

// Each heading names the moment whose number stands under it: MX is Myy, MY
// is Mxx.
TEST(MomentConvention, HeadingsNameTheMomentUnderThem)
{
    SectionModel m = ExampleLoads();
    TableGrid g;
    SHOW_LOADING_INFO(g, m);
    EXPECT_EQ(g.cells[0], (std::vector<std::string>{"NUM", "LoadComb", "P", "Myy", "Mxx", "LoadFraction", "Verdict"}));
    EXPECT_EQ(g.cells[1][3], "150.000");
    SHOW_MM_CURVE_INFO(g, {120.5}, {-7.25}, 0);
    EXPECT_EQ(g.cells, (std::vector<std::vector<std::string>>{{"NUM", "Moment(Myy)", "Moment(Mxx)"},
                                                              {"0", "120.500", "-7.250"}}));
    EXPECT_EQ(UPDATE_FORCE_TABLE(m).rows[0][3], "Myy");
    EXPECT_EQ(UPDATE_FORCE_TABLE(m).rows[1][3], "150.000");
    EXPECT_EQ(MinimumsText({1000, 250, 0}), "P_min 1000 kN, Min Mxx 0 kNm, Min Myy 250 kNm");
    for (double a : {0.0, 360.0, -360.0})
        EXPECT_EQ(PMMomentTitle(a), "Moment Mxx[kNm]") << a;
    for (double a : {90.0, -270.0, 450.0})
        EXPECT_EQ(PMMomentTitle(a), "Moment Myy[kNm]") << a;
    for (double a : {45.0, -90.0, 180.0})
        EXPECT_EQ(PMMomentTitle(a), "Moment M[kNm]: Mxx = M cos(angle), Myy = M sin(angle)") << a;
}
