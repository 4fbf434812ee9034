#include "model/Geometry.h"
#include "model/Materials.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korsec;

namespace {

void SetConcrete(SectionModel& m, const std::vector<TPOS>& pts)
{
    m.NCONC_POINT = static_cast<int>(pts.size());
    m.CONC_POLY = pts;
    m.CONC_POLY.push_back({}); // spare slot N
}

void AddSteel(SectionModel& m, const std::vector<TPOS>& pts)
{
    TPOLYSHAPE s;
    s.NPOINT = static_cast<int>(pts.size());
    s.PT = pts;
    s.PT.push_back({});
    m.STEEL_POLYS.push_back(s);
    m.NSTEELPOLY = static_cast<int>(m.STEEL_POLYS.size()) - 1;
}

std::vector<TPOS> Rect(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

} // namespace

TEST(Geometry, SquareAreaIsSignedByVertexOrder)
{
    std::vector<TPOS> ccw = Rect(-200, -200, 200, 200);
    std::vector<TPOS> cw(ccw.rbegin(), ccw.rend());
    EXPECT_EQ(IntegratePolygon(ccw, 4).A, 160000.0);
    EXPECT_EQ(IntegratePolygon(cw, 4).A, -160000.0);
    for (const auto& pts : {ccw, cw}) {
        SectionModel m;
        SetConcrete(m, pts);
        m.CONC_POLY[4] = {999, 999}; // the spare slot is never read
        CALC_POLY_CENTER_POINT(m);
        EXPECT_EQ(m.CONC_CX, 0.0);
        EXPECT_EQ(m.CONC_CY, 0.0);
        EXPECT_EQ(m.SECTION_OX, 0.0);
    }
}

TEST(Geometry, LShapeCentroid)
{
    // 300 x 100 foot plus 100 x 200 leg: areas 30000 at (150, 50) and 20000 at (50, 200).
    SectionModel m;
    SetConcrete(m, {{0, 0}, {300, 0}, {300, 100}, {100, 100}, {100, 300}, {0, 300}});
    CALC_POLY_CENTER_POINT(m);
    EXPECT_NEAR(m.CONC_CX, (30000 * 150.0 + 20000 * 50.0) / 50000, 1e-9);
    EXPECT_NEAR(m.CONC_CY, (30000 * 50.0 + 20000 * 200.0) / 50000, 1e-9);
    EXPECT_EQ(m.SECTION_OX, m.CONC_CX);
    EXPECT_EQ(m.SECTION_OY, m.CONC_CY);
}

TEST(Geometry, SteelCentroidIsAreaWeighted)
{
    SectionModel m;
    AddSteel(m, Rect(-5, -50, 5, 50)); // 1000 at x = 0
    AddSteel(m, Rect(85, -50, 115, 50)); // 3000 at x = 100
    CALC_STEEL_SECTION_AREA(m);
    EXPECT_EQ(m.STEEL_POLYS[1].GAREA, 1000.0);
    EXPECT_EQ(m.STEEL_POLYS[2].GAREA, 3000.0);
    CALC_POLY_ZONE(m, 1000, 800);
    EXPECT_EQ(m.STEEL_CX, 75.0);
    EXPECT_EQ(m.STEEL_CY, 0.0);
    // Steel only: the steel extent and centroid make the fit.
    EXPECT_EQ(m.ZONE_XMIN, -5.0);
    EXPECT_EQ(m.ZONE_XMAX, 115.0);
    EXPECT_EQ(m.VIEW_CX, 55.0 - 75.0);
    EXPECT_DOUBLE_EQ(m.VIEW_SCALE, std::min(600.0 / 120, 480.0 / 100));
    CALC_POLY_CENTER_POINT(m);
    EXPECT_EQ(m.SECTION_OX, 75.0);
}

TEST(Geometry, ReferencePointFollowsTheSteelOutlinesOfNow)
{
    // The steel centroid computed for an earlier section must not become the
    // reference point of a new steel-only section.
    SectionModel m;
    m.STEEL_CX = 500;
    m.STEEL_CY = -500;
    AddSteel(m, Rect(10, 20, 30, 60));
    CALC_POLY_CENTER_POINT(m);
    EXPECT_EQ(m.SECTION_OX, 20.0);
    EXPECT_EQ(m.SECTION_OY, 40.0);
}

TEST(Geometry, ViewFitsSixtyPercentOfTheWindow)
{
    SectionModel m;
    SetConcrete(m, Rect(0, 0, 400, 200));
    AddSteel(m, Rect(-1000, -1000, 1000, 1000)); // concrete wins the extent
    CALC_POLY_CENTER_POINT(m);
    CALC_STEEL_SECTION_AREA(m);
    CALC_POLY_ZONE(m, 1000, 800);
    EXPECT_EQ(m.VIEW_SCALE, 1.5);
    EXPECT_EQ(m.ZONE_XMAX, 400.0);
    EXPECT_EQ(m.ZONE_YMIN, 0.0);
    EXPECT_EQ(m.VIEW_CX, 0.0);
    EXPECT_EQ(m.VIEW_CY, 0.0);
    EXPECT_EQ(m.SECTION_OX, 200.0);
}

TEST(Geometry, DegenerateOutlinesKeepThePreviousValues)
{
    SectionModel m;
    SetConcrete(m, Rect(-200, -200, 200, 200));
    CALC_POLY_CENTER_POINT(m);
    CALC_POLY_ZONE(m, 1000, 800);
    const double scale = m.VIEW_SCALE;
    SetConcrete(m, {{0, 0}, {100, 0}, {200, 0}}); // zero area, zero height
    CALC_POLY_CENTER_POINT(m);
    CALC_POLY_ZONE(m, 1000, 800);
    EXPECT_EQ(m.CONC_CX, 0.0);
    EXPECT_EQ(m.VIEW_SCALE, scale);
    EXPECT_TRUE(std::isfinite(m.VIEW_CX) && std::isfinite(m.VIEW_CY));
    SetConcrete(m, {{1e308, 1e308}, {-1e308, 1e308}, {-1e308, -1e308}}); // sums overflow
    CALC_POLY_CENTER_POINT(m);
    CALC_POLY_ZONE(m, 1000, 800);
    EXPECT_TRUE(std::isfinite(m.CONC_CX) && std::isfinite(m.VIEW_SCALE) && std::isfinite(m.VIEW_CX));
    SectionModel empty;
    CALC_POLY_ZONE(empty, 1000, 800); // neither outline: nothing changes
    EXPECT_EQ(empty.VIEW_SCALE, 0.0);
}

TEST(Geometry, AreaRatioSumsFibersByKind)
{
    SectionModel m;
    m.NFIB = 4;
    m.FIBS.resize(5);
    m.FIBS[1] = {.AREA = 150000, .TY = FIB_CONCRETE};
    m.FIBS[2] = {.AREA = 10000, .TY = FIB_CONCRETE};
    m.FIBS[3] = {.AREA = 3925, .TY = FIB_REBAR};
    m.FIBS[4] = {.AREA = 800, .TY = FIB_STEEL};
    CALC_AREA_RATIO(m);
    EXPECT_EQ(m.CONC_AREA, 160000.0);
    const SectionPropertyTexts t = AreaRatioTexts(m);
    EXPECT_EQ(t.sectionArea, "160000");
    EXPECT_EQ(t.rebarArea, "3925");
    EXPECT_EQ(t.steelArea, "800");
    EXPECT_EQ(t.rebarRatio, "2.45");
    EXPECT_EQ(t.steelRatio, "0.50");
    m.NFIB = 1;
    m.FIBS[1].TY = FIB_STEEL;
    CALC_AREA_RATIO(m);
    EXPECT_EQ(m.STEEL_RATIO, 0.0); // no concrete: ratios 0, not a division by zero
}
