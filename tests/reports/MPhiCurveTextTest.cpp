#include "reports/MPhiCurveText.h"

#include <gtest/gtest.h>

using namespace korsec;

TEST(MPhiCurveText, HeadingAndOneLinePerStep)
{
    const auto lines = GEN_M_fai_CURVE_TEXT({0, 123.4567, 1500}, {0, 0.00175, 0.0123456}, 2);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "   Moment_M,  Curvature,");
    EXPECT_EQ(lines[1], "      0.000, 0.00000E+000,");
    EXPECT_EQ(lines[2], "    123.457, 1.75000E-003,");
    EXPECT_EQ(lines[3], "   1500.000, 1.23456E-002,");
}

TEST(MPhiCurveText, CsvHasUnitsAndTheMemosDigits)
{
    const auto lines = MPhiCurveCsv({0, 123.4567, 1500, 99}, {0, 0.00175, 0.0123456, 1}, 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"Moment[kNm],Curvature[1/m]", "0.000,0.00000E+000",
                                               "123.457,1.75000E-003", "1500.000,1.23456E-002"}));
}
