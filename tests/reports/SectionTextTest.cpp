#include "reports/SectionText.h"
#include "model/SectionFile.h"
#include "support/Paths.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

using namespace korsec;

namespace {

SectionModel Square400()
{
    SectionModel m;
    StartUp(m);
    OpenSection(m, test::SourcePath("examples/square400.sec"));
    m.CONC_AREA = 160000;
    m.REBAR_AREA = 490.625;
    m.REBAR_RATIO = 0.30664;
    return m;
}

} // namespace

TEST(SectionText, SectionDataWithoutAndWithTheCriticalCombination)
{
    SectionModel m = Square400();
    std::vector<std::string> d;
    GEN_SECTION_DATA_TEXT(m, {4, 0, 1, "100"}, d);
    const std::vector<std::string> expected{"Material Properties",
                                            std::string(30, '-'),
                                            "Concrete            C40",
                                            "Elastic Modulus     21077",
                                            "Yield Stress fc     17.867",
                                            "Strain eps_0        0.00170",
                                            "Strain eps_cu       0.00350",
                                            "",
                                            "Rebar material      STEEL1",
                                            "Elastic Modulus     200000.00",
                                            "Yield Stress fy     460",
                                            "",
                                            "Steel material      STEEL2",
                                            "Elastic Modulus     200000.00",
                                            "Yield Stress fy     460",
                                            "",
                                            "Section Properties",
                                            std::string(30, '-'),
                                            "Conc Sec Points     4",
                                            "Num of Steel Sec    0",
                                            "Number of Rebars    1",
                                            "Section Area(m2)    160000",
                                            "Rebar Area(m2)      491",
                                            "Steel Area(m2)      0",
                                            "Rebar Ratio         0.307",
                                            "Steel Ratio         0.000",
                                            ""};
    EXPECT_EQ(d, expected);

    m.NFORCE = 2;
    m.FORCES.assign(3, TFORCE{});
    m.FORCES[2] = TFORCE{-2000.4, 150.25, -3, "C2", 0.8125};
    m.CRIT_FORCE = 2;
    GEN_SECTION_DATA_TEXT(m, {4, 0, 1, "100"}, d);
    ASSERT_EQ(d.size(), 35u);
    EXPECT_EQ(std::vector<std::string>(d.begin() + 27, d.end()),
              (std::vector<std::string>{"Loading Checking", std::string(30, '-'), "Critical LoadComb   2",
                                        "Axial Force P       -2000", "Moment Myy          150.250",
                                        "Moment Mxx          -3.000", "Load Fraction       0.813", ""}));
    m.CHECK_REV = 3; // a check of an earlier revision of the section
    m.SECTION_REV = 4;
    GEN_SECTION_DATA_TEXT(m, {4, 0, 1, "100"}, d);
    EXPECT_EQ(d.size(), 27u);
    m.SECTION_REV = 3;
    m.CRIT_FORCE = 5; // a check of an earlier, longer list
    GEN_SECTION_DATA_TEXT(m, {4, 0, 1, "100"}, d);
    EXPECT_EQ(d.size(), 27u);
    EXPECT_THROW(GEN_SECTION_DATA_TEXT(m, {17, 0, 0, "100"}, d), InputError);
}

TEST(SectionText, SummaryListsOutlineAndBars)
{
    SectionModel m = Square400();
    std::vector<std::string> d;
    GEN_SECTION_SUMMARY(m, {0, 0, 0, "50"}, d);
    const std::string D(36, '-');
    const std::vector<std::string> expected{D,
                                            "(1). Material Properties",
                                            D,
                                            "  Concrete          C20",
                                            "  Rebar          STEEL1",
                                            "  Steel          STEEL1",
                                            "  MeshSize           50",
                                            D,
                                            D,
                                            "(2). Concrete Section               ",
                                            D,
                                            "   NO           X           Y",
                                            "    0    -200.000    -200.000",
                                            "    1     200.000    -200.000",
                                            "    2     200.000     200.000",
                                            "    3    -200.000     200.000",
                                            D,
                                            D,
                                            "(3). Rebar Information              ",
                                            D,
                                            "   NO           X           Y     dB",
                                            "    1    -150.000    -150.000   25.0",
                                            D};
    EXPECT_EQ(d, expected);

    // A steel shape adds its own block; no bars leave the five heading lines.
    m.NBAR = 0;
    m.NSTEELPOLY = 1;
    m.STEEL_POLYS.resize(2);
    m.STEEL_POLYS[1].NPOINT = 1;
    m.STEEL_POLYS[1].PT = {TPOS{1.5, -2}, TPOS{}};
    GEN_SECTION_SUMMARY(m, {0, 0, 0, "50"}, d);
    const std::vector<std::string> tail{
        D, "(4). Stru Steel Section             ", D, "   NO           X           Y", "    0       1.500      -2.000",
        D};
    ASSERT_EQ(d.size(), 22u + tail.size());
    EXPECT_EQ(d[20], "   NO           X           Y     dB");
    EXPECT_EQ(d[21], D);
    EXPECT_EQ(std::vector<std::string>(d.end() - 6, d.end()), tail);
}
