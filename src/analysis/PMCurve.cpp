// P-M interaction curve: capacity points on rays from the origin, spread from
// the tension end through bending to pure compression and back on the
// opposite side.
#include "analysis/InteractionCurves.h"

#include "util/Errors.h"
#include "util/Format.h"

#include <cmath>

namespace korsec {

namespace {

constexpr double kDegToRad = 0.017453292519943295769;
constexpr double kUnitMoment = 1000000.0; // kNm: a trial moment far beyond any capacity

void RequireFinite(double v)
{
    if (!std::isfinite(v))
        throw ArithmeticError("The interaction curve reached a number that is not finite.");
}

} // namespace

void CheckPMSteps(int n)
{
    if (n < 2 || n > MAX_CURVE_STEPS)
        throw InputError("The P-M analysis needs between 2 and " + FormatD(MAX_CURVE_STEPS) +
                         " axial-force steps; the setting is " + FormatD(n) + ".");
}

void CheckMMSteps(int m)
{
    if (m < 1 || m > MAX_CURVE_STEPS)
        throw InputError("The Myy-Mzz analysis needs between 1 and " + FormatD(MAX_CURVE_STEPS) +
                         " angle steps; the setting is " + FormatD(m) + ".");
}

namespace {

// The resultant (kN) of every fiber at the uniform strain eps under the laws.
double UniformForce(const SectionModel& m, const SectionLaws& laws, double eps)
{
    double sum = 0;
    for (size_t i = 0; i < laws.concreteOf.size() && i + 1 < m.FIBS.size(); ++i) {
        const TFIB& f = m.FIBS[i + 1];
        if (laws.concreteOf[i] >= 0)
            sum += f.AREA * Stress(laws.concrete[static_cast<size_t>(laws.concreteOf[i])], eps);
        else if (laws.steelOf[i] >= 0)
            sum += f.AREA * Stress(laws.steel[static_cast<size_t>(laws.steelOf[i])], eps);
    }
    return sum / 1000;
}

// With laws of their own the ends of the range are the uniform strains at
// which the first material reaches its ultimate strain; a side that no
// material limits keeps the solver's rule, a check point at its limit strain.
AxialRange LawAxialCapacity(const SectionModel& m, const SectionLaws& laws)
{
    const std::vector<LimitPoint> points = SectionLimitPoints(m, laws);
    double squeezed = LimitScale(points, 1, 0, 0, nullptr);
    double stretched = LimitScale(points, -1, 0, 0, nullptr);
    if (!std::isfinite(squeezed))
        squeezed = SectionSolver::LIMIT_STRAIN;
    if (!std::isfinite(stretched))
        stretched = SectionSolver::LIMIT_STRAIN;
    return {UniformForce(m, laws, -stretched), UniformForce(m, laws, squeezed)};
}

} // namespace

AxialRange AxialCapacity(const SectionModel& m)
{
    return AxialCapacity(m, ChoosesLaws(m) ? ResolveSectionLaws(m) : SectionLaws{});
}

AxialRange AxialCapacity(const SectionModel& m, const SectionLaws& laws)
{
    if (m.NFIB < 0 || (m.NFIB > 0 && static_cast<size_t>(m.NFIB) >= m.FIBS.size()))
        throw InputError("The fiber count " + FormatD(m.NFIB) + " does not match the fibers stored.");
    if (!laws.allDefault)
        return LawAxialCapacity(m, laws);
    double squash = 0, tension = 0;
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIBS[static_cast<size_t>(i)];
        if (f.TY == FIB_CONCRETE) {
            squash += f.AREA * f.FC;
        } else if (f.TY == FIB_STEEL || f.TY == FIB_REBAR) {
            squash += f.AREA * f.FY1;
            tension += f.AREA * f.FY1;
        }
    }
    return {-tension / 1000, squash / 1000};
}

AxialRange CheckAxialForce(const SectionModel& m, double P)
{
    if (m.NFIB <= 0)
        return {};
    return CheckAxialForce(m, P, ChoosesLaws(m) ? ResolveSectionLaws(m) : SectionLaws{});
}

AxialRange CheckAxialForce(const SectionModel& m, double P, const SectionLaws& laws)
{
    if (m.NFIB <= 0)
        return {};
    const AxialRange r = AxialCapacity(m, laws);
    if (P >= r.NMIN && P <= r.NMAX)
        return r;
    const std::string given = std::fabs(P) < 1e9 ? FormatF(P, 1) : FormatE(P, 3);
    throw InputError("The axial force " + given + " kN lies outside what the section carries: from " +
                     FormatF(r.NMIN, 1) + " kN (tension capacity) to " + FormatF(r.NMAX, 1) +
                     " kN (squash load), compression positive.");
}

void InteractionCurves::CALC_NMAX(const SectionModel& m)
{
    const AxialRange r = AxialCapacity(m);
    NMAX = r.NMAX;
    NMIN = r.NMIN;
}

// CALC_PMM_POINT on a given solver: the moment of direction (SINA, COSA)
// that the section carries with the axial force NN. Each solve puts the ray
// of a trial moment onto the surface, at the axial force lambda NN; the next
// trial is the moment where the chord through the last two surface points
// reaches NN (a secant step), or the last point's moment while there is only
// one point or the chord gives none. It stops when the axial force is within
// a millionth of the squash load of NN: near the squash load the curve is
// steep, and a point even 0.1 % off in axial force carries a moment several
// times the capacity.
void PMMPoint(const SectionModel& m, SectionSolver& solver, double SINA, double COSA, double NN, double squash,
              double& MX, double& MY)
{
    const double tolerance = 1e-6 * std::fabs(squash);
    double trial = kUnitMoment, p0 = 0, q0 = 0, p = 0, q = 0;
    for (int it = 0; it < 100; ++it) {
        const double lambda = solver.Solve(m, NN, trial * SINA, trial * COSA, 0, 0, 0);
        p0 = p, q0 = q;
        p = lambda * NN, q = lambda * trial;
        if (std::fabs(p - NN) <= tolerance)
            break;
        double next = q;
        if (it > 0 && p != p0) {
            const double secant = q0 + (q - q0) * (NN - p0) / (p - p0);
            if (secant > 0 && std::isfinite(secant))
                next = secant;
        }
        trial = next;
    }
    RequireFinite(q);
    MX = q * SINA;
    MY = q * COSA;
}

void InteractionCurves::CALC_PMM_POINT(SectionModel& m, double SINA, double COSA, double NN, double& MX, double& MY)
{
    CALC_NMAX(m);
    PMMPoint(m, solver, SINA, COSA, NN, NMAX, MX, MY);
    solver.LeaveState(m);
}

void InteractionCurves::SizePMArrays(int n)
{
    const size_t size = 2 * static_cast<size_t>(n) + 3;
    for (auto* v : {&PM_P, &PM_MX, &PM_MY, &PM_M})
        v->assign(size, 0.0);
    PM_LIMIT.assign(size, GoverningLimit{});
    pmSteps_ = n;
}

void InteractionCurves::StorePMPoint(int k, double P, double MX, double MY, double sign, const GoverningLimit& limit)
{
    const double M = sign * std::sqrt(MX * MX + MY * MY);
    for (double v : {P, MX, MY, M})
        RequireFinite(v);
    const size_t i = static_cast<size_t>(k);
    PM_P[i] = P;
    PM_MX[i] = MX;
    PM_MY[i] = MY;
    PM_M[i] = M;
    PM_LIMIT[i] = limit;
}

// The trial loads of a branch lie on the segment from (NMIN, Mx0, My0) to
// (NMAX, 0, 0); the solver moves each onto the interaction surface along its
// ray. The opposite branch runs back from compression to the tension end.
void InteractionCurves::CalcPMPoint(const SectionModel& m, SectionSolver& s, int n, int step, double Mx0, double My0,
                                    bool opposite)
{
    const int j = opposite ? n + 1 - step : step;
    const int k = opposite ? n + 1 + step : j + 1;
    const double Pt = NMIN + (NMAX - NMIN) / (n - 1) * (j - 1);
    const double MXt = Mx0 + (0 - Mx0) / (n - 1) * (j - 1);
    const double MYt = My0 + (0 - My0) / (n - 1) * (j - 1);
    const double lambda = s.Solve(m, Pt, MXt, MYt, 0, 0, 0);
    StorePMPoint(k, Pt * lambda, MXt * lambda, MYt * lambda, opposite ? -1.0 : 1.0, s.governingLimit());
}

void InteractionCurves::RUN_PM_CURVE_ANALYSIS(SectionModel& m, double ANG)
{
    if (!std::isfinite(ANG))
        throw InputError("The P-M angle is not a finite number.");
    const double s = std::sin(ANG * kDegToRad), c = std::cos(ANG * kDegToRad);
    const double s1 = std::sin((ANG + 180) * kDegToRad), c1 = std::cos((ANG + 180) * kDegToRad);
    const int n = m.PM_NSTEP;
    CheckPMSteps(n);
    CALC_NMAX(m);
    SizePMArrays(n);
    SolverBatch batch(solver, m);

    // Bending capacity under one hundredth of the squash load, both directions.
    double lambda = solver.Solve(m, 0.01 * NMAX, kUnitMoment * s, kUnitMoment * c, 0, 0, 0);
    const double Mx0 = kUnitMoment * s * lambda, My0 = kUnitMoment * c * lambda;
    lambda = solver.Solve(m, 0.01 * NMAX, kUnitMoment * s1, kUnitMoment * c1, 0, 0, 0);
    const double Mx1 = kUnitMoment * s1 * lambda, My1 = kUnitMoment * c1 * lambda;

    // The point at the tension end (a fixed-point iteration) and the points
    // of the two branches are independent, every solve starting afresh from
    // the elastic plane: they are solved on the cores available, in the
    // order one core takes them, and a failure keeps what one core would have
    // kept (the points before the failed one).
    double MX = 0, MY = 0;
    const auto solvePoint = [&](SectionSolver& sv, int i) {
        if (i == 0) {
            PMMPoint(m, sv, s, c, NMIN, NMAX, MX, MY);
            StorePMPoint(1, NMIN, MX, MY, 1.0, sv.governingLimit());
        } else if (i <= n) {
            CalcPMPoint(m, sv, n, i, Mx0, My0, false);
        } else {
            CalcPMPoint(m, sv, n, i - n, Mx1, My1, true);
        }
    };
    SolveOnCores<SectionSolver>(solver, 2 * n + 1, solvePoint, [&](int first) {
        // Index 0 is slot 1, index i of the first branch slot i + 1, of the opposite one slot i + 1 as well.
        for (size_t k = static_cast<size_t>(first) + 1; k < PM_P.size(); ++k) {
            PM_P[k] = PM_MX[k] = PM_MY[k] = PM_M[k] = 0;
            PM_LIMIT[k] = GoverningLimit{};
        }
    });
    // The curve closes at the tension end again. Every solve starts afresh
    // from the elastic plane, so repeating that fixed-point iteration would
    // give the same point bit for bit; its last solve alone leaves the same
    // state in the fibers and check points.
    solver.Solve(m, NMIN, MX, MY, 0, 0, 0);
    StorePMPoint(2 * n + 2, NMIN, MX, MY, 1.0, solver.governingLimit());
    solver.LeaveState(m);
}

double PMCurveAngle(const PMCurveForm& form)
{
    switch (form.curveItem) {
    case 0:
        return 0;
    case 1:
        return 90;
    case 2:
        return StrToFloat(form.momentAngleText);
    default:
        throw InputError("The P-M curve choice " + FormatD(form.curveItem) + " does not exist.");
    }
}

double RunPMAnalysis(SectionModel& m, InteractionCurves& curves, const PMCurveForm& form)
{
    SetSectionKind(m);
    const double ang = PMCurveAngle(form);
    curves.RUN_PM_CURVE_ANALYSIS(m, ang);
    return ang;
}

GeneralSettingsForm ShowGeneralSettings(const SectionModel& m)
{
    return {FormatD(m.PM_NSTEP), FormatD(m.MM_NSTEP)};
}

void ApplyGeneralSettings(SectionModel& m, const GeneralSettingsForm& form)
{
    const int n = StrToInt(form.pmStepsText);
    CheckPMSteps(n);
    m.PM_NSTEP = n;
    const int mm = StrToInt(form.mmStepsText);
    CheckMMSteps(mm);
    m.MM_NSTEP = mm;
}

} // namespace korsec
