#include "analysis/SectionSolver.h"
#include "HandSection.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korsec;
using korsec::test::BuildRectangle;
using korsec::test::PerimeterBars;

namespace {

// A 400 x 400 C40 column with eight 25 mm bars, cells of 20.
SectionModel Square()
{
    SectionModel m;
    StartUp(m);
    BuildRectangle(m, 400, 400, 20, FIB_CONCRETE, 5, PerimeterBars(400, 400, 50, 3, 25));
    SetSectionKind(m);
    return m;
}

bool AllFinite(const SectionModel& m)
{
    for (int i = 1; i <= m.NFIB; ++i)
        if (!std::isfinite(m.FIBS[static_cast<size_t>(i)].EPS) || !std::isfinite(m.FIBS[static_cast<size_t>(i)].STRESS))
            return false;
    return true;
}

} // namespace

TEST(LoadFraction, MinimumMagnitudes)
{
    EXPECT_EQ(EffectiveAxial(0, 1000), 0);
    EXPECT_EQ(EffectiveAxial(-200, 1000), -1000);
    EXPECT_EQ(EffectiveAxial(2500, 1000), 2500);
    EXPECT_EQ(EffectiveMoment(0, 1000), 1000);
    EXPECT_EQ(EffectiveMoment(-200, 1000), -1000);
    EXPECT_EQ(EffectiveMoment(-2500, 1000), -2500);
    EXPECT_EQ(EffectiveMoment(0, 0), 0);
}

TEST(LoadFraction, PureBendingResistsOnlyTheMoment)
{
    SectionModel m = Square();
    RecordingNotifier n;
    SectionSolver s(n);
    const double lambda = s.CALC_LOAD_FRACTION_TYPE1(m, 0, 0, 100, 0, 0, 0);
    EXPECT_TRUE(s.lastConverged());
    const double norm = std::sqrt(s.SS[1] * s.SS[1] + s.SS[2] * s.SS[2] + s.SS[3] * s.SS[3]);
    EXPECT_LT(std::fabs(s.SS[1]), 1e-4 * norm);
    EXPECT_LT(std::fabs(s.SS[2]), 1e-4 * norm);
    EXPECT_NEAR(lambda * 100e6, s.SS[3], 1e-4 * norm);
    EXPECT_GT(lambda, 1); // a 400 square carries more than 100 kNm
    // The most compressed corner sits at the limit strain.
    double top = -1;
    for (int j = 1; j <= m.NCFIB; ++j)
        top = std::max(top, m.CFIBS[static_cast<size_t>(j)].EPS);
    EXPECT_GT(top, 0);
    EXPECT_TRUE(AllFinite(m));
    EXPECT_TRUE(n.messages.empty());
}

TEST(LoadFraction, ScalingTheLoadDividesLambda)
{
    SectionModel m = Square();
    RecordingNotifier n;
    SectionSolver s(n);
    const double l1 = s.CALC_LOAD_FRACTION_TYPE1(m, 1500, 120, -80, 0, 0, 0);
    for (double f : {0.1, 3.0, 250.0}) {
        const double lf = s.CALC_LOAD_FRACTION_TYPE1(m, 1500 * f, 120 * f, -80 * f, 0, 0, 0);
        EXPECT_NEAR(lf * f, l1, 1e-9 * l1) << f;
    }
    // The capacity point itself lies on the surface: lambda 1.
    EXPECT_NEAR(s.CALC_LOAD_FRACTION_TYPE1(m, 1500 * l1, 120 * l1, -80 * l1, 0, 0, 0), 1.0, 1e-6);
}

TEST(LoadFraction, SteelOnlyBendingReachesTheLimitOnTheLesserSide)
{
    SectionModel m;
    StartUp(m);
    BuildRectangle(m, 200, 300, 10, FIB_STEEL, 1);
    SetSectionKind(m);
    ASSERT_EQ(m.SECTION_KIND, 2);
    RecordingNotifier n;
    SectionSolver s(n);
    s.CALC_LOAD_FRACTION_TYPE1(m, 0, 0, 500, 0, 0, 0);
    // Recover the last rescaled plane from three fibers and read it at the corners.
    const TFIB &a = m.FIBS[1], &b = m.FIBS[2], &c = m.FIBS[61];
    const double det = (b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y);
    ASSERT_NE(det, 0);
    const double B = ((b.EPS - a.EPS) * (c.Y - a.Y) - (c.EPS - a.EPS) * (b.Y - a.Y)) / det;
    const double C = ((b.X - a.X) * (c.EPS - a.EPS) - (c.X - a.X) * (b.EPS - a.EPS)) / det;
    const double A = a.EPS - B * a.X - C * a.Y;
    double emax = 0, emin = 0;
    for (int j = 1; j <= 4; ++j) {
        const double e = A + B * m.CFIBS[static_cast<size_t>(j)].X + C * m.CFIBS[static_cast<size_t>(j)].Y;
        emax = std::max(emax, e);
        emin = std::min(emin, e);
    }
    EXPECT_NEAR(std::min(emax, -emin), 0.005, 1e-9);
    EXPECT_GE(std::max(emax, -emin), 0.005 - 1e-9);
}

TEST(LoadFraction, FailuresAreArithmeticErrorsWithoutUndefinedNumbers)
{
    RecordingNotifier n;
    SectionSolver s(n);
    SectionModel empty;
    StartUp(empty);
    // An empty section says what it lacks, once, and no "Singular matrix." before it.
    try {
        s.CALC_LOAD_FRACTION_TYPE1(empty, 100, 0, 100, 0, 0, 0);
        ADD_FAILURE() << "an empty section was solved";
    } catch (const InputError& e) {
        EXPECT_STREQ(e.what(), "The section has no fibers: mesh it before analysing it.");
    }
    EXPECT_TRUE(n.messages.empty());

    // Plain concrete: refused with its reason, nothing written.
    SectionModel plain;
    StartUp(plain);
    BuildRectangle(plain, 300, 300, 30);
    SetSectionKind(plain);
    EXPECT_THROW(s.CALC_LOAD_FRACTION_TYPE1(plain, -100, 0, 0, 0, 0, 0), InputError);
    EXPECT_TRUE(AllFinite(plain));

    // Fibers all on one line: the stiffness is singular, said once with its cause.
    SectionModel line;
    StartUp(line);
    BuildRectangle(line, 300, 300, 30, FIB_CONCRETE, 1, PerimeterBars(300, 300, 50, 2, 20));
    for (size_t i = 1; i < line.FIBS.size(); ++i)
        line.FIBS[i].Y = 0;
    RecordingNotifier ln;
    SectionSolver ls(ln);
    EXPECT_THROW(ls.CALC_LOAD_FRACTION_TYPE1(line, 100, 0, 100, 0, 0, 0), ArithmeticError);
    EXPECT_TRUE(ln.messages.empty());

    // A zero load with zero minimums.
    SectionModel sq = Square();
    EXPECT_THROW(s.CALC_LOAD_FRACTION_TYPE1(sq, 0, 0, 0, 0, 0, 0), ArithmeticError);
    EXPECT_THROW(s.CALC_LOAD_FRACTION_TYPE1(sq, NAN, 0, 0, 0, 0, 0), InputError);
    // ... but the minimums turn it into a load the section can be checked for.
    EXPECT_GT(s.CALC_LOAD_FRACTION_TYPE1(sq, 0, 0, 0, 1000, 1000, 1000), 0);
    EXPECT_EQ(s.LL[1], 0);
    EXPECT_EQ(s.LL[2], 1e9);
    EXPECT_EQ(s.LL[3], 1e9);
}

TEST(LoadFraction, LeavesTheLastIterationInFibersAndCheckPoints)
{
    SectionModel m = Square();
    RecordingNotifier n;
    SectionSolver s(n);
    s.CALC_LOAD_FRACTION_TYPE1(m, 800, 60, 150, 0, 0, 0);
    // Fibers: the rescaled plane, stresses by the laws.
    const TFIB &a = m.FIBS[1], &b = m.FIBS[2], &c = m.FIBS[41];
    const double det = (b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y);
    ASSERT_NE(det, 0);
    const double B = ((b.EPS - a.EPS) * (c.Y - a.Y) - (c.EPS - a.EPS) * (b.Y - a.Y)) / det;
    const double C = ((b.X - a.X) * (c.EPS - a.EPS) - (c.X - a.X) * (b.EPS - a.EPS)) / det;
    const double A = a.EPS - B * a.X - C * a.Y;
    const TFIB& bar = m.FIBS[static_cast<size_t>(m.NFIB)];
    EXPECT_EQ(bar.STRESS, STEEL01(200000, bar.FY1, bar.EPS));
    // Check points: the same plane before its rescaling to 0.005.
    double emax = 0;
    for (int j = 1; j <= m.NCFIB; ++j)
        emax = std::max(emax, m.CFIBS[static_cast<size_t>(j)].EPS);
    ASSERT_GT(emax, 0);
    const double scale = 0.005 / emax;
    for (int j = 1; j <= m.NCFIB; ++j) {
        const TCFIB& p = m.CFIBS[static_cast<size_t>(j)];
        EXPECT_NEAR(A + B * p.X + C * p.Y, p.EPS * scale, 1e-9) << j;
    }
}

// Loads without moment, as minimums of 0 leave them: pure compression takes
// the squash load, pure tension the steel's tension capacity, for a concrete
// and a steel section; only an all-zero load is refused.
TEST(LoadFraction, AxialLoadsAloneReachTheAxialCapacities)
{
    SectionModel concrete = Square(), steel;
    StartUp(steel);
    BuildRectangle(steel, 200, 300, 10, FIB_STEEL, 1);
    SetSectionKind(steel);
    RecordingNotifier n;
    SectionSolver s(n);
    for (SectionModel* m : {&concrete, &steel}) {
        double squash = 0, tension = 0;
        for (int i = 1; i <= m->NFIB; ++i) {
            const TFIB& f = m->FIBS[static_cast<size_t>(i)];
            squash += f.AREA * (f.TY == FIB_CONCRETE ? f.FC : f.FY1) / 1000;
            tension -= f.TY == FIB_CONCRETE ? 0 : f.AREA * f.FY1 / 1000;
        }
        for (double P : {1000.0, -1000.0, -50.0}) {
            const double lambda = s.Solve(*m, P, 0, 0, 0, 0, 0);
            EXPECT_NEAR(lambda, (P > 0 ? squash : tension) / P, 1e-9 * std::fabs(squash / P))
                << "kind " << m->SECTION_KIND << ", P " << P;
        }
        EXPECT_THROW(s.Solve(*m, 0, 0, 0, 0, 0, 0), ArithmeticError);
    }
}
