// Meshing a section end to end: the documented results, what is refused,
// and the whole mesh against the plain reference.
#include "MeshFixtures.h"
#include "ReferenceMesh.h"
#include "mesh/Fibers.h"
#include "mesh/MeshSection.h"
#include "model/Geometry.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <gtest/gtest.h>

#include <random>

using namespace korsec;
using namespace korsec::test;

namespace {

// The message with which meshing refuses m, or "" when it meshes.
std::string Refusal(SectionModel& m, const MeshSettings& settings = {})
{
    // Warnings collected here are dropped; what counts is whether an InputError is thrown and with
    // which words.
    RecordingNotifier n;
    try {
        MeshSection(m, settings, n);
    } catch (const InputError& e) {
        return e.what();
    }
    return "";
}

// Also expects that meshing reports nothing, so it does not suit a section that draws a warning,
// such as one with a bar outside the concrete.
void Mesh(SectionModel& m, const std::string& size = "100", int conc = 0, int rebar = 0, int steel = 0)
{
    RecordingNotifier n;
    MeshSection(m, MeshSettings{size, conc, rebar, steel}, n);
    EXPECT_TRUE(n.messages.empty());
}

// Bars on a 3 by 3 grid without its centre, which leaves eight. They are added column by column
// from the left, so the last is at (150, 150) and the next bar a test adds is number 9.
SectionModel SquareWithBars()
{
    SectionModel m = Fresh();
    SetConcrete(m, Rect(-200, -200, 200, 200));
    for (double x : {-150.0, 0.0, 150.0})
        for (double y : {-150.0, 0.0, 150.0})
            if (x != 0 || y != 0)
                AddBar(m, x, y, 25);
    return m;
}

TEST(MeshSection, Square400WithEightBars)
{
    SectionModel m = SquareWithBars();
    // The items count from 0 and the materials from 1: concrete item 4 gives MAT 5 and rebar item
    // 1 gives MAT 2 below.
    Mesh(m, "100", 4, 1);
    EXPECT_EQ(m.NMASS_NODE, 32);
    // Each triangle of this convex section becomes a fiber, and the eight bars follow, which is
    // why the last fiber is read as a bar further down.
    EXPECT_EQ(m.NFIB, m.NSHELL + 8);
    const SectionPropertyTexts t = AreaRatioTexts(m);
    EXPECT_EQ(t.sectionArea, "160000");
    EXPECT_EQ(t.rebarArea, "3925");
    // 3925 / 160000 is 0.02453, shown as 2.45 percent.
    EXPECT_EQ(t.rebarRatio, "2.45");
    EXPECT_EQ(t.steelArea, "0");
    const TFIB& c = m.FIBS[1];
    EXPECT_EQ(c.TY, FIB_CONCRETE);
    EXPECT_EQ(c.SHAPE, 3);
    EXPECT_EQ(c.MAT, 5);
    EXPECT_EQ(c.E, m.CONC_MATS[5].EC);
    EXPECT_EQ(c.FC, m.CONC_MATS[5].FC);
    EXPECT_EQ(c.EPS_0, m.CONC_MATS[5].EPS_0);
    EXPECT_DOUBLE_EQ(c.X, (c.POS[1].X + c.POS[2].X + c.POS[3].X) / 3);
    const TFIB& b = m.FIBS[static_cast<size_t>(m.NFIB)];
    EXPECT_EQ(b.TY, FIB_REBAR);
    EXPECT_EQ(b.SHAPE, 2);
    EXPECT_EQ(b.MAT, 2);
    EXPECT_EQ(b.E, 205000);
    EXPECT_EQ(b.FY1, m.STEEL_MATS[2].FY1);
    // The bar area takes 3.14 for pi: 490.625, where M_PI would give about 490.87 and fail here.
    EXPECT_DOUBLE_EQ(b.AREA, 3.14 * 625 / 4);
    EXPECT_EQ(b.X, 150);
    // One corner fiber for each outline vertex, in outline order, so the third is the upper right
    // corner.
    EXPECT_EQ(m.NCFIB, 4);
    EXPECT_EQ(m.CFIBS[3].X, 200);
}

// The outline's centre is (1200, 2300). Corner (1000, 2000) therefore becomes (-200, -300) and the
// bar at (1100, 2100) becomes (-100, -200).
TEST(MeshSection, FibersAreInTheSectionFrame)
{
    SectionModel m = Fresh();
    SetConcrete(m, Rect(1000, 2000, 1400, 2600));
    AddBar(m, 1100, 2100, 20);
    Mesh(m);
    EXPECT_DOUBLE_EQ(m.CFIBS[1].X, -200);
    EXPECT_DOUBLE_EQ(m.CFIBS[1].Y, -300);
    EXPECT_DOUBLE_EQ(m.FIBS[static_cast<size_t>(m.NFIB)].X, -100);
    EXPECT_DOUBLE_EQ(m.FIBS[static_cast<size_t>(m.NFIB)].Y, -200);
}

// The triangulation also covers the notch of the L. Those triangles stay in the shell list with
// USED false and give no fiber, so shells and fibers cannot be paired by index here.
TEST(MeshSection, LShapeDropsTheCornerTriangles)
{
    SectionModel m = Fresh();
    SetConcrete(m, LShape());
    Mesh(m);
    int unused = 0;
    for (int i = 1; i <= m.NSHELL; ++i)
        unused += m.SHELLS[static_cast<size_t>(i)].USED ? 0 : 1;
    EXPECT_GT(unused, 0);
    EXPECT_EQ(m.NFIB, m.NSHELL - unused);
    // The area 120000 + 60000 = 180000 comes out right just when the notch is left out.
    EXPECT_NEAR(m.CONC_AREA, 600 * 200 + 200 * 300, 1e-6);
}

// The cross has the area 2 * 600 * 40 - 40 * 40 = 46400, and the concrete is what remains of
// 640000, so an overlap counted twice would show in the sums.
TEST(MeshSection, CompositeSectionGivesSteelFibers)
{
    SectionModel m = Fresh();
    SetConcrete(m, Rect(-400, -400, 400, 400));
    AddSteel(m, Cross(300, 40));
    Mesh(m, "50", 2, 0, 3);
    int steel = 0;
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIBS[static_cast<size_t>(i)];
        if (f.TY == FIB_STEEL) {
            ++steel;
            EXPECT_EQ(f.MAT, 4);
            EXPECT_EQ(f.E, 205000);
        }
    }
    EXPECT_GT(steel, 0);
    EXPECT_NEAR(m.STEEL_AREA, 2 * 600 * 40 - 40 * 40, 1e-6);
    EXPECT_NEAR(m.CONC_AREA, 800 * 800 - m.STEEL_AREA, 1e-6);
    // Corner fibers come from both outlines: four concrete vertices and the twelve of the cross.
    EXPECT_EQ(m.NCFIB, 4 + 12);
}

TEST(MeshSection, SteelOnlyAndBarsOnly)
{
    SectionModel s = Fresh();
    AddSteel(s, IShape(200, 400, 10, 16));
    Mesh(s, "20");
    // Two flanges of 200 x 16 and a web of 368 x 10, the height left between them, make 10080.
    EXPECT_NEAR(s.STEEL_AREA, 2 * 200 * 16 + 368 * 10, 1e-6);
    EXPECT_EQ(s.CONC_AREA, 0);
    // Without concrete there is no area to relate the steel to, and the ratio is 0, not a division
    // by zero.
    EXPECT_EQ(s.STEEL_RATIO, 0);

    SectionModel b = Fresh();
    AddBar(b, 0, 0, 20);
    AddBar(b, 100, 0, 20);
    Mesh(b);
    EXPECT_EQ(b.NSHELL, 0);
    EXPECT_EQ(b.NFIB, 2);
    // With no outline there is no centre to shift by, so the bars keep the coordinates they were
    // given.
    EXPECT_DOUBLE_EQ(b.FIBS[2].X, 100);
}

// Each case starts from a good mesh and is then refused. The fibers must be gone afterwards, but
// the grid count must be the old one, which shows that the refusal came before any nodes were
// generated.
TEST(MeshSection, RefusedInputs)
{
    struct Case {
        const char* name;
        Outline concrete;
        std::string size;
        int concreteItem;
    };
    const Outline square = Rect(-200, -200, 200, 200);
    const Case cases[] = {
        {"zero size", square, "0", 0},
        {"negative size", square, "-5", 0},
        {"two points", {{0, 0}, {100, 0}}, "100", 0},
        {"zero height", {{0, 0}, {100, 0}, {200, 0}}, "100", 0},
        {"too fine", square, "0.1", 0},
        {"no such grade", square, "100", 17},
        {"no grade selected", square, "100", -1},
    };
    for (const Case& c : cases) {
        SectionModel m = SquareWithBars();
        Mesh(m);
        const int grid = m.NGRID_NODE;
        SetConcrete(m, c.concrete);
        RecordingNotifier n;
        EXPECT_THROW(MeshSection(m, MeshSettings{c.size, c.concreteItem, 0, 0}, n), InputError) << c.name;
        EXPECT_EQ(m.NFIB, 0) << c.name;
        EXPECT_EQ(m.NGRID_NODE, grid) << c.name; // no node list was rebuilt
    }
}

TEST(MeshSection, OutlinesThatDoNotGoOnceAroundAreRefused)
{
    const Outline square = Rect(-200, -200, 200, 200);
    // Twice repeats the square in the same direction, so it encloses its area two times. Back
    // returns along the same points in reverse, so the two passes cancel and the net area is zero.
    Outline twice = square, back = square;
    twice.insert(twice.end(), square.begin(), square.end());
    back.insert(back.end(), square.rbegin(), square.rend());
    const struct {
        const char* name;
        Outline outline;
        std::string message;
    } cases[] = {
        {"bow tie",
         {{-200, -200}, {200, 200}, {200, -200}, {-200, 200}},
         "The concrete outline crosses itself: its edge from point 0 to point 1 crosses its edge from point 2 to "
         "point 3. An outline must go once around the section without crossing."},
        {"there and back", back,
         "The concrete outline encloses no area: it runs back along itself. An outline must go once around the "
         "section."},
        {"twice around", twice,
         "The concrete outline goes around part of the section twice or the other way, beside its edge from point 0 "
         "to point 1. An outline must go once around the section."},
    };
    for (const auto& c : cases) {
        SectionModel m = Fresh();
        SetConcrete(m, c.outline);
        // Compares the whole message, point numbers included; these count from 0, while steel
        // outlines and bars count from 1.
        EXPECT_EQ(Refusal(m), c.message) << c.name;
        EXPECT_EQ(m.NFIB, 0) << c.name;
    }
    // The same test on a steel outline names it; slit outlines (a ring) pass.
    SectionModel s = Fresh();
    // The ring walks its seam both ways and must pass. Being first, it also makes the crossing
    // outline number 2 in the message.
    AddSteel(s, Ring(300, 20, 24));
    AddSteel(s, {{-200, -200}, {200, 200}, {200, -200}, {-200, 200}});
    RecordingNotifier n;
    try {
        MeshSection(s, MeshSettings{}, n);
        ADD_FAILURE() << "a crossing steel outline was meshed";
    } catch (const InputError& e) {
        // A result of 0 from rfind with start 0 means that the text begins with this prefix.
        EXPECT_EQ(std::string(e.what()).rfind("The steel outline 2 crosses itself", 0), 0u) << e.what();
    }
}

// Such bars are not refused: all 8 + 2 become fibers, and one message gives their number and names
// the first. It is worded differently for a single bar.
TEST(MeshSection, BarsOutsideTheConcreteAreMeshedWithAWarning)
{
    SectionModel m = SquareWithBars();
    AddBar(m, 250, 0, 25);
    AddBar(m, 0, -300, 25);
    RecordingNotifier n;
    MeshSection(m, MeshSettings{}, n);
    int bars = 0;
    for (int i = 1; i <= m.NFIB; ++i)
        bars += m.FIBS[static_cast<size_t>(i)].TY == FIB_REBAR ? 1 : 0;
    EXPECT_EQ(bars, 10);
    EXPECT_EQ(n.messages, std::vector<std::string>{"2 bars lie outside the concrete outline, the first is bar 9 at "
                                                   "(250.0, 0.0); they are analysed where they are."});
    SectionModel one = SquareWithBars();
    // A bar centre exactly on the face counts as in the concrete. The next bar, 1 mm beyond the
    // left face, is the one reported, with its own number 10.
    AddBar(one, 0, 200, 25); // on the face: not outside
    AddBar(one, -201, 0, 16);
    RecordingNotifier n1;
    MeshSection(one, MeshSettings{}, n1);
    EXPECT_EQ(n1.messages, std::vector<std::string>{"The bar 10 at (-201.0, 0.0) lies outside the concrete outline; "
                                                    "it is analysed where it is."});
}

// The messages give a remedy that depends on the cause. Size 0.1 on a 400 mm square means about
// 4000 steps each way, some 16 million nodes; at 0.41 it is about 976 each way, below the million.
// With too many vertices, or an extent no double can hold, no size helps and none is offered.
TEST(MeshSection, AMeshTooLargeNamesWhatMakesItSo)
{
    struct Case {
        const char* name;
        Outline concrete;
        std::string size;
        std::string message;
    };
    const Case cases[] = {
        {"fine size", Rect(-200, -200, 200, 200), "0.1",
         "Mesh size 0.1 is too fine for this section, which spans 400 mm by 400 mm: it would need more than 1000000 "
         "mesh nodes, the most that can be meshed. Choose a mesh size of at least 0.41, or check the outline "
         "coordinates."},
        {"far point", {{-200, -200}, {1e20, -200}, {200, 200}, {-200, 200}}, "100",
         "Mesh size 100 is too fine for this section, which spans 1e+20 mm by 400 mm: it would need more than 1000000 "
         "mesh nodes, the most that can be meshed. Choose a mesh size of at least 5.1e+14, or check the outline "
         "coordinates."},
        {"many vertices", Circle(0, 0, 1000, 600000), "100",
         "The section outlines have 600000 vertices, too many to mesh: with their edges they need more than the "
         "1000000 mesh nodes that can be meshed, whatever the mesh size. Use outlines with fewer vertices."},
        {"beyond any size", {{-1.7e308, 0}, {1.7e308, 0}, {0, 100}}, "100",
         "The section outlines span more than can be meshed (x from -1.7e+308 to 1.7e+308 mm, y from 0 to 100 mm). "
         "Check the outline coordinates."},
    };
    for (const Case& c : cases) {
        SectionModel m = Fresh();
        SetConcrete(m, c.concrete);
        EXPECT_EQ(Refusal(m, MeshSettings{c.size, 0, 0, 0}), c.message) << c.name;
        // A command that takes a mesh size without meshing (the XTRACT
        // export) refuses it with the same words; the refused meshing has
        // left the outlines' extent in the model.
        try {
            CheckedMeshSize(m, c.size);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const InputError& e) {
            EXPECT_EQ(e.what(), c.message) << c.name;
        }
    }
    SectionModel square = Fresh();
    SetConcrete(square, Rect(-200, -200, 200, 200));
    // Nothing has been meshed here, so the extent that the size is checked against has to be
    // computed first.
    CALC_POLY_ZONE(square, WindowSize{}.width, WindowSize{}.height);
    // The size that the message above suggests for this square must itself be accepted.
    EXPECT_EQ(CheckedMeshSize(square, "0.41"), 0.41);
    EXPECT_THROW(CheckedMeshSize(square, "0"), InputError);
    // The text holds two letters O, not zeros, so it fails as a number before any range is
    // checked.
    EXPECT_THROW(CheckedMeshSize(square, "1OO"), ConversionError);
}

// The earlier mesh is dropped even though the size cannot be read, while MESH_SIZE keeps the last
// size that was: 100.
TEST(MeshSection, MeshSizeThatIsNotANumber)
{
    SectionModel m = SquareWithBars();
    Mesh(m);
    RecordingNotifier n;
    try {
        MeshSection(m, MeshSettings{"1OO", 0, 0, 0}, n);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.message(), "'1OO' is not a valid floating point value");
    }
    EXPECT_EQ(m.NFIB, 0);
    EXPECT_EQ(m.NSHELL, 0);
    EXPECT_EQ(m.MESH_SIZE, 100);
}

// Fills the node list directly, without the merging that would remove equal nodes. 200 points
// drawn from 17 x 17 positions give many triangles with three corners at one height, and these
// must end in a single message with a count, not one message each.
TEST(MeshSection, CoincidentCornersAreReportedOnce)
{
    SectionModel m = Fresh();
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> small(-8, 8);
    // Entry 0 is a placeholder, as nodes are numbered from 1.
    m.MASS_NODES.assign(1, TNODE{});
    for (int i = 0; i < 200; ++i)
        m.MASS_NODES.push_back({static_cast<double>(small(rng)), static_cast<double>(small(rng)), true});
    m.NMASS_NODE = 200;
    RecordingNotifier n;
    GEN_MESH_TRIANGLE(m, n);
    ASSERT_EQ(n.messages.size(), 1u);
    EXPECT_EQ(n.messages[0].rfind("INCIRCUM - F - Points are coincident !!", 0), 0u);
    EXPECT_NE(n.messages[0].find(" times)"), std::string::npos);
}

// Triangles are compared in order and by exact corner coordinates. A change to the sorting, to the
// order in which triangles are removed or to the circle arithmetic can fail this even when the new
// mesh is just as good.
TEST(MeshSection, SameMeshAsPlainReference)
{
    for (auto& [name, section] : Sections())
        for (double h : {100.0, 25.0}) {
            SectionModel fast = section, plain = section;
            RecordingNotifier n;
            MeshSection(fast, MeshSettings{FormatF(h, 1), 0, 0, 0}, n);
            ref::GenerateNodes(plain, h);
            // The filler at index 0 keeps the point numbers equal to the node numbers.
            std::vector<dVertex> pts{dVertex{}};
            for (int i = 1; i <= plain.NMASS_NODE; ++i)
                pts.push_back({plain.MASS_NODES[static_cast<size_t>(i)].PX, plain.MASS_NODES[static_cast<size_t>(i)].PY});
            const ref::Triangulation t = ref::Triangulate(pts, plain.NMASS_NODE);
            ASSERT_EQ(fast.NMASS_NODE, plain.NMASS_NODE) << name;
            ASSERT_EQ(fast.NSHELL, t.HowMany) << name << " h " << h;
            for (int i = 1; i <= t.HowMany; ++i) {
                const TSHELL& s = fast.SHELLS[static_cast<size_t>(i)];
                const dTriangle& r = t.Triangle[static_cast<size_t>(i)];
                ASSERT_TRUE(s.AX == t.Vertex[static_cast<size_t>(r.vv0)].x && s.AY == t.Vertex[static_cast<size_t>(r.vv0)].y &&
                            s.BX == t.Vertex[static_cast<size_t>(r.vv1)].x && s.BY == t.Vertex[static_cast<size_t>(r.vv1)].y &&
                            s.CX == t.Vertex[static_cast<size_t>(r.vv2)].x && s.CY == t.Vertex[static_cast<size_t>(r.vv2)].y)
                    << name << " h " << h << " shell " << i;
            }
            // A message is expected exactly when the reference met three corners at one height.
            EXPECT_EQ(n.messages.empty(), t.CoincidentCount == 0) << name;
        }
}

} // namespace
