#include "model/Materials.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <gtest/gtest.h>

using namespace korsec;

TEST(Materials, StartUpLibraryMatchesTheGradeTable)
{
    SectionModel m;
    StartUp(m);
    ASSERT_EQ(m.NCONCMAT, 17);
    ASSERT_EQ(m.NSTEELMAT, 5);
    ASSERT_EQ(m.CONC_MATS.size(), 18u);
    ASSERT_EQ(m.STEEL_MATS.size(), 6u);
    // name, EC, FC, EPS_0, EPS_CU to five decimals
    const char* table[17][5] = {
        {"C20", "15844.13366", "8.93333", "0.00113", "0.00350"},  {"C25", "17335.39085", "11.16667", "0.00129", "0.00350"},
        {"C30", "18683.59040", "13.40000", "0.00143", "0.00350"}, {"C35", "19923.38785", "15.63333", "0.00157", "0.00350"},
        {"C40", "21077.36317", "17.86667", "0.00170", "0.00350"}, {"C45", "22161.20049", "20.10000", "0.00181", "0.00350"},
        {"C50", "23186.31931", "22.33333", "0.00193", "0.00350"}, {"C55", "24161.34045", "24.56667", "0.00203", "0.00350"},
        {"C60", "25092.96141", "26.80000", "0.00214", "0.00350"}, {"C65", "25986.50837", "29.03333", "0.00223", "0.00337"},
        {"C70", "26846.29977", "31.26667", "0.00233", "0.00331"}, {"C75", "27675.89463", "33.50000", "0.00242", "0.00327"},
        {"C80", "28478.26732", "35.73333", "0.00251", "0.00323"}, {"C85", "29255.93378", "37.96667", "0.00260", "0.00320"},
        {"C90", "30011.04476", "40.20000", "0.00268", "0.00317"}, {"C95", "30745.45593", "42.43333", "0.00276", "0.00315"},
        {"C100", "31460.78170", "44.66667", "0.00284", "0.00312"},
    };
    for (int i = 1; i <= 17; ++i) {
        const TMAT& c = m.CONC_MATS[static_cast<size_t>(i)];
        const auto& row = table[i - 1];
        EXPECT_EQ(c.NAME, row[0]);
        EXPECT_EQ(c.FCU, 5.0 * i + 15);
        EXPECT_EQ(FormatF(c.EC, 5), row[1]) << row[0];
        EXPECT_EQ(FormatF(c.FC, 5), row[2]) << row[0];
        EXPECT_EQ(FormatF(c.EPS_0, 5), row[3]) << row[0];
        EXPECT_EQ(FormatF(c.EPS_CU, 5), row[4]) << row[0];
        EXPECT_EQ(c.FY1 + c.FY + c.ES, 0.0);
    }
    EXPECT_EQ(m.CONC_MATS[9].EPS_CU, 0.0035); // C60: the test is strictly above 60
    EXPECT_NEAR(m.CONC_MATS[10].EPS_CU, 0.0033658359213500126, 1e-15);
    for (int i = 1; i <= 5; ++i) {
        const TMAT& s = m.STEEL_MATS[static_cast<size_t>(i)];
        EXPECT_EQ(s.NAME, "STEEL" + std::to_string(i));
        EXPECT_EQ(s.ES, 200000.0);
        EXPECT_EQ(s.FY, 460.0);
        EXPECT_EQ(s.FY1, 400.2);
        EXPECT_EQ(s.FCU + s.EC + s.FC + s.EPS_0 + s.EPS_CU, 0.0);
    }
}

TEST(Materials, StartUpState)
{
    SectionModel m;
    StartUp(m);
    EXPECT_EQ(m.MESH_SIZE, 100.0);
    EXPECT_EQ(m.PM_NSTEP, 30);
    EXPECT_EQ(m.MM_NSTEP, 24);
    EXPECT_EQ(m.CRIT_FORCE, 0);
    EXPECT_EQ(m.NFORCE, 0);
    EXPECT_EQ(m.FORCES.size(), 1u);
    EXPECT_EQ(m.ACAD_PROGID, "autocad.application.20");
    ASSERT_EQ(m.DISPLAY_FLAGS.size(), 7u);
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(m.DISPLAY_FLAGS[static_cast<size_t>(i)]);
    EXPECT_EQ(m.VIEW_SCALE, 0.0);
    EXPECT_EQ(m.NCONC_POINT + m.NBAR + m.NSTEELPOLY + m.NFIB, 0);
}

TEST(MaterialDialog, ShowsTheGradeOfEachType)
{
    SectionModel m;
    StartUp(m);
    MaterialDialog d;
    material_dialog::FormShow(d, m);
    ASSERT_EQ(d.gradeItems.size(), 17u);
    EXPECT_EQ(d.gradeItems.front(), "C20");
    EXPECT_EQ(d.gradeIndex, 0);
    EXPECT_EQ(d.edit1, "C20");
    EXPECT_EQ(d.edit2, "15844.13");
    EXPECT_EQ(d.edit3, "8.93");
    EXPECT_EQ(d.edit4, "0.00113");
    EXPECT_EQ(d.edit5, "0.00350");
    EXPECT_EQ(d.label3, "Yield Stress Fc(MPa)");
    EXPECT_TRUE(d.strainVisible);
    EXPECT_TRUE(d.concretePicture && !d.steelPicture);

    d.typeIndex = 1;
    material_dialog::ComboBox1Change(d, m);
    ASSERT_EQ(d.gradeItems.size(), 5u);
    EXPECT_EQ(d.edit1, "STEEL1");
    EXPECT_EQ(d.edit2, "200000.00");
    EXPECT_EQ(d.edit3, "460.00");
    EXPECT_EQ(d.label3, "Yield Stress Fy(MPa)");
    EXPECT_FALSE(d.strainVisible);
    EXPECT_TRUE(d.steelPicture && !d.concretePicture);
}

TEST(MaterialDialog, ModifySteelDerivesTheDesignStrength)
{
    SectionModel m;
    StartUp(m);
    MaterialDialog d;
    d.typeIndex = 1;
    material_dialog::ComboBox1Change(d, m);
    d.gradeIndex = 2;
    material_dialog::ComboBox2Change(d, m);
    d.edit2 = "210000";
    d.edit3 = "500";
    material_dialog::Button1Click(d, m);
    EXPECT_EQ(m.STEEL_MATS[3].ES, 210000.0);
    EXPECT_EQ(m.STEEL_MATS[3].FY, 500.0);
    EXPECT_NEAR(m.STEEL_MATS[3].FY1, 434.78260869565217, 1e-9);
    EXPECT_EQ(m.STEEL_MATS[2].FY1, 400.2); // other grades untouched
}

TEST(MaterialDialog, ModifyStopsAtTheFirstBadFieldKeepingEarlierOnes)
{
    SectionModel m;
    StartUp(m);
    const TMAT before = m.CONC_MATS[4];
    MaterialDialog d;
    material_dialog::FormShow(d, m);
    d.gradeIndex = 3;
    material_dialog::ComboBox2Change(d, m);
    d.edit2 = "20000";
    d.edit3 = "18";
    d.edit4 = "two";
    d.edit5 = "0.004";
    try {
        material_dialog::Button1Click(d, m);
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.message(), "'two' is not a valid floating point value");
    }
    const TMAT& g = m.CONC_MATS[4];
    EXPECT_EQ(g.EC, 20000.0);
    EXPECT_EQ(g.FC, 18.0);
    EXPECT_EQ(g.EPS_0, before.EPS_0);
    EXPECT_EQ(g.EPS_CU, before.EPS_CU);
    EXPECT_EQ(g.FCU, before.FCU);
    EXPECT_EQ(g.NAME, "C35");
}

TEST(MaterialDialog, ListsNoMoreGradesThanTheModelHas)
{
    SectionModel m;
    StartUp(m);
    m.NCONCMAT = 2;
    m.CONC_MATS.resize(3);
    MaterialDialog d;
    material_dialog::FormShow(d, m);
    EXPECT_EQ(d.gradeItems.size(), 2u);
    m.NSTEELMAT = 0;
    d.typeIndex = 1;
    material_dialog::ComboBox1Change(d, m);
    EXPECT_TRUE(d.gradeItems.empty());
    EXPECT_EQ(d.gradeIndex, -1);
    material_dialog::Button1Click(d, m); // nothing selected: nothing happens
}
