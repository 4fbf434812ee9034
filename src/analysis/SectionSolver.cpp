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

double Norm(double a, double b, double c)
{
    return std::sqrt(a * a + b * b + c * c);
}

void RequireFinite(double v, const char* what)
{
    if (!std::isfinite(v))
        throw ArithmeticError(std::string("The load-fraction solver did not reach a finite ") + what + ".");
}

} // namespace

void SolveStats::Add(int count, bool converged)
{
    ++solves;
    iterations += count;
    if (count > 100)
        ++over100;
    if (!converged)
        ++unconverged;
}

void SolveStats::Merge(const SolveStats& o)
{
    solves += o.solves;
    iterations += o.iterations;
    over100 += o.over100;
    unconverged += o.unconverged;
}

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

SectionSolver::SectionSolver(Notifier& notifier) : notifier_(&notifier) {}

void SectionSolver::ReadSection(const SectionModel& m)
{
    if (m.NCFIB < 0 || (m.NCFIB > 0 && static_cast<size_t>(m.NCFIB) >= m.CFIBS.size()))
        throw InputError("The check-point count " + std::to_string(m.NCFIB) + " does not match the points stored.");
    fibers_.Pack(m);
    FORM_SECTION_STIFF_MATRIX(m, stiffness_);
    const size_t n = static_cast<size_t>(m.NCFIB);
    pointX_.resize(n);
    pointY_.resize(n);
    pointEps_.assign(n, 0.0);
    for (size_t j = 0; j < n; ++j) {
        pointX_[j] = m.CFIBS[j + 1].X;
        pointY_[j] = m.CFIBS[j + 1].Y;
    }
}

void SectionSolver::BeginBatch(const SectionModel& m)
{
    inBatch_ = false;
    ReadSection(m);
    inBatch_ = true;
}

// K^-1 and the elastic strain plane under the reference load; K^-1 then
// steers every correction of the solve (a constant initial flexibility).
void SectionSolver::ElasticStart()
{
    ABC = LL;
    KK = stiffness_;
    try {
        GAUSSJ(KK, 3, ABC, *notifier_);
    } catch (const ArithmeticError&) {
        throw ArithmeticError("Singular matrix: the section stiffness cannot be inverted "
                              "(the section has no fibers, or all of them lie on one line).");
    }
}

// Rescales the plane so that the governing check point reaches the limit
// strain. A factor that cannot be formed keeps its previous value (1 before
// the first one), so a plane without compressed points is left as it is.
double SectionSolver::ScaleFactor(int sectionKind, double& s1, double& s2)
{
    const double A = ABC[1], B = ABC[2], C = ABC[3];
    double emax = 0, emin = 0;
    for (size_t j = 0; j < pointEps_.size(); ++j) {
        const double eps = A + B * pointX_[j] + C * pointY_[j];
        pointEps_[j] = eps;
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
    double s1 = 1, s2 = 1, lambda = 0, A = 0, B = 0, C = 0;
    iterations_ = 0;
    converged_ = false;
    while (iterations_ < MAX_ITERATIONS && !converged_) {
        ++iterations_;
        const double s = ScaleFactor(sectionKind, s1, s2);
        for (int k = 1; k <= 3; ++k)
            ABC[static_cast<size_t>(k)] *= s;
        A = ABC[1], B = ABC[2], C = ABC[3];
        const SectionForces f = EvaluateSection(fibers_, A, B, C);
        SS = {0, f.N, f.Sx, f.Sy};
        const double lkl = CALC_LKL(3, KK, LL);
        if (lkl == 0)
            throw ArithmeticError("Division by zero: the reference load of the load-fraction solver is zero.");
        lambda = CALC_SKL(3, KK, SS, LL) / lkl;
        RequireFinite(lambda, "load fraction");
        CALC_KLS(KK, lambda, LL, SS, ABC, ABC2);
        ABC = ABC2;
        const double ss = Norm(SS[1], SS[2], SS[3]);
        if (ss == 0)
            throw ArithmeticError("Division by zero: no fiber carries stress under the load of the load-fraction "
                                  "solver (a concrete section strained entirely in tension?).");
        const double r = Norm(lambda * LL[1] - SS[1], lambda * LL[2] - SS[2], lambda * LL[3] - SS[3]) / ss;
        RequireFinite(r, "residual");
        for (int k = 1; k <= 3; ++k)
            RequireFinite(ABC[static_cast<size_t>(k)], "strain plane");
        converged_ = r < TOLERANCE;
    }
    planeA_ = A, planeB_ = B, planeC_ = C;
    return lambda;
}

double SectionSolver::Solve(const SectionModel& m, double P, double MX, double MY, double K_P, double K_MX, double K_MY)
{
    haveState_ = false;
    for (double v : {P, MX, MY, K_P, K_MX, K_MY})
        if (!std::isfinite(v))
            throw InputError("The load-fraction solver needs finite loads and minimums.");
    LL = {0, 1000.0 * EffectiveAxial(P, K_P), 1000000.0 * EffectiveMoment(MX, K_MX),
          1000000.0 * EffectiveMoment(MY, K_MY)};
    for (int k = 1; k <= 3; ++k)
        RequireFinite(LL[static_cast<size_t>(k)], "reference load");
    if (!inBatch_)
        ReadSection(m);
    ElasticStart();
    const double lambda = Iterate(m.SECTION_KIND);
    haveState_ = true;
    stats.Add(iterations_, converged_);
    return lambda;
}

void SectionSolver::LeaveState(SectionModel& m) const
{
    if (!haveState_)
        return;
    const size_t n = std::min(pointEps_.size(), m.CFIBS.empty() ? size_t{0} : m.CFIBS.size() - 1);
    for (size_t j = 0; j < n; ++j)
        m.CFIBS[j + 1].EPS = pointEps_[j];
    StoreFiberState(m, planeA_, planeB_, planeC_);
}

double SectionSolver::CALC_LOAD_FRACTION_TYPE1(SectionModel& m, double P, double MX, double MY, double K_P, double K_MX,
                                               double K_MY)
{
    const double lambda = Solve(m, P, MX, MY, K_P, K_MX, K_MY);
    LeaveState(m);
    return lambda;
}

} // namespace korsec
