// How hard the solver works on the standard curves (n = 30, m = 24): the
// number of solves that needed more than 100 iterations and the number that
// ran out of the 1000. Printed for the record; the curves must come out finite.
#include "HandSection.h"
#include "analysis/InteractionCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

using namespace korsec;

namespace {

void Survey(const char* name, SectionModel& m)
{
    m.PM_NSTEP = 30;
    m.MM_NSTEP = 24;
    SetSectionKind(m);
    RecordingNotifier rn;
    InteractionCurves c(rn);
    c.RUN_PM_CURVE_ANALYSIS(m, 0);
    c.RUN_PM_CURVE_ANALYSIS(m, -90);
    const SolveStats pm = c.solver.stats;
    c.solver.stats = {};
    c.RUN_MM_CURVE_ANALYSIS(m, 0);
    c.RUN_MM_CURVE_ANALYSIS(m, 0.5 * c.NMAX);
    const SolveStats mm = c.solver.stats;
    std::cout << name << ": P-M (Mxx, Myy) " << pm.solves << " solves, " << pm.over100 << " over 100 iterations, "
              << pm.unconverged << " over 1000; Myy-Mzz (P = 0, P = NMAX/2) " << mm.solves << " solves, " << mm.over100
              << " over 100, " << mm.unconverged << " over 1000\n";
    for (double v : c.PM_M)
        EXPECT_TRUE(std::isfinite(v));
}

} // namespace

TEST(IterationSurvey, StandardCurves)
{
    SectionModel column;
    StartUp(column);
    korsec::test::BuildColumn800x1000(column, 20);
    Survey("800 x 1000 column", column);

    SectionModel square;
    StartUp(square);
    korsec::test::BuildRectangle(square, 400, 400, 20, FIB_CONCRETE, 1, {{-150, -150, 25}});
    Survey("400 square, one bar", square);
}
