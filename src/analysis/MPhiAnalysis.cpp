#include "analysis/MPhiAnalysis.h"

#include "analysis/InteractionCurves.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <algorithm>
#include <cmath>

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
    MPHI_M[static_cast<size_t>(i)] = std::fabs(M);
    MPHI_PHI[static_cast<size_t>(i)] = phi;
    return std::fabs(r.lambda - 1) < FIXED_POINT_TOLERANCE;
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
    CheckAxialForce(m, P);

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

    const double phiMax = *std::max_element(a.MPHI_PHI.begin() + 1, a.MPHI_PHI.end());
    const double mMax = *std::max_element(a.MPHI_M.begin() + 1, a.MPHI_M.end());
    if (!(phiMax > 0) || !(mMax > 0)) {
        run.chartScaled = false;
        a.solver.notifier().Message(std::string("The largest ") + (phiMax > 0 ? "moment" : "curvature") +
                                    " of the curve is 0: the chart has no scale and stays empty.");
    }
    return run;
}

} // namespace korsec
