#include "analysis/SectionSolver.h"

#include "util/Errors.h"

#include <algorithm>
#include <cmath>

namespace korsec {

namespace {

double SignOf(double v)
{
    return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
}

} // namespace

double EffectiveAxial(double P, double K_P)
{
    return SignOf(P) * std::max(std::fabs(P), K_P);
}

double EffectiveMoment(double M, double K_M)
{
    if (M == 0)
        return K_M;
    return SignOf(M) * std::max(std::fabs(M), K_M);
}

void SetSectionKind(SectionModel& m)
{
    m.SECTION_KIND = m.NCONC_POINT > 0 ? 1 : 2;
}

// Rescales the plane so that the governing check point reaches the limit
// strain. A factor that cannot be formed keeps its previous value (1 before
// the first one), so a plane without compressed points is left as it is.
double SectionSolver::ScaleFactor(int sectionKind, double& s1, double& s2)
{
    CheckPointStrains();
    double emax = 0, emin = 0;
    for (double eps : pointEps_) {
        emax = std::max(emax, eps);
        emin = std::min(emin, eps);
    }
    if (emax != 0)
        s1 = std::fabs(LIMIT_STRAIN / emax);
    if (emin != 0)
        s2 = std::fabs(LIMIT_STRAIN / emin);
    const double s = sectionKind == 2 ? std::max(s1, s2) : s1;
    RequireFinite(s, "strain scale");
    return s;
}

double SectionSolver::Iterate(int sectionKind)
{
    double s1 = 1, s2 = 1, lambda = 0;
    while (iterations_ < MAX_ITERATIONS && !converged_) {
        ++iterations_;
        lambda = Correct(ScaleFactor(sectionKind, s1, s2));
    }
    return lambda;
}

double SectionSolver::Solve(const SectionModel& m, double P, double MX, double MY, double K_P, double K_MX, double K_MY)
{
    haveState_ = false;
    for (double v : {P, MX, MY, K_P, K_MX, K_MY})
        if (!std::isfinite(v))
            throw InputError("The load-fraction solver needs finite loads and minimums.");
    StartSolve(m, 1000.0 * EffectiveAxial(P, K_P), 1000000.0 * EffectiveMoment(MX, K_MX),
               1000000.0 * EffectiveMoment(MY, K_MY));
    const double lambda = Iterate(m.SECTION_KIND);
    FinishSolve();
    return lambda;
}

double SectionSolver::CALC_LOAD_FRACTION_TYPE1(SectionModel& m, double P, double MX, double MY, double K_P, double K_MX,
                                               double K_MY)
{
    const double lambda = Solve(m, P, MX, MY, K_P, K_MX, K_MY);
    LeaveState(m);
    return lambda;
}

} // namespace korsec
