#include "reports/CurveText.h"

#include <gtest/gtest.h>

using namespace korsec;

namespace {

// A P-M result of n steps whose point k has P = 10 k and M = -k.
InteractionCurves PMResult(int n)
{
    static RecordingNotifier rn;
    InteractionCurves c(rn);
    const size_t size = 2 * static_cast<size_t>(n) + 3;
    c.PM_P.assign(size, 0);
    c.PM_M.assign(size, 0);
    for (size_t k = 1; k < size; ++k) {
        c.PM_P[k] = 10.0 * static_cast<double>(k);
        c.PM_M[k] = -static_cast<double>(k);
    }
    return c;
}

} // namespace

TEST(CurveText, PMCurveColumnsKeepTheirCommas)
{
    InteractionCurves c = PMResult(10);
    c.PM_P[1] = 250.5;
    c.PM_M[1] = -80.25;
    c.PM_P[2] = -10000000;
    std::vector<std::string> d{"old"};
    GEN_PM_CURVE_TEXT(c, d);
    ASSERT_EQ(d.size(), 23u);
    EXPECT_EQ(d[0], "Axial_Force,   Moment_M,");
    EXPECT_EQ(d[1], "    250.500,    -80.250,");
    EXPECT_EQ(d[2], "-10000000.000,     -2.000,"); // too wide: not cut, the rest shifts
    EXPECT_EQ(d[22], "    220.000,    -22.000,");
}

TEST(CurveText, PMResultTableInTwoHalves)
{
    const InteractionCurves c = PMResult(10);
    std::vector<std::string> d;
    GEN_PM_analysis_result(c, -45, d);
    ASSERT_EQ(d.size(), 6u + 11u);
    EXPECT_EQ(d[0], "P-M Curve:");
    EXPECT_EQ(d[1], "P-M Angle = -45.0");
    EXPECT_EQ(d[2], std::string(62, '-'));
    EXPECT_EQ(d[3], "  Num     Axial_P    Moment_M      Num     Axial_P    Moment_M");
    EXPECT_EQ(d[5], "    1      10.000      -1.000       12     120.000     -12.000");
    EXPECT_EQ(d[5].size(), 62u);
    EXPECT_EQ(d[15], "   11     110.000     -11.000       22     220.000     -22.000");
    EXPECT_EQ(d[16], std::string(62, '-'));
}

TEST(CurveText, MyyMzzTexts)
{
    RecordingNotifier rn;
    InteractionCurves c(rn);
    c.MM_MX = {0, 123.4567, -0.0001};
    c.MM_MY = {500, -2.5, 500};
    std::vector<std::string> d;
    GEN_MM_CURVE_TEXT(c, d);
    EXPECT_EQ(d, (std::vector<std::string>{"  Moment_Myy  Moment_Mxx", "       0.000     500.000",
                                           "     123.457      -2.500", "       0.000     500.000"}));
    GEN_MM_analysis_result(c, 1000, d);
    EXPECT_EQ(d, (std::vector<std::string>{"Myy-Mxx Curve:", "Axial Force = 1000.0", std::string(29, '-'),
                                           "  Num  Moment_Myy  Moment_Mxx", std::string(29, '-'),
                                           "    0       0.000     500.000", "    1     123.457      -2.500",
                                           "    2       0.000     500.000", std::string(29, '-')}));
}

TEST(CurveText, BeforeAnyRunOnlyTheHeadings)
{
    RecordingNotifier rn;
    const InteractionCurves c(rn);
    std::vector<std::string> d;
    GEN_PM_CURVE_TEXT(c, d);
    EXPECT_EQ(d.size(), 1u);
    GEN_PM_analysis_result(c, 0, d);
    EXPECT_EQ(d.size(), 6u);
    GEN_MM_CURVE_TEXT(c, d);
    EXPECT_EQ(d.size(), 1u);
}
