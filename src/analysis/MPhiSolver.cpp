#include "analysis/MPhiSolver.h"

#include "util/Errors.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace korsec {

namespace {

double Norm(double a, double b, double c)
{
    return std::sqrt(a * a + b * b + c * c);
}

void RequireFinite(double v, const char* what)
{
    if (!std::isfinite(v))
        throw ArithmeticError(std::string("The moment-curvature solver did not reach a finite ") + what + ".");
}

} // namespace

void MPhiSolver::ReadSection(const SectionModel& m)
{
    if (m.NCFIB < 0 || (m.NCFIB > 0 && static_cast<size_t>(m.NCFIB) >= m.CFIBS.size()))
        throw InputError("The check-point count " + std::to_string(m.NCFIB) + " does not match the points stored.");
    if (m.NCFIB == 0)
        throw InputError("The section has no outline check points to take the strain limit at: mesh it first.");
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

void MPhiSolver::BeginBatch(const SectionModel& m)
{
    inBatch_ = false;
    ReadSection(m);
    inBatch_ = true;
}

void MPhiSolver::ElasticStart()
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

// The extremes start from check point 1, so they are the true largest and
// smallest strains even when the whole outline is compressed. The factor
// keeps its sign and is kept from the last iteration while the largest
// strain is 0 (1 before any could be formed).
void MPhiSolver::ScaleFactor(double eps_max, double& s, double& emax, double& emin)
{
    const double A = ABC[1], B = ABC[2], C = ABC[3];
    for (size_t j = 0; j < pointEps_.size(); ++j) {
        const double eps = A + B * pointX_[j] + C * pointY_[j];
        pointEps_[j] = eps;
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
    double s = 1, lambda = 0, emax = 0, emin = 0, A = 0, B = 0, C = 0;
    iterations_ = 0;
    converged_ = false;
    while (iterations_ < SectionSolver::MAX_ITERATIONS && !converged_) {
        ++iterations_;
        ScaleFactor(eps_max, s, emax, emin);
        for (int k = 1; k <= 3; ++k)
            ABC[static_cast<size_t>(k)] *= s;
        A = ABC[1], B = ABC[2], C = ABC[3];
        const SectionForces f = EvaluateSection(fibers_, A, B, C);
        SS = {0, f.N, f.Sx, f.Sy};
        const double lkl = CALC_LKL(3, KK, LL);
        if (lkl == 0)
            throw ArithmeticError("Division by zero: the load of the moment-curvature solver is zero.");
        lambda = CALC_SKL(3, KK, SS, LL) / lkl;
        RequireFinite(lambda, "load fraction");
        CALC_KLS(KK, lambda, LL, SS, ABC, ABC2);
        ABC = ABC2;
        const double ss = Norm(SS[1], SS[2], SS[3]);
        if (ss == 0)
            throw ArithmeticError("Division by zero: no fiber carries stress in the moment-curvature solver "
                                  "(a strain limit of 0, or the section strained entirely in tension?).");
        const double r = Norm(lambda * LL[1] - SS[1], lambda * LL[2] - SS[2], lambda * LL[3] - SS[3]) / ss;
        RequireFinite(r, "residual");
        for (int k = 1; k <= 3; ++k)
            RequireFinite(ABC[static_cast<size_t>(k)], "strain plane");
        converged_ = r < SectionSolver::TOLERANCE;
    }
    planeA_ = A, planeB_ = B, planeC_ = C;
    return {lambda, emax, emin};
}

MPhiSolver::Result MPhiSolver::Solve(const SectionModel& m, double P, double MX, double MY, double eps_max)
{
    haveState_ = false;
    for (double v : {P, MX, MY, eps_max})
        if (!std::isfinite(v))
            throw InputError("The moment-curvature solver needs a finite load and strain limit.");
    LL = {0, 1000.0 * P, 1000000.0 * MX, 1000000.0 * MY};
    for (int k = 1; k <= 3; ++k)
        RequireFinite(LL[static_cast<size_t>(k)], "reference load");
    if (!inBatch_)
        ReadSection(m);
    ElasticStart();
    const Result r = Iterate(eps_max);
    haveState_ = true;
    stats.Add(iterations_, converged_);
    return r;
}

void MPhiSolver::LeaveState(SectionModel& m) const
{
    if (!haveState_)
        return;
    const size_t n = std::min(pointEps_.size(), m.CFIBS.empty() ? size_t{0} : m.CFIBS.size() - 1);
    for (size_t j = 0; j < n; ++j)
        m.CFIBS[j + 1].EPS = pointEps_[j];
    StoreFiberState(m, planeA_, planeB_, planeC_);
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
