#pragma once
// The P-M-M surface window's commands: "Run" computes six P-M curves 30
// degrees apart on the P-M analysis window, lists them and draws; "Draw"
// rebuilds the wire frame from the stored curves.
#include "analysis/InteractionCurves.h"
#include "analysis/PMMSurface.h"
#include "model/SectionModel.h"

#include <functional>
#include <string>
#include <vector>

namespace korsec {

// The "View Scale" edits and the picture's size as laid out.
struct PMMSurfaceForm {
    std::string scaleXText = "1.0"; // "Scale in X-Dir"
    std::string scaleYText = "1.0"; // "Scale in Y-Dir"
    std::string scaleZText = "1.0"; // "Scale in Z-Dir"
    int imageWidth = 614, imageHeight = 517;
};

// The six curves at 0, 30, ..., 150 degrees with the current PM_NSTEP, run on
// the P-M window (whose arrays keep the last one, 150 degrees). The stored
// curves are replaced only when all six succeed; a failure leaves them, the
// text and the picture as they were. PROGRESS, when given, hears the number
// of curves done (1 .. 6) after each curve; what it throws stops the run
// there, with the stored curves unchanged.
using PMMProgress = std::function<void(int curvesDone)>;
void RunPMMCurves(SectionModel& m, InteractionCurves& pm, PMMCurves& curves, const PMMProgress& progress = {});

// "Run": SECTION_KIND, the six curves, the surface text into memo (replacing
// it), then "Draw"; a scale edit that is not a number stops the run there,
// with the curves and the text already renewed.
void PMMRunClick(SectionModel& m, InteractionCurves& pm, PMMSurface& s, const PMMSurfaceForm& form,
                 std::vector<std::string>& memo);

// "Draw" with the form's scale edits against the current step count.
void PMMDrawClick(const SectionModel& m, PMMSurface& s, const PMMSurfaceForm& form);

} // namespace korsec
