// Myy-Mzz interaction curve: for every moment direction around the circle,
// the moment the section carries together with a fixed axial force.
#include "analysis/InteractionCurves.h"

#include "util/Errors.h"
#include "util/Format.h"

#include <algorithm>
#include <cmath>

namespace korsec {

namespace {
constexpr double kDegToRad = 0.017453292519943295769;
}

void InteractionCurves::RUN_MM_CURVE_ANALYSIS(SectionModel& m, double AXIAL_FORCE)
{
    if (!std::isfinite(AXIAL_FORCE))
        throw InputError("The axial force is not a finite number.");
    const int steps = m.MM_NSTEP;
    CheckMMSteps(steps);
    const double squash = CheckAxialForce(m, AXIAL_FORCE).NMAX;
    MM_MX.assign(static_cast<size_t>(steps) + 1, 0.0);
    MM_MY.assign(static_cast<size_t>(steps) + 1, 0.0);
    MM_LIMIT.assign(static_cast<size_t>(steps) + 1, GoverningLimit{});
    mmSteps_ = steps;
    SolverBatch batch(solver, m);
    // The angles are independent: they are solved on the cores available.
    const auto solveAngle = [&](SectionSolver& s, int i) {
        const double theta = static_cast<double>(i * 360) / steps;
        double MX = 0, MY = 0;
        PMMPoint(m, s, std::sin(theta * kDegToRad), std::cos(theta * kDegToRad), AXIAL_FORCE, squash, MX, MY);
        MM_MX[static_cast<size_t>(i)] = MX;
        MM_MY[static_cast<size_t>(i)] = MY;
        MM_LIMIT[static_cast<size_t>(i)] = s.governingLimit();
    };
    SolveOnCores<SectionSolver>(solver, steps + 1, solveAngle, [&](int first) {
        std::fill(MM_MX.begin() + first, MM_MX.end(), 0.0);
        std::fill(MM_MY.begin() + first, MM_MY.end(), 0.0);
        std::fill(MM_LIMIT.begin() + first, MM_LIMIT.end(), GoverningLimit{});
    });
    solver.LeaveState(m);
}

double RunMMAnalysis(SectionModel& m, InteractionCurves& curves, const std::string& axialForceText)
{
    SetSectionKind(m);
    const double axial = StrToFloat(axialForceText);
    curves.RUN_MM_CURVE_ANALYSIS(m, axial);
    return axial;
}

} // namespace korsec
