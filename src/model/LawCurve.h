#pragma once
// A stress-strain law as its plot shows it: the curve over the strains the law
// is used for and its characteristic points (peak, ultimate strains, yield,
// cracking), compression positive. Strains as ratios, stresses in MPa.
#include "model/MaterialLaws.h"

#include <string>
#include <vector>

namespace korsec {

enum class LawMarkKind { Peak, Yield, Cracking, UltimateCompression, UltimateTension };

struct LawMark {
    LawMarkKind kind;
    double strain = 0, stress = 0;
    std::string label; // "peak 2.00 ‰, 13.40 MPa"
};

struct LawCurve {
    std::string title;            // what the curve is of
    std::vector<LawPoint> points; // increasing strain
    std::vector<LawMark> marks;
    std::string note;    // a remark under the title ("no strain limit"), may be empty
    std::string message; // not empty: there is no curve, show this instead
};

// The curve of a concrete law: compression from 0 to a little past its
// ultimate strain, and the tension branch when it has one. Marks: the peak,
// the ultimate compressive strain and, with a tension branch, the cracking
// point.
LawCurve ConcreteCurve(const Concrete& c);
// The curve of a steel law, tension and compression. Marks: the yield point,
// the peak when the law hardens past yield, and the ultimate strains where
// the law has them.
LawCurve SteelCurve(const SteelLaw& s);

// The mark of that kind, or nullptr.
const LawMark* FindMark(const LawCurve& c, LawMarkKind kind);

} // namespace korsec
