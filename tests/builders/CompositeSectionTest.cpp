#include "builders/CompositeSection.h"
#include "BuilderTestSupport.h"
#include "builders/SteelSection.h"
#include "builders/TypicalSection.h"
#include "cad/SectionSamples.h"
#include "util/Errors.h"

#include <cmath>

using namespace korsec;
using namespace korsec::test;

namespace {

struct Composite : ::testing::Test {
    SectionModel m;
    CompositeSectionBuilder b;
    void SetUp() override { StartUp(m); }
    void Gen(int ty)
    {
        b.controls.ComboBox1 = ty;
        b.ComboBox1Change();
        b.Button2Click(m);
    }
    TBAR Bar(int i) const { return m.BARS[static_cast<size_t>(i)]; }
    const TPOLYSHAPE& Steel() const { return m.STEEL_POLYS[1]; }
};

} // namespace

TEST_F(Composite, GenSectionBeforeAnyInputDataIsRefusedAndWritesNothing)
{
    // Without "Input Data" every parameter is zero: a degenerate column with
    // four corner bars of no diameter, which a section file cannot hold.
    test::Column800x1000(m);
    try {
        b.Button2Click(m);
        ADD_FAILURE() << "bars of no diameter were written";
    } catch (const InputError& e) {
        EXPECT_STREQ(e.what(), "Press \"Input Data\" first: \"Gen Section\" builds from the values it takes over "
                               "from the fields, and none were taken over yet.");
    }
    EXPECT_EQ(m.NCONC_POINT, 8);
    EXPECT_EQ(m.CONC_POLY[0].X, -400);
    EXPECT_EQ(m.NBAR, 12);
}

TEST_F(Composite, TypeChangeShowsTheSteelFieldsAndTakesTheValuesOver)
{
    const struct {
        int ty;
        bool g1, g2, w, h, tf, tw;
    } table[] = {{0, false, false, true, true, true, true},   {3, true, true, true, true, true, true},
                 {5, true, false, true, true, true, true},    {6, true, false, false, false, true, true},
                 {7, true, false, false, false, true, false}, {9, true, false, true, false, true, false}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.ty);
        b.controls.ComboBox1 = row.ty;
        b.ComboBox1Change();
        EXPECT_EQ(b.controls.Steel1Visible, row.g1);
        EXPECT_EQ(b.controls.Steel2Visible, row.g2);
        EXPECT_EQ(b.controls.EditVisible[9], row.w);
        EXPECT_EQ(b.controls.EditVisible[10], row.h);
        EXPECT_EQ(b.controls.EditVisible[11], row.tf);
        EXPECT_EQ(b.controls.EditVisible[12], row.tw);
        EXPECT_EQ(b.params.TY, row.ty);
    }
}

TEST_F(Composite, ValuesTypedAfterInputDataAreNotUsed)
{
    b.Button3Click();
    b.controls.Edit[1] = "2000";
    b.Button2Click(m);
    EXPECT_EQ(m.ZONE_XMAX, 500);
    ASSERT_EQ(m.NBAR, 20);
}

TEST_F(Composite, RectangularCftIsACoreInsideATenVertexTube)
{
    Gen(6);
    ASSERT_EQ(m.NCONC_POINT, 8);
    EXPECT_EQ(m.ZONE_XMAX, 480);
    EXPECT_EQ(m.ZONE_YMAX, 375);
    EXPECT_EQ(m.NBAR, 0);
    ASSERT_EQ(m.NSTEELPOLY, 1);
    EXPECT_EQ(Steel().NPOINT, 10);
    ExpectPoint(Steel().PT[2], 500, 400);
    EXPECT_DOUBLE_EQ(Steel().GAREA, 1000.0 * 800 - 960.0 * 750);
}

TEST_F(Composite, RectangularSrcColumnHas20BarsAndA28VertexCross)
{
    Gen(3);
    EXPECT_EQ(m.NBAR, 2 * 1 * 4 + 2 * 1 * 4 + 4);
    ASSERT_EQ(Steel().NPOINT, 28);
    // Two I shapes of 31000 mm² each, overlapping where the webs cross.
    EXPECT_NEAR(Steel().GAREA, 2 * 31000.0 - 20 * 20, 1e-6);
    EXPECT_NEAR(Steel().CX, 0, 1e-9);
    EXPECT_GT(Area(Vertices(Steel().PT, 28)), 0);
}

TEST_F(Composite, BeamBarsRunCornerToCornerWithoutSideBars)
{
    Gen(2);
    ASSERT_EQ(m.NBAR, 8);
    const double xs[] = {-465, -155, 155, 465};
    for (int i = 0; i < 4; ++i) {
        ExpectBar(Bar(i + 1), xs[i], -365, 25);
        ExpectBar(Bar(i + 5), xs[i], 365, 25);
    }
    b.controls.Edit[4] = "1"; // a layer of one bar: at its middle
    b.Button3Click();
    b.Button2Click(m);
    ASSERT_EQ(m.NBAR, 5);
    ExpectBar(Bar(1), 0, -365, 25);
}

TEST_F(Composite, CircularTypesUseTheHeightAsDiameter)
{
    b.controls.Edit[3] = "2";
    Gen(9); // circle D 800 with a tube of diameter W1 = 400
    ASSERT_EQ(m.NCONC_POINT, 24);
    ExpectPoint(m.CONC_POLY[23], 400, 0);
    ASSERT_EQ(m.NBAR, 8);
    ExpectBar(Bar(1), 0, 365, 25);
    ExpectBar(Bar(2), 0, 335, 25); // the inner layer s further in
    EXPECT_EQ(Steel().NPOINT, 50);
    ExpectPoint(Steel().PT[0], -200, 0);
    ExpectPoint(Steel().PT[25], -175, 0);

    Gen(7); // filled tube: core D - 2·TF1, tube of diameter D
    ExpectPoint(m.CONC_POLY[23], 375, 0);
    EXPECT_EQ(m.NBAR, 0);
    ExpectPoint(Steel().PT[0], -400, 0);
}

TEST_F(Composite, SteelIsReplacedOnlyByTypesWithSteel)
{
    SteelSectionBuilder steel;
    steel.FormShow();
    steel.Button1Click(m);
    m.NREBAR_POINT = 1; // a rebar polyline left by another builder
    m.REBAR_POLY.resize(2);
    Gen(0);
    EXPECT_EQ(m.NSTEELPOLY, 1);
    EXPECT_EQ(Steel().NPOINT, 8);
    EXPECT_EQ(m.NREBAR_POINT, 1);
    Gen(5);
    EXPECT_EQ(Steel().NPOINT, 12);
    ExpectPoint(Steel().PT[3], 10, -275); // the web is TW1 thick
}

TEST_F(Composite, BadFieldStopsInputDataAndKeepsTheSketch)
{
    b.Button3Click();
    const size_t bars = b.sketch.bars.size();
    b.controls.Edit[2] = "900";
    b.controls.Edit[4] = "x";
    b.controls.Edit[17] = "50";
    EXPECT_THROW(b.Button3Click(), ConversionError);
    EXPECT_EQ(b.params.H, 900);
    EXPECT_EQ(b.params.COV, 35);
    EXPECT_EQ(b.sketch.bars.size(), bars);
    b.controls.ComboBox1 = 7; // reads the unused wall thickness too
    b.controls.Edit[12] = "?";
    EXPECT_THROW(b.ComboBox1Change(), ConversionError);
}

TEST_F(Composite, ANegativeDimensionIsRefusedByItsCaption)
{
    b.controls.ComboBox1 = 3;
    b.controls.Edit[12] = "-20";
    try {
        b.ComboBox1Change();
        ADD_FAILURE() << "a negative web was taken";
    } catch (const InputError& e) {
        EXPECT_STREQ(e.what(), "\"Steel Section 1 Web Thick\" is a length and cannot be negative; it is -20.");
    }
}

TEST_F(Composite, BarDiametersAreCheckedAsTheLastInputDataTookThemOver)
{
    const std::string rule = "a bar diameter must be greater than 0 and at most 1000 mm.";
    const std::string taken = "\", as the last \"Input Data\" took it over, is ";
    const struct {
        int ty;
        int edit;
        const char* text;
        std::string message;
    } cases[] = {
        {0, 5, "1001", "\"X-Dir Rebar Dia" + taken + "1001 mm: " + rule},
        {2, 8, "0", "\"Y-Dir Rebar Dia" + taken + "0 mm: " + rule},
        {4, 5, "1e-7", "\"X-Dir Rebar Dia" + taken + "1e-07 mm, which the section file keeps as 0.00000 mm: " + rule},
        {8, 19, "0",
         "\"Corner Rebar Num" + taken +
             "0: the corner bars, each a bundle of 0 bars of 25 mm, have a "
             "diameter of 0 mm: " +
             rule},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        CompositeSectionBuilder fresh;
        fresh.controls.ComboBox1 = c.ty;
        fresh.controls.Edit[static_cast<size_t>(c.edit)] = c.text;
        fresh.ComboBox1Change();
        fresh.controls.Edit[static_cast<size_t>(c.edit)] = "25"; // typed after "Input Data": not read
        try {
            fresh.Button2Click(m);
            ADD_FAILURE() << "built";
        } catch (const InputError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_EQ(m.NCONC_POINT, 0);
    }
    // A type without those bars does not read them: the filled tube.
    b.controls.Edit[5] = "0";
    Gen(7);
    EXPECT_EQ(m.NBAR, 0);
}

TEST_F(Composite, SketchBarsAndScale)
{
    b.image = {400, 300};
    b.Button3Click(); // type 0, 1000 x 800
    ASSERT_EQ(b.sketch.bars.size(), 20u);
    const TGBAR& c3 = b.sketch.bars[18];
    EXPECT_DOUBLE_EQ(c3.PX, -465);
    EXPECT_DOUBLE_EQ(c3.PY, 365);
    EXPECT_DOUBLE_EQ(b.sketch.scale, std::min(0.7 * 300 / 800, 0.7 * 400 / 1000));
    b.controls.ComboBox1 = 1;
    b.ComboBox1Change(); // circle: the first bar at the top
    ASSERT_EQ(b.sketch.bars.size(), 4u);
    EXPECT_NEAR(b.sketch.bars[0].PX, 0, 1e-9);
    EXPECT_NEAR(b.sketch.bars[0].PY, 365, 1e-9);
    EXPECT_NEAR(b.sketch.bars[1].PX, 365, 1e-9);
    b.controls.ComboBox1 = 6;
    b.ComboBox1Change();
    EXPECT_TRUE(b.sketch.bars.empty());
}

TEST_F(Composite, NoSizeGivesNoScale)
{
    EXPECT_EQ(composite::SketchOf(CompositeSectionParams{}, {400, 300}).scale, 0.0);
    CompositeSectionParams flat;
    flat.B = 1000; // zero height: the width decides
    EXPECT_DOUBLE_EQ(composite::SketchOf(flat, {400, 300}).scale, 0.7 * 400 / 1000);
}

TEST(BuilderControls, EditsAreFoundByTheirWindowNames)
{
    TypicalSectionControls typical;
    SteelSectionControls steel;
    CompositeSectionControls composite;
    EXPECT_EQ(typical.Find("KEdit7"), &typical.KEdit[7]);
    EXPECT_EQ(typical.Find("Edit15"), &typical.Edit[15]);
    EXPECT_EQ(composite.Find("Edit20"), &composite.Edit[20]);
    for (const char* bad : {"Edit2", "Edit16", "KEdit8", "Edit07", "edit3", "Edit", "Edit3x", "KEdit0"})
        EXPECT_EQ(typical.Find(bad), nullptr) << bad;
    EXPECT_EQ(steel.Find("Edit3"), nullptr);
    EXPECT_EQ(composite.Find("KEdit1"), nullptr);
    EXPECT_EQ(composite.Find("Edit21"), nullptr);
}
