// Where a section's materials reach their ultimate strains: the limit points
// of a meshed column, the factor that brings a plane to the first of them
// and the texts that name it.
#include "analysis/StrainLimits.h"
#include "mesh/MeshSection.h"
#include "util/Notifier.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace korsec {
namespace {

// A 400 x 600 column with four 25 mm bars at 50 mm from the faces, meshed at
// 50; grade 1 of each kind.
SectionModel Column()
{
    SectionModel m;
    StartUp(m);
    m.CONC_POLY = {{-200, -300}, {200, -300}, {200, 300}, {-200, 300}, {0, 0}};
    m.NCONC_POINT = 4;
    m.BARS = {TBAR{}, {-150, -250, 25, 0, 0}, {150, -250, 25, 0, 0}, {150, 250, 25, 0, 0}, {-150, 250, 25, 0, 0}};
    m.NBAR = 4;
    RecordingNotifier n;
    MeshSection(m, MeshSettings{"50", 0, 0, 0}, n);
    return m;
}

LawSpec Spec(const char* kind, std::vector<double> values)
{
    LawSpec s;
    s.kind = kind;
    s.values = std::move(values);
    return s;
}

TEST(StrainLimits, PointsOfAColumnFollowItsLaws)
{
    SectionModel m = Column();
    // The default laws: the outline at the present limit, bars without one.
    std::vector<LimitPoint> p = SectionLimitPoints(m, ResolveSectionLaws(m));
    ASSERT_EQ(p.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p[static_cast<size_t>(i)].of, LimitOf::CoverConcrete);
        EXPECT_EQ(p[static_cast<size_t>(i)].index, i + 1);
        EXPECT_EQ(p[static_cast<size_t>(i)].compression, DEFAULT_CONCRETE_LIMIT);
        EXPECT_EQ(p[static_cast<size_t>(i)].tension, NO_STRAIN_LIMIT);
    }
    EXPECT_EQ(p[2].x, 200);
    EXPECT_EQ(p[2].y, 300);

    m.CONC_MATS[1].LAW = Spec("EC2_PARABOLA", {20, 2, 0.002, 0.0035});
    m.STEEL_MATS[1].LAW = Spec("BILINEAR", {200000, 435, 0, 0.05});
    p = SectionLimitPoints(m, ResolveSectionLaws(m));
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[0].compression, 0.0035);
    for (int b = 1; b <= 4; ++b) {
        const LimitPoint& bar = p[static_cast<size_t>(3 + b)];
        EXPECT_EQ(bar.of, LimitOf::Bar);
        EXPECT_EQ(bar.index, b);
        EXPECT_EQ(bar.compression, 0.05);
        EXPECT_EQ(bar.tension, 0.05);
        EXPECT_EQ(bar.x, m.BARS[static_cast<size_t>(b)].X);
        EXPECT_EQ(bar.y, m.BARS[static_cast<size_t>(b)].Y);
    }
}

// A core inside the outline carries its own limit; in a moment-curvature run
// where the cover spalls, the outline ends nothing.
TEST(StrainLimits, CoreOutlineAtItsOwnLimit)
{
    SectionModel m = Column();
    m.CORE_POLY = {{-160, -260}, {160, -260}, {160, 260}, {-160, 260}, {0, 0}};
    m.NCORE_POINT = 4;
    m.CORE_LAW = Spec("MANDER", {30, 0.002, 27000, 0.015});
    for (int i = 1; i <= m.NFIB; ++i) {
        TFIB& f = m.FIBS[static_cast<size_t>(i)];
        f.CORE = f.TY == FIB_CONCRETE && std::fabs(f.X) < 160 && std::fabs(f.Y) < 260;
    }
    const SectionLaws laws = ResolveSectionLaws(m);
    std::vector<LimitPoint> p = SectionLimitPoints(m, laws);
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[0].of, LimitOf::CoverConcrete);
    EXPECT_EQ(p[0].compression, DEFAULT_CONCRETE_LIMIT);
    EXPECT_EQ(p[4].of, LimitOf::CoreConcrete);
    EXPECT_EQ(p[4].compression, 0.015);
    EXPECT_EQ(p[5].x, 160);
    EXPECT_EQ(p[5].y, -260);

    p = SectionLimitPoints(m, laws, true);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].of, LimitOf::CoreConcrete);
}

TEST(StrainLimits, ScaleStopsAtTheFirstLimit)
{
    // A concrete edge at y = 300 (0.0035 in compression only) and a bar at
    // y = -250 (0.01 either way).
    const std::vector<LimitPoint> points{
        {0, 300, 0.0035, NO_STRAIN_LIMIT, LimitOf::CoverConcrete, 3},
        {0, -250, 0.01, 0.01, LimitOf::Bar, 2},
    };
    struct Case {
        const char* what;
        double A, C;  // the plane A + C y
        double scale; // expected
        LimitOf of;   // governing
        bool tension;
        double limit;
    };
    const Case cases[] = {
        // Bending with a deep compressed zone: the concrete edge at 0.0035.
        {"concrete governs", 0.0005, 0.00001, 0.0035 / 0.0035, LimitOf::CoverConcrete, false, 0.0035},
        // A shallow compressed zone: the bar stretches to 0.01 first.
        {"bar in tension", -0.002, 0.00001, 0.01 / 0.0045, LimitOf::Bar, true, -0.01},
        // Pure tension: the bar (concrete has no tension limit).
        {"pure tension", -0.002, 0, 5, LimitOf::Bar, true, -0.01},
        // Pure compression: the concrete long before the bar.
        {"pure compression", 0.001, 0, 3.5, LimitOf::CoverConcrete, false, 0.0035},
    };
    for (const Case& c : cases) {
        GoverningLimit g;
        EXPECT_NEAR(LimitScale(points, c.A, 0, c.C, &g), c.scale, 1e-12) << c.what;
        EXPECT_TRUE(g.found) << c.what;
        EXPECT_EQ(g.point.of, c.of) << c.what;
        EXPECT_EQ(g.tension, c.tension) << c.what;
        EXPECT_EQ(g.limit, c.limit) << c.what;
    }
}

TEST(StrainLimits, NoLimitGivesInfinity)
{
    // Concrete alone limits compression: a plane in tension everywhere has no limit.
    const std::vector<LimitPoint> concrete{{0, 300, 0.005, NO_STRAIN_LIMIT, LimitOf::CoverConcrete, 1},
                                           {0, -300, 0.005, NO_STRAIN_LIMIT, LimitOf::CoverConcrete, 2}};
    for (const auto& plane : std::vector<std::array<double, 3>>{{-0.001, 0, 0}, {-0.001, 0, 0.000001}, {0, 0, 0}}) {
        GoverningLimit g;
        g.found = true;
        EXPECT_EQ(LimitScale(concrete, plane[0], plane[1], plane[2], &g), HUGE_VAL);
        EXPECT_FALSE(g.found);
    }
    EXPECT_EQ(LimitScale({}, 0.001, 0, 0, nullptr), HUGE_VAL);
}

TEST(StrainLimits, Texts)
{
    struct Case {
        LimitOf of;
        int index;
        bool tension;
        double limit;
        const char* text;
        const char* note;
    };
    const Case cases[] = {
        {LimitOf::CoverConcrete, 3, false, 0.0035, "cover concrete at vertex 3, compression 0.00350", ""},
        {LimitOf::Bar, 7, true, -0.05, "bar 7, tension 0.05000", "bar 7, tension 0.05000"},
        {LimitOf::CoreConcrete, 2, false, 0.015234, "core concrete at vertex 2, compression 0.01523",
         "core concrete at vertex 2, compression 0.01523"},
        {LimitOf::Steel, 5, false, 0.02, "steel at vertex 5, compression 0.02000",
         "steel at vertex 5, compression 0.02000"},
    };
    for (const Case& c : cases) {
        GoverningLimit g{true, {}, c.tension, c.limit};
        g.point.of = c.of;
        g.point.index = c.index;
        EXPECT_EQ(DescribeLimit(g), c.text);
        EXPECT_EQ(LimitNote(g), c.note);
    }
    EXPECT_EQ(DescribeLimit(GoverningLimit{}), "no strain limit");
    EXPECT_EQ(LimitNote(GoverningLimit{}), "");

    // The note lines of a curve name the points that have one.
    std::vector<GoverningLimit> limits(4);
    limits[2] = {true, {}, true, -0.05};
    limits[2].point.of = LimitOf::Bar;
    limits[2].point.index = 1;
    limits[3] = {true, {}, false, 0.0035};
    EXPECT_EQ(LimitNoteLines(limits, 1, 9, "angle 30, "),
              std::vector<std::string>{"  angle 30, point 2: bar 1, tension 0.05000"});
    EXPECT_TRUE(LimitNoteLines(limits, 3, 3).empty());
}

} // namespace
} // namespace korsec
