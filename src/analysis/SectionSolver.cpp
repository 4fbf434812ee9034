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

// A section of default laws is never resolved: it analyses as it always has,
// even with a grade whose numbers the law library would refuse.
void SectionSolver::ReadSection(const SectionModel& m)
{
    SolverCore::ReadSection(m);
    lawLimits_ = false;
    limits_.clear();
    if (fibers_.laws.allDefault) // nothing chosen: the section's own rules
        return;
    limits_ = SectionLimitPoints(m, fibers_.laws);
    lawLimits_ = true;
}

void SectionSolver::TakeLastSolve(const SectionSolver& o)
{
    SolverCore::TakeLastSolve(o);
    governing_ = o.governing_;
}

// Rescales the plane so that the governing check point reaches the limit
// strain. A factor that cannot be formed keeps its previous value (1 before
// the first one), so under the concrete rule a plane without compressed
// points is left as it is.
//
// With laws of their own the plane is scaled until the first material reaches
// its ultimate strain; only a plane that no limit stops (nothing compressed,
// bars without an ultimate strain) falls back on the rule above.
double SectionSolver::ScaleFactor(Rule rule, double& s1, double& s2)
{
    if (lawLimits_) {
        const double s = LimitScale(limits_, ABC[1], ABC[2], ABC[3], &governing_);
        if (governing_.found) {
            CheckPointStrains();
            compressed_ = true;
            RequireFinite(s, "strain scale");
            return s;
        }
    }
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
    compressed_ = emax > 0;
    double s = s1;
    if (rule == Rule::Steel)
        s = std::max(s1, s2);
    else if (rule == Rule::ConcreteInTension && !compressed_)
        s = s2; // nothing compressed: the bars govern, the most stretched point at the limit
    RequireFinite(s, "strain scale");
    return s;
}

double SectionSolver::Iterate(Rule rule, int limit)
{
    double s1 = 1, s2 = 1, lambda = 0;
    iterations_ = 0;
    converged_ = false;
    compressed_ = false;
    while (iterations_ < limit && !converged_) {
        ++iterations_;
        lambda = Correct(ScaleFactor(rule, s1, s2));
    }
    return lambda;
}

SectionSolver::Pass SectionSolver::Keep(double lambda) const
{
    return {lambda,  ABC,       ABC2,        SS,         planeA_,     planeB_,
            planeC_, pointEps_, iterations_, converged_, compressed_, governing_};
}

void SectionSolver::Restore(const Pass& p)
{
    ABC = p.ABC, ABC2 = p.ABC2, SS = p.SS;
    planeA_ = p.a, planeB_ = p.b, planeC_ = p.c;
    pointEps_ = p.pointEps;
    converged_ = p.converged;
    compressed_ = p.compressed;
    governing_ = p.governing;
}

// An iteration that ended on a plane without a compressed check point had
// no limit to stop at (a concrete section), or stopped at the tension limit
// of a steel section. With nothing compressed, the most stretched check point
// at the limit gives the tension capacity NMIN on a ray of pure tension; with
// a moment, though, the steel near the less stretched face stays elastic and
// the state lies inside the capacity curve. The capacity there has a small
// compressed zone at the limit strain and all the steel yielded in tension
// (the tension end of the P-M curve). It is sought from a plane of the first
// state's direction with the neutral axis 3 % of the depth from its less
// stretched face, and the larger load fraction of the states that converge is
// kept. The constant initial stiffness moves such a plane slowly (its
// curvature is large, its corrections elastic), so this pass may take five
// times the usual count. The moments and the elastic plane are those StartSolve set.
double SectionSolver::SolveInTension(bool steel, double lambda)
{
    int total = iterations_;
    if (!steel) {
        ABC = elastic_;
        lambda = Iterate(Rule::ConcreteInTension);
        total += iterations_;
    }
    Pass best = Keep(lambda);
    const double b = planeB_, c = planeC_, g = std::hypot(b, c);
    if ((LL[2] != 0 || LL[3] != 0) && g > 0 && !pointEps_.empty()) {
        double hi = -HUGE_VAL, lo = HUGE_VAL;
        for (size_t j = 0; j < pointX_.size(); ++j) {
            const double t = (b * pointX_[j] + c * pointY_[j]) / g;
            hi = std::max(hi, t);
            lo = std::min(lo, t);
        }
        const double kappa = LIMIT_STRAIN / (0.03 * (hi - lo));
        if (std::isfinite(kappa) && kappa > 0) {
            ABC = {0, LIMIT_STRAIN - kappa * hi, kappa * b / g, kappa * c / g};
            const double l = Iterate(steel ? Rule::Steel : Rule::Concrete, 5 * MAX_ITERATIONS);
            total += iterations_;
            if (converged_ && compressed_ && (!best.converged || l > best.lambda))
                best = Keep(l);
        }
    }
    Restore(best);
    iterations_ = total;
    return best.lambda;
}

double SectionSolver::Solve(const SectionModel& m, double P, double MX, double MY, double K_P, double K_MX, double K_MY)
{
    haveState_ = false;
    governing_ = GoverningLimit{};
    for (double v : {P, MX, MY, K_P, K_MX, K_MY})
        if (!std::isfinite(v))
            throw InputError("The load-fraction solver needs finite loads and minimums.");
    StartSolve(m, 1000.0 * EffectiveAxial(P, K_P), 1000000.0 * EffectiveMoment(MX, K_MX),
               1000000.0 * EffectiveMoment(MY, K_MY));
    elastic_ = ABC;
    const bool steel = m.SECTION_KIND == 2;
    double lambda = Iterate(steel ? Rule::Steel : Rule::Concrete);
    if (!compressed_)
        lambda = SolveInTension(steel, lambda);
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
