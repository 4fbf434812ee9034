#include "analysis/PMMRun.h"

#include <utility>

namespace korsec {

void RunPMMCurves(SectionModel& m, InteractionCurves& pm, PMMCurves& curves, const PMMProgress& progress)
{
    const int n = m.PM_NSTEP;
    CheckPMSteps(n);
    PMMCurves run;
    SizePMMCurves(run, n);
    for (size_t r = 0; r < 6; ++r) {
        pm.RUN_PM_CURVE_ANALYSIS(m, 30.0 * static_cast<double>(r));
        for (size_t i = 1; i <= 2 * static_cast<size_t>(n) + 2; ++i) {
            run.P[r][i] = pm.PM_P[i];
            run.MX[r][i] = pm.PM_MX[i];
            run.MY[r][i] = pm.PM_MY[i];
            run.LIMIT[r][i] = pm.PM_LIMIT[i];
        }
        if (progress)
            progress(static_cast<int>(r) + 1);
    }
    curves = std::move(run);
}

void PMMRunClick(SectionModel& m, InteractionCurves& pm, PMMSurface& s, const PMMSurfaceForm& form,
                 std::vector<std::string>& memo)
{
    SetSectionKind(m);
    RunPMMCurves(m, pm, s.curves);
    memo = GEN_PMM_CURVE_TEXT(s.curves);
    PMMDrawClick(m, s, form);
}

void PMMDrawClick(const SectionModel& m, PMMSurface& s, const PMMSurfaceForm& form)
{
    PMMDraw(s, form.scaleXText, form.scaleYText, form.scaleZText, m.PM_NSTEP, form.imageWidth, form.imageHeight);
}

} // namespace korsec
