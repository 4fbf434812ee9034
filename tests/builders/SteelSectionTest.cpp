#include "builders/SteelSection.h"
#include "BuilderTestSupport.h"
#include "builders/TypicalSection.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <cmath>

using namespace korsec;
using namespace korsec::test;

namespace {

struct Steel : ::testing::Test {
    SectionModel m;
    SteelSectionBuilder b;
    void SetUp() override { StartUp(m); }
    void Choose(int k)
    {
        b.controls.ComboBox1 = k;
        b.ComboBox1Change();
    }
    const TPOLYSHAPE& Outline() const { return m.STEEL_POLYS[1]; }
    std::vector<TPOS> Pts() const { return Vertices(Outline().PT, Outline().NPOINT); }
};

// Area of a regular 24-gon of circumradius r.
double Polygon24(double r)
{
    return 12 * std::sin(M_PI / 12) * r * r;
}

} // namespace

TEST_F(Steel, ShapeChangeSetsCaptionsDefaultsAndPanel)
{
    Choose(9);
    EXPECT_EQ(b.controls.KLabel[6], "Web thick(t)");
    EXPECT_EQ(b.controls.KEdit[2], "800");
    Choose(8);
    EXPECT_EQ(b.controls.KLabel[2], "Thick(T)");
    EXPECT_EQ(b.controls.KEdit[2], "50");
    EXPECT_EQ(b.controls.KEdit[3], "0");
    EXPECT_FALSE(b.controls.KEditVisible[3]);
    EXPECT_EQ(b.controls.Image1Source.left, RoundHalfEvenInt(226.3 * 8));
    EXPECT_EQ(b.controls.Image1Source.right, RoundHalfEvenInt(226.3 * 9));
}

TEST_F(Steel, RectangleTakesDepthFirstAndHasMidSidePoints)
{
    Choose(0);
    b.controls.KEdit[1] = "1000"; // "Section Dim B": the extent along y
    b.controls.KEdit[2] = "600";
    b.Button1Click(m);
    ASSERT_EQ(Outline().NPOINT, 8);
    const double expected[8][2] = {{-300, -500}, {0, -500}, {300, -500}, {300, 0},
                                   {300, 500},   {0, 500},  {-300, 500}, {-300, 0}};
    for (size_t i = 0; i < 8; ++i)
        ExpectPoint(Outline().PT[i], expected[i][0], expected[i][1]);
    EXPECT_EQ(Outline().GAREA, 600000);
    EXPECT_EQ(m.ZONE_YMAX, 500);
}

TEST_F(Steel, SlitPolygonsEncloseExactlyTheRing)
{
    Choose(8); // tube D 1000, T 50
    b.Button1Click(m);
    ASSERT_EQ(Outline().NPOINT, 50);
    const std::vector<TPOS> p = Pts();
    EXPECT_EQ(p[24].X, p[0].X);
    EXPECT_EQ(p[24].Y, p[0].Y);
    EXPECT_EQ(p[49].X, p[25].X);
    EXPECT_EQ(p[49].Y, p[25].Y);
    ExpectPoint(p[0], -500, 0);
    ExpectPoint(p[25], -450, 0);
    EXPECT_GT(Area(p), 0); // outer counter-clockwise
    EXPECT_NEAR(Outline().GAREA, Polygon24(500) - Polygon24(450), 1e-6);
    EXPECT_NEAR(Outline().CX, 0, 1e-9);
    EXPECT_NEAR(m.SECTION_OX, 0, 1e-9);

    Choose(1); // hollow rectangle D 700, W 500, T 50, t 50
    b.Button1Click(m);
    ASSERT_EQ(Outline().NPOINT, 10);
    EXPECT_DOUBLE_EQ(Outline().GAREA, 700.0 * 500 - 600.0 * 400);
    EXPECT_NEAR(Outline().CY, 0, 1e-9);
}

TEST_F(Steel, ShapeTableCountsAndAreas)
{
    const struct {
        int k, points;
        double area;
    } table[] = {{2, 24, Polygon24(400)},         {3, 12, 2 * 500 * 50 + 600 * 50}, {4, 8, 500 * 50 + 650 * 50},
                 {5, 8, 2 * 500 * 50 + 600 * 50}, {6, 6, 500 * 50 + 650 * 50},      {7, 12, 700 * 50 + 450 * 50},
                 {9, 12, 2 * 800 * 40 + 920 * 40}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.k);
        Choose(row.k);
        b.Button1Click(m);
        ASSERT_EQ(m.NSTEELPOLY, 1);
        EXPECT_EQ(Outline().NPOINT, row.points);
        EXPECT_NEAR(Outline().GAREA, row.area, 1e-6);
    }
}

TEST_F(Steel, IWebTakesTheWebThickness)
{
    Choose(3);
    b.controls.KEdit[1] = "700"; // D
    b.controls.KEdit[2] = "500"; // W
    b.controls.KEdit[3] = "50";  // T
    b.controls.KEdit[4] = "20";  // t
    b.Button1Click(m);
    EXPECT_NEAR(Outline().GAREA, 2 * 500 * 50 + 600 * 20, 1e-6); // 62 000 mm²
    ExpectPoint(Outline().PT[3], 10, -300);
    ExpectPoint(Outline().PT[9], -10, 300);
}

TEST_F(Steel, ANegativeDimensionIsRefusedByItsCaption)
{
    Choose(3);
    b.controls.KEdit[4] = "-20";
    try {
        b.Button1Click(m);
        ADD_FAILURE() << "a negative web was generated";
    } catch (const InputError& e) {
        EXPECT_STREQ(e.what(), "\"Web thickness(t)\" is a length and cannot be negative; it is -20.");
    }
    EXPECT_EQ(m.NSTEELPOLY, 0);
}

TEST_F(Steel, ReplacesOnlyTheSteelOutlines)
{
    TypicalSectionBuilder typical;
    typical.FormShow();
    typical.Button1Click(m);
    m.NFIB = 3; // fibers of an earlier meshing stay until the next one
    m.FIBS.resize(4);
    Choose(3);
    b.Button1Click(m);
    Choose(6);
    b.Button1Click(m);
    EXPECT_EQ(m.NSTEELPOLY, 1);
    EXPECT_EQ(Outline().NPOINT, 6);
    EXPECT_EQ(m.NCONC_POINT, 8);
    EXPECT_EQ(m.NREBAR_POINT, 8);
    EXPECT_EQ(m.NBAR, 12);
    EXPECT_EQ(m.NFIB, 3);
    EXPECT_EQ(m.ZONE_XMAX, 400); // the concrete decides the extent
}

TEST_F(Steel, BadNumberWritesNothingAndNoShapeOnlyRecomputes)
{
    Choose(1);
    b.Button1Click(m);
    Choose(3);
    b.controls.KEdit[3] = "5O";
    EXPECT_THROW(b.Button1Click(m), ConversionError);
    EXPECT_EQ(Outline().NPOINT, 10);
    EXPECT_EQ(b.params.W, 500); // read before the bad one

    b.controls.ComboBox1 = -1;
    b.Button1Click(m);
    EXPECT_EQ(Outline().NPOINT, 10);
    EXPECT_DOUBLE_EQ(Outline().GAREA, 700.0 * 500 - 600.0 * 400);
}
