#include "analysis/SolverCore.h"

#include "util/Errors.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace korsec {

namespace {

double Norm(double a, double b, double c) { return std::sqrt(a * a + b * b + c * c); }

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

void SolverCore::RequireFinite(double v, const char* what) const
{
    if (!std::isfinite(v))
        throw ArithmeticError(std::string("The ") + name_ + " did not reach a finite " + what + ".");
}

void SolverCore::ReadSection(const SectionModel& m)
{
    if (m.NCFIB < 0 || (m.NCFIB > 0 && static_cast<size_t>(m.NCFIB) >= m.CFIBS.size()))
        throw InputError("The check-point count " + std::to_string(m.NCFIB) + " does not match the points stored.");
    fibers_.Pack(m);
    if (fibers_.count == 0)
        throw InputError("The section has no fibers: mesh it before analysing it.");
    RequireTensionFibers();
    FORM_SECTION_STIFF_MATRIX(m, stiffness_);
    const size_t n = static_cast<size_t>(m.NCFIB);
    pointX_.resize(n);
    pointY_.resize(n);
    pointEps_.assign(n, 0.0);
    double reach = 0;
    for (size_t j = 0; j < n; ++j) {
        pointX_[j] = m.CFIBS[j + 1].X;
        pointY_[j] = m.CFIBS[j + 1].Y;
        reach = std::max(reach, std::hypot(pointX_[j], pointY_[j]));
    }
    if (n == 0) // without check points the farthest fiber sets the reach
        for (int i = 0; i < fibers_.count; ++i)
            reach = std::max(reach, std::hypot(fibers_.X[static_cast<size_t>(i)], fibers_.Y[static_cast<size_t>(i)]));
    lever_ = reach > 0 && std::isfinite(reach) ? reach : 1.0;
}

// Concrete carries no tension here. A section without bars or steel therefore
// bends only while compressed, with a compressed zone that shrinks to nothing
// towards zero axial force; the constant initial stiffness that steers the
// iteration is then many times that of the cracked section, and the solves
// stop unconverged, with capacities that are not the section's. Such a section
// is refused rather than given numbers nobody could sign.
void SolverCore::RequireTensionFibers() const
{
    for (int ty : fibers_.TY)
        if (ty == FIB_STEEL || ty == FIB_REBAR)
            return;
    throw InputError("The section has no reinforcing bars and no steel: plain concrete carries no tension, "
                     "and the fiber analysis cannot find its bending capacity. Add bars or a steel shape.");
}

void SolverCore::BeginBatch(const SectionModel& m)
{
    inBatch_ = false;
    ReadSection(m);
    inBatch_ = true;
}

void SolverCore::StartSolve(const SectionModel& m, double N, double Mx, double My)
{
    haveState_ = false;
    LL = {0, N, Mx, My};
    for (int k = 1; k <= 3; ++k)
        RequireFinite(LL[static_cast<size_t>(k)], "reference load");
    if (!inBatch_)
        ReadSection(m);
    // K^-1 and the elastic strain plane under the reference load; K^-1 then
    // steers every correction of the solve (a constant initial flexibility).
    ABC = LL;
    KK = stiffness_;
    // The inversion's one message, "Singular matrix.", comes just before its
    // error; the error below says the same with its cause.
    RecordingNotifier inversion;
    try {
        GAUSSJ(KK, 3, ABC, inversion);
    } catch (const ArithmeticError&) {
        throw ArithmeticError("Singular matrix: the section stiffness cannot be inverted "
                              "(all of its fibers lie on one line).");
    }
    iterations_ = 0;
    converged_ = false;
}

void SolverCore::FinishSolve()
{
    haveState_ = true;
    stats.Add(iterations_, converged_);
}

void SolverCore::CheckPointStrains()
{
    const double A = ABC[1], B = ABC[2], C = ABC[3];
    for (size_t j = 0; j < pointEps_.size(); ++j)
        pointEps_[j] = A + B * pointX_[j] + C * pointY_[j];
}

// The residual in N and N mm is ruled by the moments, which are a thousand
// times larger in those units: near pure bending it passes while the state's
// axial force is still far from lambda P. Measured again with the moments as
// forces at the section's reach, the axial force weighs alike; a solve must
// pass both measures.
double SolverCore::BalancedResidual(double rN, double rX, double rY) const
{
    const double d = lever_;
    return Norm(rN, rX / d, rY / d) / Norm(SS[1], SS[2] / d, SS[3] / d);
}

double SolverCore::Correct(double s)
{
    for (int k = 1; k <= 3; ++k)
        ABC[static_cast<size_t>(k)] *= s;
    planeA_ = ABC[1], planeB_ = ABC[2], planeC_ = ABC[3];
    const SectionForces f = EvaluateSection(fibers_, planeA_, planeB_, planeC_);
    SS = {0, f.N, f.Sx, f.Sy};
    const double lkl = CALC_LKL(3, KK, LL);
    if (lkl == 0)
        throw ArithmeticError(std::string("Division by zero: the reference load of the ") + name_ + " is zero.");
    const double lambda = CALC_SKL(3, KK, SS, LL) / lkl;
    RequireFinite(lambda, "load fraction");
    CALC_KLS(KK, lambda, LL, SS, ABC, ABC2);
    ABC = ABC2;
    const double ss = Norm(SS[1], SS[2], SS[3]);
    if (ss == 0)
        throw ArithmeticError(std::string("Division by zero: no fiber carries stress under the load of the ") +
                              name_ + " (a section strained entirely in tension, or a strain limit of 0?).");
    const double rN = lambda * LL[1] - SS[1], rX = lambda * LL[2] - SS[2], rY = lambda * LL[3] - SS[3];
    const double r = std::max(Norm(rN, rX, rY) / ss, BalancedResidual(rN, rX, rY));
    RequireFinite(r, "residual");
    for (int k = 1; k <= 3; ++k)
        RequireFinite(ABC[static_cast<size_t>(k)], "strain plane");
    converged_ = r < TOLERANCE;
    return lambda;
}

void SolverCore::TakeLastSolve(const SolverCore& o)
{
    KK = o.KK;
    LL = o.LL, ABC = o.ABC, ABC2 = o.ABC2, SS = o.SS;
    pointEps_ = o.pointEps_;
    planeA_ = o.planeA_, planeB_ = o.planeB_, planeC_ = o.planeC_;
    iterations_ = o.iterations_;
    converged_ = o.converged_;
    haveState_ = o.haveState_;
}

void SolverCore::LeaveState(SectionModel& m) const
{
    if (!haveState_)
        return;
    const size_t n = std::min(pointEps_.size(), m.CFIBS.empty() ? size_t{0} : m.CFIBS.size() - 1);
    for (size_t j = 0; j < n; ++j)
        m.CFIBS[j + 1].EPS = pointEps_[j];
    StoreFiberState(m, fibers_, planeA_, planeB_, planeC_);
}

} // namespace korsec
