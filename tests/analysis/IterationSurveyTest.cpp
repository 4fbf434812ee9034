// How hard the solver works on the standard curves (n = 30, m = 24): the
// number of solves that needed more than 100 iterations and the number that
// ran out of the 1000. Printed for the record; the curves must come out finite.
#include "analysis/InteractionCurves.h"
#include "mesh/MeshSection.h"
#include "model/SectionFile.h"
#include "support/Paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>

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
    c.RUN_MM_CURVE_ANALYSIS(m, 1000);
    const SolveStats mm = c.solver.stats;
    std::cout << name << ": P-M (Mxx, Myy) " << pm.solves << " solves, " << pm.iterations << " iterations, "
              << pm.over100 << " over 100, " << pm.unconverged << " over 1000; Myy-Mzz (P = 0, P = 1000) "
              << mm.solves << " solves, " << mm.iterations << " iterations, " << mm.over100 << " over 100, "
              << mm.unconverged << " over 1000\n";
    for (double v : c.PM_M)
        EXPECT_TRUE(std::isfinite(v));
}

} // namespace

TEST(IterationSurvey, StandardCurves)
{
    for (const char* name : {"examples/square400.sec", "examples/column800x1000.sec"}) {
        for (const char* size : {"100", "20"}) {
            SectionModel m;
            StartUp(m);
            OpenSection(m, test::SourcePath(name));
            RecordingNotifier mn;
            MeshSection(m, MeshSettings{size, 0, 0, 0}, mn);
            Survey((std::string(name) + " meshed at " + size).c_str(), m);
        }
    }
}
