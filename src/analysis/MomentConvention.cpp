#include "analysis/MomentConvention.h"

#include <cmath>
#include <utility>

namespace korsec {

const char* const MOMENT_CONVENTION =
    "X runs to the right and Y up through the section's reference point (the red cross on the canvas); stresses "
    "sigma are positive in compression. Mxx bends about the X axis: Mxx = sum of sigma A y over the fibres, "
    "positive when it compresses the fibres at +Y. Myy bends about the Y axis: Myy = sum of sigma A x over the "
    "fibres, positive when it compresses the fibres at +X. The canvas draws both as double-headed vectors by "
    "the right-hand rule, the member axis toward you: +Mxx along -X, +Myy along +Y. A moment angle a gives Mxx "
    "= M cos a and Myy = M sin a: 0 is Mxx, 90 is Myy. The curves give P positive in compression. Load files "
    "keep their columns No, LoadComb, P, Mx, My (in that order unless the header names another): the column Mx "
    "is Myy, the column My is Mxx, and P is positive in tension there and in the load tables.";

const char* const LOAD_COLUMNS_QUESTION =
    "The file's Mx is read as Myy, bending about the Y axis (+ compresses +X), and its My as Mxx, bending about "
    "the X axis (+ compresses +Y).\n\nSwap the two, for a file whose Mx bends about the X axis?";

std::string PMMomentTitle(double ANG)
{
    const double a = std::fmod(ANG, 360.0);
    if (a == 0)
        return "Moment Mxx[kNm]";
    if (a == 90 || a == -270)
        return "Moment Myy[kNm]";
    return "Moment M[kNm]: Mxx = M cos(angle), Myy = M sin(angle)";
}

void SwapLoadMoments(SectionModel& m)
{
    for (int i = 1; i <= m.NFORCE && static_cast<size_t>(i) < m.FORCES.size(); ++i) {
        TFORCE& f = m.FORCES[static_cast<size_t>(i)];
        std::swap(f.MX, f.MY);
        f.LOAD_FRACTION = 0;
    }
    m.CRIT_FORCE = 0;
}

} // namespace korsec
