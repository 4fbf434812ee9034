#include "model/SectionFile.h"
#include "model/SectionModel.h"
#include "support/Paths.h"

#include <gtest/gtest.h>

using namespace korsec;

namespace {

SectionModel MeshedLookingModel()
{
    SectionModel m;
    StartUp(m);
    OpenSection(m, test::SourcePath("examples/square400.sec"));
    m.NSTEELPOLY = 1;
    m.STEEL_POLYS.resize(2);
    m.NFIB = 2;
    m.FIBS.resize(3);
    m.NCFIB = 1;
    m.CFIBS.resize(2);
    m.NSHELL = 1;
    m.SHELLS.resize(2);
    m.NGRID_NODE = 5;
    m.GRID_NODES.resize(6);
    m.NMASS_NODE = 5;
    m.MASS_NODES.resize(6);
    AddSelectedBar(m, 1);
    m.CONC_AREA = 160000;
    return m;
}

} // namespace

TEST(SectionModel, ClearModelEmptiesTheSectionOnly)
{
    SectionModel m = MeshedLookingModel();
    m.NFORCE = 1;
    m.FORCES.resize(2);
    m.MESH_SIZE = 50;
    const double cx = m.CONC_CX, zone = m.ZONE_XMAX;
    CLEAR_MODEL(m);
    EXPECT_EQ(m.NFIB + m.NCFIB + m.NSHELL + m.NSEL_BAR + m.NBAR + m.NCONC_POINT + m.NREBAR_POINT + m.NSTEELPOLY +
                  m.NGRID_NODE + m.NCONC_LINE_NODE + m.NSTEEL_LINE_NODE + m.NKEY_NODE + m.NMASS_NODE,
              0);
    EXPECT_EQ(m.VIEW_SCALE, 1.0);
    EXPECT_EQ(m.NCONCMAT, 17);
    EXPECT_EQ(m.NFORCE, 1);
    EXPECT_EQ(m.MESH_SIZE, 50.0);
    EXPECT_EQ(m.CONC_CX, cx);
    EXPECT_EQ(m.ZONE_XMAX, zone);
    EXPECT_EQ(m.CONC_POLY.size(), 1u); // storage given back, slot 0 kept
    EXPECT_EQ(m.SEL_BARS.size(), 10001u);
}

TEST(SectionModel, ClearMeshKeepsNodesOutlinesAndProperties)
{
    SectionModel m = MeshedLookingModel();
    CLEAR_MESH(m);
    EXPECT_EQ(m.NFIB + m.NCFIB + m.NSHELL + m.NSEL_BAR, 0);
    EXPECT_EQ(m.NGRID_NODE, 5);
    EXPECT_EQ(m.NCONC_POINT, 4);
    EXPECT_EQ(m.CONC_AREA, 160000.0);
}

TEST(SectionModel, DeleteSteelSectionKeepsConcreteAndBars)
{
    SectionModel m = MeshedLookingModel();
    DeleteSteelSectionReset(m);
    EXPECT_EQ(m.NSTEELPOLY + m.NFIB + m.NCFIB + m.NSHELL + m.NSEL_BAR + m.NGRID_NODE + m.NMASS_NODE, 0);
    EXPECT_EQ(m.NCONC_POINT, 4);
    EXPECT_EQ(m.NBAR, 1);
}

TEST(SectionModel, SelectionHoldsAtMostTenThousandBars)
{
    SectionModel m;
    for (int i = 1; i <= SEL_BARS_CAPACITY; ++i)
        ASSERT_TRUE(AddSelectedBar(m, i));
    EXPECT_FALSE(AddSelectedBar(m, 10001));
    EXPECT_EQ(m.NSEL_BAR, 10000);
    EXPECT_EQ(m.SEL_BARS[10000], 10000);
}
