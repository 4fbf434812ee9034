// Mesh nodes: the documented counts and rules, and the production thinning
// and merging against the plain pairwise loops on many sections.
#include "MeshFixtures.h"
#include "ReferenceMesh.h"
#include "mesh/MeshNodes.h"

#include <gtest/gtest.h>

using namespace korsec;
using namespace korsec::test;

namespace {

void Nodes(SectionModel& m, double h)
{
    m.MESH_STEP = h;
    CALC_POLY_ZONE(m, 1139, 777);
    GenerateMeshNodes(m);
}

int UsedGrid(const SectionModel& m)
{
    int n = 0;
    for (int i = 1; i <= m.NGRID_NODE; ++i)
        n += m.GRID_NODES[static_cast<size_t>(i)].USED ? 1 : 0;
    return n;
}

TEST(MeshNodes, Square400AtMeshSize100)
{
    SectionModel m = Fresh();
    SetConcrete(m, Rect(-200, -200, 200, 200));
    Nodes(m, 100);
    EXPECT_EQ(m.NGRID_NODE, 36);
    EXPECT_DOUBLE_EQ(m.GRID_NODES[2].PY - m.GRID_NODES[1].PY, 80);
    EXPECT_EQ(m.NCONC_LINE_NODE, 12);
    EXPECT_EQ(m.NKEY_NODE, 4);
    EXPECT_EQ(UsedGrid(m), 16);
    EXPECT_EQ(m.NMASS_NODE, 32);
    // Edge order: vertex 0 -> 1 first, the closing edge runs from vertex 0 to 3.
    EXPECT_DOUBLE_EQ(m.CONC_LINE_NODES[1].PX, -100);
    EXPECT_DOUBLE_EQ(m.CONC_LINE_NODES[10].PX, -200);
    EXPECT_DOUBLE_EQ(m.CONC_LINE_NODES[10].PY, -100);
}

TEST(MeshNodes, EdgeSubdivisionRoundsHalfToEven)
{
    struct Case {
        double length; // in mesh sizes
        int nodes;
    };
    for (const Case c : {Case{1.4, 0}, Case{1.5, 1}, Case{2.5, 1}, Case{3.5, 3}, Case{4, 3}}) {
        std::vector<TNODE> nodes(10);
        int count = 0;
        SubdivideEdge({0, 0}, {c.length * 10, 0}, 10, nodes, count);
        EXPECT_EQ(count, c.nodes) << c.length;
        EXPECT_EQ(EdgeParts({0, 0}, {c.length * 10, 0}, 10), c.nodes == 0 ? 1 : c.nodes + 1) << c.length;
    }
}

TEST(MeshNodes, ThinningAndMergingRules)
{
    // A grid node exactly 0.8 h from an outline node is dropped: the 40 x 40
    // square at h = 10 has grid lines every 8, and the steel vertex (16, 24)
    // lies 8 above the grid node (16, 16).
    SectionModel m = Fresh();
    SetConcrete(m, Rect(0, 0, 40, 40));
    AddSteel(m, {{16, 24}, {20, 30}, {12, 30}});
    Nodes(m, 10);
    auto has = [&](double x, double y) {
        for (int i = 1; i <= m.NMASS_NODE; ++i)
            if (m.MASS_NODES[static_cast<size_t>(i)].PX == x && m.MASS_NODES[static_cast<size_t>(i)].PY == y)
                return true;
        return false;
    };
    EXPECT_FALSE(has(16, 16));
    EXPECT_TRUE(has(8, 16));
    EXPECT_TRUE(has(16, 24)); // once, as the key node
    // Outline vertices that coincide with grid nodes, and a steel edge on the
    // concrete edge, give each node once.
    SectionModel c = Fresh();
    SetConcrete(c, Rect(0, 0, 400, 400));
    AddSteel(c, Rect(0, 0, 400, 100));
    Nodes(c, 100);
    for (int i = 1; i <= c.NMASS_NODE; ++i)
        for (int k = i + 1; k <= c.NMASS_NODE; ++k)
            EXPECT_FALSE(SameNode(c.MASS_NODES[static_cast<size_t>(i)], c.MASS_NODES[static_cast<size_t>(k)]));
    // Steel alone: no grid node survives.
    SectionModel s = Fresh();
    AddSteel(s, IShape(200, 400, 10, 16));
    Nodes(s, 20);
    EXPECT_GT(s.NGRID_NODE, 0);
    EXPECT_EQ(UsedGrid(s), 0);
    EXPECT_EQ(s.NMASS_NODE, s.NSTEEL_LINE_NODE + s.NKEY_NODE);
}

TEST(MeshNodes, SameNodesAsPlainLoops)
{
    for (auto& [name, section] : Sections())
        for (double h : {100.0, 37.5, 20.0}) {
            SectionModel fast = section, plain = section;
            Nodes(fast, h);
            ref::GenerateNodes(plain, h);
            ASSERT_EQ(fast.NMASS_NODE, plain.NMASS_NODE) << name << " h " << h;
            for (int i = 1; i <= fast.NMASS_NODE; ++i) {
                ASSERT_EQ(fast.MASS_NODES[static_cast<size_t>(i)].PX, plain.MASS_NODES[static_cast<size_t>(i)].PX) << name;
                ASSERT_EQ(fast.MASS_NODES[static_cast<size_t>(i)].PY, plain.MASS_NODES[static_cast<size_t>(i)].PY) << name;
            }
            for (int i = 1; i <= fast.NGRID_NODE; ++i)
                ASSERT_EQ(fast.GRID_NODES[static_cast<size_t>(i)].USED, plain.GRID_NODES[static_cast<size_t>(i)].USED);
        }
}

} // namespace
