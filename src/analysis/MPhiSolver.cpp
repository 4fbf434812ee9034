#include "analysis/MPhiSolver.h"

#include "util/Errors.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace korsec {

void MPhiSolver::ReadSection(const SectionModel& m)
{
    if (m.NCFIB == 0)
        throw InputError("The section has no outline check points to take the strain limit at: mesh it first.");
    // In moment-curvature the cover of a confined core spalls past its
    // ultimate strain and the core carries on (no effect without a core).
    // Said before packing, so the kernel's laws are formed once.
    fibers_.SetCoverSpalls(true);
    SolverCore::ReadSection(m);
}

// The extremes start from check point 1, so they are the true largest and
// smallest strains even when the whole outline is compressed. The factor
// keeps its sign and is kept from the last iteration while the largest
// strain is 0 (1 before any could be formed).
void MPhiSolver::ScaleFactor(double eps_max, double& s, double& emax, double& emin)
{
    CheckPointStrains();
    for (size_t j = 0; j < pointEps_.size(); ++j) {
        const double eps = pointEps_[j];
        if (j == 0)
            emax = emin = eps;
        emax = std::max(emax, eps);
        emin = std::min(emin, eps);
    }
    if (emax != 0)
        s = eps_max / emax;
    RequireFinite(s, "strain scale");
}

MPhiSolver::Result MPhiSolver::Iterate(double eps_max)
{
    double s = 1, lambda = 0, emax = 0, emin = 0;
    while (iterations_ < MAX_ITERATIONS && !converged_) {
        ++iterations_;
        ScaleFactor(eps_max, s, emax, emin);
        lambda = Correct(s);
    }
    return {lambda, emax, emin, planeA_, planeB_, planeC_};
}

MPhiSolver::Result MPhiSolver::Solve(const SectionModel& m, double P, double MX, double MY, double eps_max)
{
    haveState_ = false;
    for (double v : {P, MX, MY, eps_max})
        if (!std::isfinite(v))
            throw InputError("The moment-curvature solver needs a finite load and strain limit.");
    StartSolve(m, 1000.0 * P, 1000000.0 * MX, 1000000.0 * MY);
    const Result r = Iterate(eps_max);
    FinishSolve();
    return r;
}

void MPhiSolver::CALC_LOAD_FRACTION_type2(SectionModel& m, double P, double MX, double MY, double eps_max,
                                          double& LOAD_FRACTION, double& KMIN_EPS, double& KMAX_EPS)
{
    const Result r = Solve(m, P, MX, MY, eps_max);
    LeaveState(m);
    LOAD_FRACTION = r.lambda;
    KMIN_EPS = r.emax;
    KMAX_EPS = r.emin;
}

} // namespace korsec
