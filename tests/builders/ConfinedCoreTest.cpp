// The confined core the column builders generate: its outline on the tie
// centreline and its confined law from the ties, bars and grades.
#include "builders/CompositeSection.h"
#include "builders/TypicalSection.h"
#include "BuilderTestSupport.h"
#include "model/LawChoice.h"
#include "util/Errors.h"

#include <cmath>
#include <numbers>

using namespace korsec;
using namespace korsec::test;

namespace {

// The core's law values by parameter name.
double Value(const SectionModel& m, const char* key)
{
    const LawKind* kind = FindConcreteKind("MANDER_CONFINED");
    for (size_t i = 0; i < kind->parameters.size(); ++i)
        if (std::string(kind->parameters[i].key) == key)
            return m.CORE_LAW.values.at(i);
    ADD_FAILURE() << "no parameter " << key;
    return NAN;
}

TieControls Confined(const char* dia = "10", const char* spacing = "100", const char* legsX = "4",
                     const char* legsY = "3")
{
    TieControls t;
    t.Confine = true;
    t.TieDia = dia;
    t.TieSpacing = spacing;
    t.TieFy = "420";
    t.TieLegsX = legsX;
    t.TieLegsY = legsY;
    return t;
}

SectionModel Typical(int shape, const TieControls& ties, CoreGrades grades = {})
{
    SectionModel m;
    StartUp(m);
    TypicalSectionBuilder b;
    b.controls.ComboBox1 = shape;
    b.ComboBox1Change();
    b.controls.Ties = ties;
    b.grades = grades;
    b.Button1Click(m);
    return m;
}

SectionModel Composite(int type, const TieControls& ties)
{
    SectionModel m;
    StartUp(m);
    CompositeSectionBuilder b;
    b.controls.ComboBox1 = type;
    b.ComboBox1Change();
    b.controls.Ties = ties;
    b.Button2Click(m);
    return m;
}

} // namespace

// The defaults put 25 mm bars at 35 mm from the edge: their faces are 22.5 mm
// in, the 10 mm ties' centreline 17.5 mm in.
TEST(ConfinedCore, OutlineIsTheTieCentrelineAndTheLawTakesTheRealCore)
{
    const struct {
        const char* name;
        SectionModel m;
        double bc, dc; // core to tie centrelines
        double shape, legsX, legsY;
    } cases[] = {
        {"typical rectangle 800 x 1000", Typical(0, Confined()), 765, 965, 1, 4, 3},
        {"typical circle 800", Typical(2, Confined()), 765, 765, 2, 2, 2},
        {"composite rectangle 1000 x 800", Composite(0, Confined()), 965, 765, 1, 4, 3},
        {"composite SRC circle 800", Composite(4, Confined()), 765, 765, 2, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SectionModel& m = c.m;
        if (c.shape == 1) {
            ASSERT_EQ(m.NCORE_POINT, 8);
            const double x = c.bc / 2, y = c.dc / 2;
            const std::vector<TPOS> expected{{-x, -y}, {-x, 0}, {-x, y}, {0, y}, {x, y}, {x, 0}, {x, -y}, {0, -y}};
            const std::vector<TPOS> got = Vertices(m.CORE_POLY, m.NCORE_POINT);
            EXPECT_NEAR(std::fabs(Area(got)), c.bc * c.dc, 1e-6);
            for (const TPOS& p : got)
                EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const TPOS& q) {
                    return std::fabs(p.X - q.X) < 1e-9 && std::fabs(p.Y - q.Y) < 1e-9;
                })) << p.X << ", " << p.Y;
        } else {
            ASSERT_EQ(m.NCORE_POINT, 24);
            for (int i = 0; i < m.NCORE_POINT; ++i)
                EXPECT_NEAR(std::hypot(m.CORE_POLY[static_cast<size_t>(i)].X, m.CORE_POLY[static_cast<size_t>(i)].Y),
                            c.bc / 2, 1e-9);
        }
        EXPECT_EQ(m.CORE_LAW.kind, "MANDER_CONFINED");
        EXPECT_EQ(Value(m, "fco"), m.CONC_MATS[1].FC);
        EXPECT_EQ(Value(m, "shape"), c.shape);
        EXPECT_NEAR(Value(m, "bc"), c.bc, 1e-9);
        EXPECT_NEAR(Value(m, "dc"), c.dc, 1e-9);
        EXPECT_EQ(Value(m, "s"), 100);
        EXPECT_EQ(Value(m, "dh"), 10);
        EXPECT_EQ(Value(m, "legs_x"), c.legsX);
        EXPECT_EQ(Value(m, "legs_y"), c.legsY);
        EXPECT_EQ(Value(m, "fyh"), 420);
        EXPECT_EQ(Value(m, "bars"), m.NBAR);
        EXPECT_NEAR(Value(m, "db"), 25, 1e-12);
        EXPECT_EQ(Value(m, "fyl"), m.STEEL_MATS[1].FY1);
        EXPECT_EQ(Value(m, "eps_cu"), 0); // from the energy balance
        const Concrete law = MakeConcreteLaw(m.CONC_MATS[1], m.CORE_LAW);
        // Confined, the core carries more than the grade's strength past the unconfined peak.
        EXPECT_GT(std::visit([](const auto& l) { return l.Stress(0.005); }, law.law), m.CONC_MATS[1].FC);
    }
}

TEST(ConfinedCore, CornerBundlesSetTheCoverAndTheBarsTheirMeanArea)
{
    // Corner bundles of 4 x 25 act as bars of 50 mm: their faces lie 10 mm in.
    TypicalSectionBuilder b;
    SectionModel m;
    StartUp(m);
    b.controls.ComboBox1 = 0;
    b.ComboBox1Change();
    b.controls.Edit[10] = "4";
    b.controls.Ties = Confined("8");
    b.Button1Click(m);
    EXPECT_NEAR(Value(m, "bc"), 800 - 2 * (35 - 25 - 4), 1e-9);
    double sum = 0;
    for (int i = 1; i <= m.NBAR; ++i)
        sum += m.BARS[static_cast<size_t>(i)].DB * m.BARS[static_cast<size_t>(i)].DB;
    EXPECT_NEAR(Value(m, "db"), std::sqrt(sum / m.NBAR), 1e-12);
}

TEST(ConfinedCore, TheGradesChosenGiveTheStrengths)
{
    const SectionModel m = Typical(2, Confined(), {4, 3});
    EXPECT_EQ(Value(m, "fco"), m.CONC_MATS[4].FC);
    EXPECT_EQ(Value(m, "fyl"), m.STEEL_MATS[3].FY1);
}

TEST(ConfinedCore, OffWritesTodaysSectionWhateverTheTieEditsHold)
{
    TieControls off = Confined("not a number", "-3", "0", "x");
    off.Confine = false;
    for (int shape : {0, 2}) {
        const SectionModel with = Typical(shape, off), without = Typical(shape, TieControls{});
        EXPECT_EQ(with.NCORE_POINT, 0);
        EXPECT_TRUE(with.CORE_LAW.IsDefault());
        ASSERT_EQ(with.NCONC_POINT, without.NCONC_POINT);
        for (int i = 0; i < with.NCONC_POINT; ++i) {
            EXPECT_EQ(with.CONC_POLY[static_cast<size_t>(i)].X, without.CONC_POLY[static_cast<size_t>(i)].X);
            EXPECT_EQ(with.CONC_POLY[static_cast<size_t>(i)].Y, without.CONC_POLY[static_cast<size_t>(i)].Y);
        }
        EXPECT_EQ(with.NBAR, without.NBAR);
    }
    // The composite's regeneration replaces a core the section had.
    SectionModel m = Composite(0, Confined());
    ASSERT_GT(m.NCORE_POINT, 0);
    CompositeSectionBuilder b;
    b.controls.ComboBox1 = 2; // a beam: no ties offered
    b.ComboBox1Change();
    b.controls.Ties = Confined();
    b.Button2Click(m);
    EXPECT_EQ(m.NCORE_POINT, 0);
    EXPECT_TRUE(m.CORE_LAW.IsDefault());
}

TEST(ConfinedCore, TiesWithoutSenseAreRefusedNamingTheirEdit)
{
    const struct {
        int shape;
        TieControls ties;
        const char* says;
    } cases[] = {
        {0, Confined("0"), "\"Tie Diameter(mm)\" must be greater than zero"},
        {0, Confined("10", "-5"), "\"Tie Spacing(mm)\" must be greater than zero"},
        {0, Confined("10", "100", "1"), "\"Tie Legs X\" counts the tie legs"},
        {0, Confined("30"), "The ties of 30 mm do not fit between the bars and the concrete edge"},
        {2, Confined("10", "8"), "The confined core's law:"}, // spacing below the tie diameter
        {1, Confined(), "generated for the rectangular and circular columns only, not the Rectangle Beam"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        try {
            Typical(c.shape, c.ties);
            ADD_FAILURE() << "not refused";
        } catch (const InputError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}
