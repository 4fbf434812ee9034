#include "analysis/MPhiAnalysis.h"

#include "analysis/InteractionCurves.h"
#include "analysis/StrainLimits.h"
#include "mesh/Fibers.h"
#include "model/LawChoice.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

namespace korsec {

namespace {

constexpr double kUnitMoment = 1000000.0; // kNm: a trial moment far beyond any capacity

void RequireFinite(double v, const char* what)
{
    if (!std::isfinite(v))
        throw ArithmeticError(std::string("The moment-curvature analysis reached a ") + what +
                              " that is not a finite number.");
}

int ReadSteps(const std::string& text)
{
    const int n = StrToInt(text);
    if (n < 1 || n > MAX_MPHI_STEPS)
        throw InputError("The moment-curvature analysis needs between 1 and " + FormatD(MAX_MPHI_STEPS) +
                         " steps; \"Num of Steps\" is " + FormatD(n) + ".");
    return n;
}

double MomentSign(int momentItem)
{
    if (momentItem != 0 && momentItem != 1)
        throw InputError("The moment sign choice " + FormatD(momentItem) + " does not exist.");
    return momentItem == 0 ? 1.0 : -1.0;
}

// Steps whose fixed-point iteration ended away from the axial force asked for.
void ReportMissedSteps(Notifier& notifier, const std::vector<int>& missed, double P)
{
    if (missed.empty())
        return;
    std::string list;
    for (int i : missed)
        list += (list.empty() ? "" : ", ") + FormatD(i);
    notifier.Message("The section does not carry the axial force " + FormatF(P, 3) +
                     " kN at the extreme compressive strain of step(s) " + list +
                     "; the moments shown there belong to the axial force the section reached.");
}

// A curve without curvature or moment gives the chart no scale.
void CheckChartScale(MPhiAnalysis& a, MPhiRunResult& run)
{
    const double phiMax = *std::max_element(a.MPHI_PHI.begin() + 1, a.MPHI_PHI.end());
    const double mMax = *std::max_element(a.MPHI_M.begin() + 1, a.MPHI_M.end());
    if (!(phiMax > 0) || !(mMax > 0)) {
        run.chartScaled = false;
        a.solver.notifier().Message(std::string("The largest ") + (phiMax > 0 ? "moment" : "curvature") +
                                    " of the curve is 0: the chart has no scale and stays empty.");
    }
}

// The rectangular stress block is a law of the capacity state alone: it has
// no curve to follow step by step.
void RefuseCapacityOnlyLaws(const SectionModel& m, const SectionLaws& laws)
{
    for (size_t i = 0; i < laws.concreteOf.size() && i + 1 < m.FIBS.size(); ++i) {
        const int law = laws.concreteOf[i];
        if (law < 0 || !CapacityOnly(laws.concrete[static_cast<size_t>(law)].law))
            continue;
        const TFIB& f = m.FIBS[i + 1];
        const std::string grade = m.CONC_MATS[static_cast<size_t>(f.MAT)].NAME;
        const bool core = f.CORE && m.NCORE_POINT > 0 && !m.CORE_LAW.IsDefault();
        throw InputError(std::string(core ? "The confined core of the concrete grade " : "The concrete grade ") +
                         grade +
                         " follows the rectangular stress block, which holds at the capacity state only: a "
                         "moment-curvature curve needs a stress-strain law. Choose another law for " +
                         (core ? "the core." : grade + "."));
    }
}

// The points where the first yield is looked for: every bar's centre and the
// steel outlines' vertices (numbered as the strain limits number them), at
// their law's yield strains.
std::vector<LimitPoint> YieldPoints(const SectionModel& m, const SectionLaws& laws)
{
    return SteelPoints(m, laws, [](const SteelLaw& law) { return std::pair{YieldStrain(law, false), YieldStrain(law, true)}; });
}

// The concrete outline's vertices at the cracking strain fct/Ec of the
// cover concrete's tension branch; none without one.
std::vector<LimitPoint> CrackingPoints(const SectionModel& m, const SectionLaws& laws)
{
    std::vector<LimitPoint> out;
    if (laws.coverLaw < 0 || !laws.concrete[static_cast<size_t>(laws.coverLaw)].tension)
        return out;
    const TensionBranch& t = *laws.concrete[static_cast<size_t>(laws.coverLaw)].tension;
    AddOutline(out, m.CONC_POLY, m.NCONC_POINT, ReferencePoint(m), NO_STRAIN_LIMIT, t.fct / t.Ec,
               LimitOf::CoverConcrete);
    return out;
}

// A state has reached the strains of `points` when its plane may not be
// scaled up any further; the origin has reached nothing.
bool Reached(const std::vector<LimitPoint>& points, const MPhiState& st, GoverningLimit* g = nullptr)
{
    return st.solved && LimitScale(points, st.A, st.B, st.C, g) <= 1;
}

// The driving strain is halved between a state short of the points' strains
// and one past them until the two lie within this fraction of each other.
constexpr double kRefineTolerance = 1e-9;

// The state at which the points' strains are first reached, between lo (short
// of them) and hi (past them), by bisection on the driving strain: the last
// state short of them (hi when only the origin is). A solve that fails inside
// the bracket ends the refinement there.
MPhiState Refine(MPhiState lo, MPhiState hi, const std::vector<LimitPoint>& points,
                 const std::function<MPhiState(double)>& solve)
{
    for (int it = 0; it < 200 && hi.eps - lo.eps > kRefineTolerance * hi.eps; ++it) {
        MPhiState mid;
        try {
            mid = solve(lo.eps + 0.5 * (hi.eps - lo.eps));
        } catch (const ArithmeticError&) {
            break;
        } catch (const InputError&) {
            break;
        }
        (Reached(points, mid) ? hi : lo) = mid;
    }
    return lo.solved ? lo : hi;
}

MPhiKeyPoint KeyPoint(const MPhiState& st, const std::vector<LimitPoint>& points)
{
    GoverningLimit g;
    LimitScale(points, st.A, st.B, st.C, &g);
    return {true, st.M, st.phi, st.eps, st.A, st.B, st.C, DescribeLimit(g)};
}

// The first state of the curve (steps 1 .. end of `curve`) at which the
// points' strains are reached, found exactly; not found when none reaches them.
MPhiKeyPoint FirstReached(const std::vector<MPhiState>& curve, const std::vector<LimitPoint>& points,
                          const std::function<MPhiState(double)>& solve)
{
    if (points.empty())
        return {};
    for (size_t i = 1; i < curve.size(); ++i)
        if (Reached(points, curve[i]))
            return KeyPoint(Refine(curve[i - 1], curve[i], points, solve), points);
    return {};
}

// The curvature of a state from its own strain plane: the spread of the
// outline check points' strains over the depth. (The solver's extremes are
// those of the plane before its last rescaling, which lags the state when
// the iteration stops early, as it does at once under a pure moment on a
// symmetric section.)
MPhiState Curved(const SectionModel& m, MPhiState st, const MPhiAxis& axis)
{
    double hi = -HUGE_VAL, lo = HUGE_VAL;
    for (int j = 1; j <= m.NCFIB; ++j) {
        const TCFIB& c = m.CFIBS[static_cast<size_t>(j)];
        const double eps = st.A + st.B * c.X + st.C * c.Y;
        hi = std::max(hi, eps), lo = std::min(lo, eps);
    }
    st.phi = (hi - lo) / (axis.depth / 1000);
    if (!std::isfinite(st.phi))
        throw ArithmeticError("The moment-curvature analysis reached a curvature that is not a finite number.");
    return st;
}

struct LawsRunInput {
    double P = 0, epsMax = 0, sigma = 1;
    int n = 0;
};

// The curve of a section with chosen laws or a confined core (see
// RunMPhiAnalysis).
MPhiKeyPoints RunWithLaws(SectionModel& m, MPhiAnalysis& a, const LawsRunInput& in, const SectionLaws& laws,
                          MPhiRunResult& run)
{
    const int n = in.n;
    const std::vector<LimitPoint> limits = SectionLimitPoints(m, laws, true);
    const std::vector<LimitPoint> yieldPoints = YieldPoints(m, laws);
    const std::vector<LimitPoint> crackPoints = CrackingPoints(m, laws);
    a.MPHI_M.assign(static_cast<size_t>(n) + 1, 0.0);
    a.MPHI_PHI.assign(static_cast<size_t>(n) + 1, 0.0);
    std::vector<MPhiState> steps(static_cast<size_t>(n) + 1);
    MPhiKeyPoints k;
    k.tensionBranch = !crackPoints.empty();
    k.maxStrain = in.epsMax;
    std::vector<int> missed;
    {
        SolverBatch batch(a.solver, m);
        // The steps past the ultimate state may fail (a section that no
        // longer carries P): a failure counts only before it.
        std::vector<std::exception_ptr> failed(static_cast<size_t>(n) + 1);
        SolveOnCores<MPhiSolver>(
            a.solver, n,
            [&](MPhiSolver& s, int j) {
                const int i = j + 1;
                try {
                    steps[static_cast<size_t>(i)] =
                        Curved(m, a.SolveState(m, s, in.P, i * in.epsMax / n, in.sigma, run.axis), run.axis);
                } catch (const ArithmeticError&) {
                    failed[static_cast<size_t>(i)] = std::current_exception();
                } catch (const InputError&) {
                    failed[static_cast<size_t>(i)] = std::current_exception();
                }
            },
            [](int) {});
        const auto solve = [&](double eps) {
            return Curved(m, a.SolveState(m, a.solver, in.P, eps, in.sigma, run.axis), run.axis);
        };
        int end = n;
        for (int i = 1; i <= n; ++i) {
            if (failed[static_cast<size_t>(i)]) {
                for (int j = 1; j < i; ++j) {
                    a.MPHI_M[static_cast<size_t>(j)] = steps[static_cast<size_t>(j)].M;
                    a.MPHI_PHI[static_cast<size_t>(j)] = steps[static_cast<size_t>(j)].phi;
                }
                std::rethrow_exception(failed[static_cast<size_t>(i)]);
            }
            if (Reached(limits, steps[static_cast<size_t>(i)])) {
                end = i;
                k.ultimateReached = true;
                break;
            }
        }
        steps.resize(static_cast<size_t>(end) + 1);
        if (k.ultimateReached) {
            steps.back() = Refine(steps[static_cast<size_t>(end) - 1], steps.back(), limits, solve);
            // A step that lay at the limit already (short of it by rounding
            // only) is the ultimate state itself, not a point before it.
            const size_t before = static_cast<size_t>(end) - 1;
            if (before >= 1 && steps.back().eps - steps[before].eps <= 1e-6 * steps.back().eps) {
                steps[before] = steps.back();
                steps.pop_back();
            }
            k.ultimate = KeyPoint(steps.back(), limits);
        } else {
            const MPhiState& last = steps.back();
            k.ultimate = {true, last.M, last.phi, last.eps, last.A, last.B, last.C, ""};
        }
        k.cracking = FirstReached(steps, crackPoints, solve);
        k.yield = FirstReached(steps, yieldPoints, solve);
        // The state the run leaves in the section is the curve's last.
        a.SolveState(m, a.solver, in.P, steps.back().eps, in.sigma, run.axis);
    }
    a.solver.LeaveState(m);
    run.n = static_cast<int>(steps.size()) - 1;
    a.MPHI_M.assign(steps.size(), 0.0);
    a.MPHI_PHI.assign(steps.size(), 0.0);
    for (size_t i = 1; i < steps.size(); ++i) {
        a.MPHI_M[i] = steps[i].M;
        a.MPHI_PHI[i] = steps[i].phi;
        if (!steps[i].atP)
            missed.push_back(static_cast<int>(i));
    }
    ReportMissedSteps(a.solver.notifier(), missed, in.P);
    if (k.yield.found && k.yield.phi > 0)
        k.ductility = k.ultimate.phi / k.yield.phi;
    return k;
}

} // namespace

void MPhiAnalysis::GET_FIB_ZONE(const SectionModel& m)
{
    if (m.NCFIB < 0 || (m.NCFIB > 0 && static_cast<size_t>(m.NCFIB) >= m.CFIBS.size()))
        throw InputError("The check-point count " + FormatD(m.NCFIB) + " does not match the points stored.");
    FIB_ZONE_X = FIB_ZONE_Y = 0;
    if (m.NCFIB == 0)
        return;
    double x0 = m.CFIBS[1].X, x1 = x0, y0 = m.CFIBS[1].Y, y1 = y0;
    for (int j = 1; j <= m.NCFIB; ++j) {
        const TCFIB& c = m.CFIBS[static_cast<size_t>(j)];
        x0 = std::min(x0, c.X), x1 = std::max(x1, c.X);
        y0 = std::min(y0, c.Y), y1 = std::max(y1, c.Y);
    }
    FIB_ZONE_X = x1 - x0;
    FIB_ZONE_Y = y1 - y0;
}

MPhiAxis MPhiAnalysis::Axis(int axisItem) const
{
    switch (axisItem) {
    case 0:
        return {0, 0, 1, FIB_ZONE_Y}; // Mxx about X: the MY component, depth along Y
    case 1:
        return {90, 1, 0, FIB_ZONE_X}; // Myy about Y: the MX component, depth along X
    default:
        throw InputError("The M-Phi axis choice " + FormatD(axisItem) + " does not exist.");
    }
}

// A fixed-point iteration on the moment magnitude finds the moment that goes
// with P when the most compressed outline point is at eps_i. The final λ and
// extreme strains are those of a solve of the last trial load; every solve
// starts from scratch, so the last solve of the iteration already is that
// solve and is not repeated.
bool MPhiAnalysis::CalcStep(SectionModel& m, int i, double P, double eps_i, double sigma, const MPhiAxis& axis)
{
    return CalcStep(m, solver, i, P, eps_i, sigma, axis);
}

bool MPhiAnalysis::CalcStep(const SectionModel& m, MPhiSolver& s, int i, double P, double eps_i, double sigma,
                            const MPhiAxis& axis)
{
    const MPhiState st = SolveState(m, s, P, eps_i, sigma, axis);
    MPHI_M[static_cast<size_t>(i)] = st.M;
    MPHI_PHI[static_cast<size_t>(i)] = st.phi;
    return st.atP;
}

MPhiState MPhiAnalysis::SolveState(const SectionModel& m, MPhiSolver& s, double P, double eps_i, double sigma,
                                   const MPhiAxis& axis)
{
    double mx = kUnitMoment * axis.ux * sigma, my = kUnitMoment * axis.uy * sigma, lambda = 1;
    MPhiSolver::Result r;
    for (int it = 0; it < MAX_FIXED_POINT; ++it) {
        mx = mx * lambda;
        my = my * lambda;
        RequireFinite(mx, "trial moment");
        RequireFinite(my, "trial moment");
        r = s.Solve(m, P, mx, my, eps_i);
        lambda = r.lambda;
        if (std::fabs(lambda - 1) < FIXED_POINT_TOLERANCE)
            break;
    }
    const double M = (mx + my) * r.lambda;
    const double phi = std::fabs(r.emin - r.emax) / (axis.depth / 1000);
    RequireFinite(M, "moment");
    RequireFinite(phi, "curvature");
    return {true, eps_i, std::fabs(M), phi, r.A, r.B, r.C, std::fabs(r.lambda - 1) < FIXED_POINT_TOLERANCE};
}

MPhiRunResult RunMPhiAnalysis(SectionModel& m, MPhiAnalysis& a, const MPhiForm& form)
{
    a.GET_FIB_ZONE(m);
    MPhiRunResult run;
    run.n = ReadSteps(form.stepsText);
    const double sigma = MomentSign(form.momentItem);
    run.axis = a.Axis(form.axisItem);
    if (!(run.axis.depth > 0))
        throw InputError("The section has no depth in the bending direction (the outline check points span 0 mm): "
                         "mesh a section with an outline first.");
    const double P = StrToFloat(form.axialForceText);
    const double epsMax = StrToFloat(form.maxStrainText);
    if (!(epsMax >= MIN_MPHI_STRAIN) || epsMax > MAX_MPHI_STRAIN)
        throw InputError("\"Max Comp strain\" must be a compressive strain of at least " + FormatF(MIN_MPHI_STRAIN, 6) +
                         " and at most " + FormatF(MAX_MPHI_STRAIN, 1) + "; it is " + Trim(form.maxStrainText) + ".");
    const bool chooses = ChoosesLaws(m);
    const SectionLaws laws = chooses ? ResolveSectionLaws(m) : SectionLaws{};
    CheckAxialForce(m, P, laws);
    if (chooses) {
        RefuseCapacityOnlyLaws(m, laws);
        if (!laws.allDefault || laws.coreLaw >= 0) {
            run.keyPoints = RunWithLaws(m, a, {P, epsMax, sigma, run.n}, laws, run);
            CheckChartScale(a, run);
            return run;
        }
    }

    const int n = run.n;
    a.MPHI_M.assign(static_cast<size_t>(n) + 1, 0.0);
    a.MPHI_PHI.assign(static_cast<size_t>(n) + 1, 0.0);
    std::vector<int> missed;
    {
        // The steps are independent: they are solved on the cores available.
        SolverBatch batch(a.solver, m);
        std::vector<char> away(static_cast<size_t>(n) + 1, 0);
        SolveOnCores<MPhiSolver>(
            a.solver, n,
            [&](MPhiSolver& s, int k) {
                const int i = k + 1;
                away[static_cast<size_t>(i)] = a.CalcStep(m, s, i, P, i * epsMax / n, sigma, run.axis) ? 0 : 1;
            },
            [&](int first) {
                std::fill(a.MPHI_M.begin() + first + 1, a.MPHI_M.end(), 0.0);
                std::fill(a.MPHI_PHI.begin() + first + 1, a.MPHI_PHI.end(), 0.0);
            });
        for (int i = 1; i <= n; ++i)
            if (away[static_cast<size_t>(i)])
                missed.push_back(i);
    }
    a.solver.LeaveState(m);
    ReportMissedSteps(a.solver.notifier(), missed, P);

    CheckChartScale(a, run);
    return run;
}

} // namespace korsec
