#include "builders/TypicalSection.h"
#include "BuilderTestSupport.h"
#include "model/Materials.h"
#include "util/Errors.h"

#include <cmath>

using namespace korsec;
using namespace korsec::test;

namespace {

struct Typical : ::testing::Test {
    SectionModel m;
    TypicalSectionBuilder b;
    void SetUp() override { StartUp(m); }
    void Choose(int k)
    {
        b.controls.ComboBox1 = k;
        b.ComboBox1Change();
    }
    void Gen(int k)
    {
        Choose(k);
        b.Button1Click(m);
    }
    TBAR Bar(int i) const { return m.BARS[static_cast<size_t>(i)]; }
};

} // namespace

TEST_F(Typical, ShapeChangeResetsDimensionsAndNumbersButKeepsTheRest)
{
    Choose(0);
    b.controls.KEdit[1] = "555";
    for (int e : {3, 4, 5, 6, 8, 12, 14})
        b.controls.Edit[static_cast<size_t>(e)] = "7";
    Choose(3);
    EXPECT_EQ(b.controls.KLabel[4], "Web thickness(t)");
    EXPECT_EQ(b.controls.KEdit[1], "1000");
    EXPECT_EQ(b.controls.KEdit[5], "0");
    EXPECT_FALSE(b.controls.KEditVisible[5]);
    EXPECT_FALSE(b.controls.ReinforcementVisible);
    Choose(2);
    EXPECT_EQ(b.controls.KLabel[1], "Section Dia D(mm)");
    EXPECT_EQ(b.controls.KLabel[2], "");
    EXPECT_FALSE(b.controls.KEditVisible[2]);
    EXPECT_EQ(b.controls.KEdit[2], "1000"); // the circle's hidden second dimension
    EXPECT_EQ(b.controls.Label5, "Main Rebar");
    EXPECT_EQ(b.controls.Label6, "");
    EXPECT_EQ(b.controls.Edit[5], "12");
    EXPECT_EQ(b.controls.Edit[8], "2");
    EXPECT_FALSE(b.controls.EditVisible[7]);
    EXPECT_TRUE(b.controls.EditVisible[10]);
    for (int e : {3, 4, 6, 12, 14}) // rows, diameters, spacer, cover, typical diameter
        EXPECT_EQ(b.controls.Edit[static_cast<size_t>(e)], "7") << "Edit" << e;
    Choose(1);
    EXPECT_EQ(b.controls.Label7, "Side Rebar");
    EXPECT_TRUE(b.controls.EditVisible[7]);
    EXPECT_EQ(b.controls.KEdit[2], "1000");
}

TEST_F(Typical, ReopeningRestoresTheDefaultsAndShowsTheShapesPanel)
{
    Choose(14);
    b.controls.KEdit[2] = "1";
    b.FormShow();
    EXPECT_EQ(b.controls.KEdit[2], "1400");
    EXPECT_EQ(b.controls.Image1Source.left, 3119); // 222.866 * 14 - 1, rounded
    EXPECT_EQ(b.controls.Image1Source.right, 3342);
    EXPECT_EQ(b.controls.Image1Source.bottom, 172);
    Choose(0);
    EXPECT_EQ(b.controls.Image1Source.left, -1);
    EXPECT_EQ(b.controls.Image1Source.right, 222);
}

TEST_F(Typical, ColumnBarsFaceByFaceThenBundledCorners)
{
    Choose(0);                // B 800, H 1000, d1 35, s 25
    b.controls.Edit[4] = "2"; // two rows of x bars
    b.controls.Edit[5] = "1";
    b.controls.Edit[8] = "1";
    b.controls.Edit[10] = "4"; // bundles of four
    b.Button1Click(m);
    ASSERT_EQ(m.NBAR, 2 * 2 * 1 + 2 * 1 * 1 + 4);
    ExpectBar(Bar(1), 0, 465, 25);
    ExpectBar(Bar(2), 0, -465, 25);
    ExpectBar(Bar(3), 0, 440, 25); // second row s further inside
    ExpectBar(Bar(4), 0, -440, 25);
    ExpectBar(Bar(5), -365, 0, 25);
    ExpectBar(Bar(6), 365, 0, 25);
    ExpectBar(Bar(7), -365, -465, 50); // √4 · 25
    ExpectBar(Bar(8), 365, -465, 50);
    ExpectBar(Bar(9), 365, 465, 50);
    ExpectBar(Bar(10), -365, 465, 50);
    EXPECT_EQ(m.NCONC_POINT, 8);
    ExpectPoint(m.CONC_POLY[1], -400, 0);
    EXPECT_EQ(m.NREBAR_POINT, 8);
    ExpectPoint(m.REBAR_POLY[3], 365, 0);
    EXPECT_EQ(m.ZONE_XMAX, 400);
    EXPECT_EQ(m.ZONE_YMIN, -500);
}

TEST_F(Typical, ColumnWithoutFaceBarsKeepsFourCorners)
{
    Choose(0);
    b.controls.Edit[5] = "0";
    b.controls.Edit[8] = "0";
    b.Button1Click(m);
    ASSERT_EQ(m.NBAR, 4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Bar(i).DB, 25.0);
    // Bundles of no bar would be bars of no diameter, which a section file
    // cannot hold.
    b.controls.Edit[10] = "0";
    EXPECT_THROW(b.Button1Click(m), InputError);
}

TEST_F(Typical, BeamRowsRunCornerToCornerAndOneBarSitsMidRow)
{
    Choose(1);                // Nt = Nb = 2, Ns = 1
    b.controls.Edit[7] = "2"; // two bottom rows
    b.Button1Click(m);
    ASSERT_EQ(m.NBAR, 2 + 2 * 2 + 2);
    ExpectBar(Bar(1), -365, -465, 25); // first group at the -y face
    ExpectBar(Bar(2), 365, -465, 25);
    ExpectBar(Bar(3), -365, 465, 25);
    ExpectBar(Bar(5), -365, 440, 25);
    ExpectBar(Bar(7), -365, 0, 25); // side bars, one per side
    ExpectBar(Bar(8), 365, 0, 25);

    Choose(1);
    b.controls.Edit[5] = "1"; // a layer of one bar has no spacing
    b.controls.Edit[7] = "1"; // rows keep what was typed: back to one
    b.controls.Edit[10] = "0";
    b.Button1Click(m);
    ASSERT_EQ(m.NBAR, 3);
    ExpectBar(Bar(1), 0, -465, 25);
    for (int i = 1; i <= m.NBAR; ++i)
        EXPECT_TRUE(std::isfinite(Bar(i).X));
}

TEST_F(Typical, CircleHas24PointsAndTwoRingsOfBars)
{
    Choose(2); // D 800, N 12
    b.controls.Edit[4] = "2";
    b.controls.Edit[13] = "6";        // "Circle Section Mesh Num" changes nothing
    b.controls.Edit[15] = "not read"; // neither does "Rotation Angle"
    b.Button1Click(m);
    ASSERT_EQ(m.NCONC_POINT, 24);
    ExpectPoint(m.CONC_POLY[0], 400 * std::cos(M_PI / 12), 400 * std::sin(M_PI / 12));
    ExpectPoint(m.CONC_POLY[23], 400, 0);
    ASSERT_EQ(m.NBAR, 24);
    ExpectBar(Bar(1), 365 * std::cos(M_PI / 6), 365 * std::sin(M_PI / 6), 25);
    ExpectBar(Bar(2), 340 * std::cos(M_PI / 6), 340 * std::sin(M_PI / 6), 25);
    ExpectBar(Bar(24), 340, 0, 25);
    EXPECT_EQ(m.NREBAR_POINT, 12);
    ExpectPoint(m.REBAR_POLY[0], 365, 0);
    EXPECT_EQ(m.CONC_CX, 0.0);
}

struct ShapeCounts {
    int k, outline, rebar;
    double area; // of the default outline
};

TEST_F(Typical, OutlineShapesPutOneBarOnEachRebarVertexInsideTheSolid)
{
    const double pi = M_PI;
    const ShapeCounts table[] = {
        {3, 12, 12, 2 * 1000 * 200 + 600 * 200},
        {4, 8, 8, 1000 * 200 + 800 * 200},
        {5, 8, 8, 2 * 1000 * 200 + 600 * 200},
        {6, 6, 6, 1000 * 200 + 800 * 200},
        {7, 8, 8, 1000 * (600 + 400) / 2.0},
        {8, 24, 12, 0.5 * 24 * std::sin(pi / 12) * 300 * 500},
        {9, 12, 12, 1200 * 200 + 1600 * 200 + 1600 * 200},
        {10, 8, 8, 1000 * 200 + 800 * (400 + 300) / 2.0},
        {11, 6, 6, 1000 * 200 + 800 * (400 + 300) / 2.0},
        {12, 12, 12, 1000 * 200 + 800 * 150 + 650 * (300 + 250) / 2.0},
        {13, 26, 14, 0},
        {14, 28, 20, 0},
    };
    for (const ShapeCounts& row : table) {
        SCOPED_TRACE(row.k);
        Choose(row.k);
        b.controls.Edit[14] = "32";
        b.Button1Click(m);
        ASSERT_EQ(m.NCONC_POINT, row.outline);
        ASSERT_EQ(m.NREBAR_POINT, row.rebar);
        ASSERT_EQ(m.NBAR, row.rebar);
        const std::vector<TPOS> outline = Vertices(m.CONC_POLY, m.NCONC_POINT);
        if (row.area != 0)
            EXPECT_NEAR(std::fabs(Area(outline)), row.area, 1e-6 * row.area);
        for (int i = 1; i <= m.NBAR; ++i) {
            EXPECT_EQ(Bar(i).X, m.REBAR_POLY[static_cast<size_t>(i - 1)].X);
            EXPECT_EQ(Bar(i).Y, m.REBAR_POLY[static_cast<size_t>(i - 1)].Y);
            EXPECT_EQ(Bar(i).DB, 32);
            EXPECT_TRUE(Inside(outline, {Bar(i).X, Bar(i).Y})) << "bar " << i;
        }
        EXPECT_EQ(m.SECTION_OX, m.CONC_CX);
        EXPECT_EQ(m.SECTION_OY, m.CONC_CY);
    }
}

TEST_F(Typical, IWebAndItsBarsTakeTheWebThickness)
{
    Choose(3);
    b.controls.KEdit[4] = "100"; // web 100 under 200 mm flanges
    b.Button1Click(m);
    EXPECT_NEAR(std::fabs(Area(Vertices(m.CONC_POLY, m.NCONC_POINT))), 2 * 1000 * 200 + 600 * 100, 1e-6);
    ExpectPoint(m.CONC_POLY[3], 50, -300);
    ExpectPoint(m.REBAR_POLY[3], 50 - 35, -300 - 35); // cover 35 inside the web's face
    ExpectPoint(m.REBAR_POLY[9], -50 + 35, 300 + 35);
}

TEST_F(Typical, ANegativeDimensionIsRefusedByItsCaption)
{
    const struct {
        int k;
        bool dimension; // KEdit index, else Edit index
        size_t edit;
        const char* text;
        const char* message;
    } cases[] = {
        {0, true, 2, "-1000", "\"Section Dim H\" is a length and cannot be negative; it is -1000."},
        {0, false, 3, "-35", "\"Rebar Distance d1(mm)\" is a length and cannot be negative; it is -35."},
        {0, false, 9, "-25", "\"Y-Dir Rebar Diameter\" is a length and cannot be negative; it is -25."},
        {3, true, 1, "-1000", "\"Overall depth(D)\" is a length and cannot be negative; it is -1000."},
        {3, false, 14, "-25", "\"Typical Rebar Diameter\" is a length and cannot be negative; it is -25."},
    };
    for (const auto& c : cases) {
        TypicalSectionBuilder fresh;
        fresh.controls.ComboBox1 = c.k;
        fresh.FormShow();
        (c.dimension ? fresh.controls.KEdit[c.edit] : fresh.controls.Edit[c.edit]) = c.text;
        try {
            fresh.Button1Click(m);
            ADD_FAILURE() << c.message;
        } catch (const InputError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST_F(Typical, ValuesASectionFileCannotKeepAreRefusedByTheirEdit)
{
    const std::string rule = "a bar diameter must be greater than 0 and at most 1000 mm.";
    const struct {
        int k;
        std::vector<std::pair<const char*, const char*>> sets;
        std::string message;
    } cases[] = {
        {0, {{"Edit6", "1e300"}}, "\"X-Dir Rebar Diameter\" is 1e+300 mm: " + rule},
        {0, {{"Edit6", "0"}}, "\"X-Dir Rebar Diameter\" is 0 mm: " + rule},
        {0, {{"Edit6", "1001"}}, "\"X-Dir Rebar Diameter\" is 1001 mm: " + rule},
        {0, {{"Edit6", "5000"}}, "\"X-Dir Rebar Diameter\" is 5000 mm: " + rule},
        {0,
         {{"Edit6", "1e-9"}},
         "\"X-Dir Rebar Diameter\" is 1e-09 mm, which the section file keeps as 0.00000 mm: " + rule},
        {0, {{"Edit9", "1000.5"}}, "\"Y-Dir Rebar Diameter\" is 1000.5 mm: " + rule},
        {0,
         {{"Edit10", "0"}},
         "\"Corner Rebar Number\" is 0: the corner bars, each a bundle of 0 bars of 25 mm, have a diameter of 0 mm: " +
             rule},
        {0,
         {{"Edit10", "2"}, {"Edit11", "800"}},
         "\"Corner Rebar Number\" is 2: the corner bars, each a bundle of 2 bars of 800 mm, have a diameter of "
         "1131.37085 mm: " +
             rule},
        {0,
         {{"Edit11", "-0.0000001"}},
         "\"Corner Rebar Diameter\" is a length and cannot be negative; it is -0.0000001."},
        {1, {{"Edit11", "0"}}, "\"Side Rebar Diameter\" is 0 mm: " + rule},
        {2, {{"Edit6", "1001"}}, "\"Main Rebar Diameter\" is 1001 mm: " + rule},
        {3, {{"Edit14", "0"}}, "\"Typical Rebar Diameter\" is 0 mm: " + rule},
        {0,
         {{"KEdit1", "1e300"}},
         "\"Section Dim B\" is a length of at most 1000000000 mm (the largest coordinate a section file keeps); it is "
         "1e300."},
        {9,
         {{"KEdit6", "2e9"}},
         "\"Web thick(t)\" is a length of at most 1000000000 mm (the largest coordinate a section file keeps); it is "
         "2e9."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TypicalSectionBuilder fresh;
        fresh.controls.ComboBox1 = c.k;
        fresh.FormShow();
        for (const auto& [edit, text] : c.sets)
            *fresh.controls.Find(edit) = text;
        try {
            fresh.Button1Click(m);
            ADD_FAILURE() << "built";
        } catch (const InputError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    // A diameter no bar takes is no fault: no face bars along y.
    Choose(0);
    b.controls.Edit[8] = "0";
    b.controls.Edit[9] = "0";
    b.Button1Click(m);
    EXPECT_EQ(m.NBAR, 8);
}

TEST_F(Typical, CurvedShapesFollowTheirArcs)
{
    Gen(13); // D 1200, W 600: half circles about y = ±300
    ExpectPoint(m.CONC_POLY[0], -300, -300);
    ExpectPoint(m.CONC_POLY[6], 0, -600);
    ExpectPoint(m.CONC_POLY[13], 300, 300);
    ExpectPoint(m.REBAR_POLY[3], 0, -565);
    Gen(14); // corners about (±400, ±700), radii 100 and 100
    ExpectPoint(m.CONC_POLY[0], -500, -700);
    ExpectPoint(m.CONC_POLY[6], -400, -800);
    ExpectPoint(m.CONC_POLY[7], 400, -800);
    ExpectPoint(m.REBAR_POLY[0], -465, -700);
    ExpectPoint(m.REBAR_POLY[4], -400, -765);
}

TEST_F(Typical, GenerationReplacesTheWholeModel)
{
    m.NSTEELPOLY = 1;
    m.STEEL_POLYS.resize(2);
    Gen(4); // a T: its centroid lies above the origin
    EXPECT_GT(m.CONC_CY, 0);
    EXPECT_EQ(m.SECTION_OY, m.CONC_CY);
    EXPECT_EQ(m.NSTEELPOLY, 0);
    Gen(0); // the rectangle is centred: the reference point follows
    EXPECT_EQ(m.CONC_CY, 0.0);
    EXPECT_EQ(m.SECTION_OY, 0.0);
}

TEST_F(Typical, BadTextStopsWhereItIsRead)
{
    Gen(0);
    Choose(0);
    b.controls.Edit[13] = "2.5"; // read as an integer although it has no effect
    EXPECT_THROW(
        try { b.Button1Click(m); } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), "'2.5' is not a valid integer value");
            throw;
        },
        ConversionError);
    EXPECT_EQ(m.NCONC_POINT, 0); // cleared before reading
    EXPECT_EQ(m.NBAR, 0);

    Choose(3);
    b.controls.Edit[14] = "abc"; // the typical diameter is read after the outline is written
    EXPECT_THROW(b.Button1Click(m), ConversionError);
    EXPECT_EQ(m.NCONC_POINT, 12);
    EXPECT_EQ(m.NREBAR_POINT, 12);
    EXPECT_EQ(m.NBAR, 0);
    EXPECT_EQ(b.params.D, 1000); // what was read is kept
}

TEST_F(Typical, LayoutsThatCannotBeMadeWriteNothing)
{
    Choose(0);
    b.controls.Edit[10] = "-1"; // a bundle of -1 bars has no diameter
    EXPECT_THROW(b.Button1Click(m), InputError);
    EXPECT_EQ(m.NCONC_POINT, 0);
    b.controls.Edit[10] = "1";
    // rows x bars on each of four faces, and the four corners
    const struct {
        const char* n;
        const char* count;
    } layouts[] = {{"100000", "40000000004"}, {"2147483647", "18446744056529682440"}};
    for (const auto& l : layouts) {
        for (int e : {4, 5, 7, 8})
            b.controls.Edit[static_cast<size_t>(e)] = l.n;
        try {
            b.Button1Click(m);
            ADD_FAILURE() << l.n;
        } catch (const InputError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("The bar layout makes ") + l.count + " bars; at most 100000 can be generated.");
        }
        EXPECT_EQ(m.NBAR, 0);
    }
    b.controls.Edit[5] = b.controls.Edit[8] = "0"; // endless rows of nothing
    b.Button1Click(m);
    EXPECT_EQ(m.NBAR, 4);
    b.controls.Edit[4] = "1";
    b.controls.Edit[5] = "2";
    b.controls.Edit[4] = "3";
    b.controls.Edit[12] = "900000000"; // the third row lies two spacings in: beyond what a file keeps
    try {
        b.Button1Click(m);
        ADD_FAILURE() << "a bar 1800 km from the origin was made";
    } catch (const InputError& e) {
        EXPECT_STREQ(e.what(),
                     "The bar layout puts a bar at (-121.66667, -1799999535) mm: a coordinate must lie between "
                     "-1000000000 and 1000000000 mm; the dimensions, cover or row spacing are too large.");
    }
    EXPECT_EQ(m.NBAR, 0);
    b.controls.Edit[12] = "25";
    b.controls.Edit[7] = "1";
    b.controls.Edit[8] = "2";
    b.controls.Edit[4] = "-2"; // negative rows make no bars
    b.controls.Edit[5] = "-3";
    b.Button1Click(m);
    EXPECT_EQ(m.NBAR, 2 * 1 * 2 + 4);
}
