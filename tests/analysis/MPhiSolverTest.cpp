// The moment-curvature window's solver: its strain limit is an argument, it
// takes the loads as they are, and it returns the true extreme strains.
#include "analysis/MPhiSolver.h"
#include "analysis/SectionSolver.h"
#include "HandSection.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace korsec;

namespace {

struct Column {
    SectionModel m;
    RecordingNotifier rn;
    MPhiSolver solver{rn};
    Column()
    {
        StartUp(m);
        korsec::test::BuildColumn800x1000(m, 100);
        SetSectionKind(m);
    }
};

} // namespace

TEST(MPhiSolver, LargestStrainReachesTheGivenLimitAndBothExtremesAreReturned)
{
    Column c;
    double lambda = 0, emax = 0, emin = 0;
    c.solver.CALC_LOAD_FRACTION_type2(c.m, 1000, 0, 500, 0.002, lambda, emax, emin);
    EXPECT_TRUE(c.solver.lastConverged());
    EXPECT_GT(lambda, 0);
    EXPECT_NEAR(emax, 0.002, 0.002 * 1e-3); // measured before the last rescaling
    EXPECT_LT(emin, 0);
    const auto [hi, lo] = test::PointExtremes(c.m);
    EXPECT_EQ(emax, hi);
    EXPECT_EQ(emin, lo);
    // No minimum magnitudes: the zero MX component stays zero.
    EXPECT_EQ(c.solver.LL[1], 1000000.0);
    EXPECT_EQ(c.solver.LL[2], 0.0);
    EXPECT_EQ(c.solver.LL[3], 500000000.0);
    // At convergence the resisting forces lie on the load ray.
    EXPECT_NEAR(c.solver.SS[2], 0.0, 1e-4 * c.solver.SS[3]);
    EXPECT_NEAR(c.solver.SS[1], lambda * 1000000.0, 1e-4 * c.solver.SS[3]);
    EXPECT_NEAR(c.solver.SS[3], lambda * 500000000.0, 1e-4 * c.solver.SS[3]);
}

TEST(MPhiSolver, ExtremesAreTheTrueOnesWhenTheWholeOutlineIsCompressed)
{
    Column c;
    double lambda = 0, emax = 0, emin = 0;
    c.solver.CALC_LOAD_FRACTION_type2(c.m, 5000, 0, 10, 0.002, lambda, emax, emin);
    EXPECT_NEAR(emax, 0.002, 0.002 * 1e-3);
    EXPECT_GT(emin, 0); // not held at 0
    EXPECT_LT(emin, emax);
}

TEST(MPhiSolver, SteelOnlySectionTakesItsCompressiveExtremeToTheLimit)
{
    SectionModel m;
    StartUp(m);
    korsec::test::BuildRectangle(m, 300, 400, 50, FIB_STEEL);
    SetSectionKind(m);
    ASSERT_EQ(m.SECTION_KIND, 2);
    RecordingNotifier rn;
    MPhiSolver s(rn);
    double lambda = 0, emax = 0, emin = 0;
    s.CALC_LOAD_FRACTION_type2(m, 3000, 0, 100, 0.003, lambda, emax, emin);
    EXPECT_NEAR(emax, 0.003, 0.003 * 1e-3); // the compressed side, though the stretched one is smaller
    EXPECT_LT(std::fabs(emin), emax);
}

TEST(MPhiSolver, FailuresAreClear)
{
    Column c;
    double lambda = 0, emax = 0, emin = 0;
    EXPECT_THROW(c.solver.CALC_LOAD_FRACTION_type2(c.m, 0, 0, 0, 0.002, lambda, emax, emin), ArithmeticError);
    EXPECT_THROW(c.solver.CALC_LOAD_FRACTION_type2(c.m, 1000, 0, 100, 0, lambda, emax, emin), ArithmeticError);
    c.m.NCFIB = 0;
    EXPECT_THROW(c.solver.CALC_LOAD_FRACTION_type2(c.m, 1000, 0, 100, 0.002, lambda, emax, emin), InputError);
    SectionModel empty;
    StartUp(empty);
    EXPECT_THROW(c.solver.CALC_LOAD_FRACTION_type2(empty, 1000, 0, 100, 0.002, lambda, emax, emin), InputError);
}
