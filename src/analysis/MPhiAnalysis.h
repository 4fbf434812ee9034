#pragma once
// Moment-curvature analysis: for a fixed axial force and one bending axis,
// the moment the section carries while its most compressed outline point is
// taken in equal steps up to a largest compressive strain, and the curvature
// at each step. The window owns its solver and the result arrays.
#include "analysis/MPhiSolver.h"
#include "model/SectionModel.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace korsec {

// The window's controls as they stand.
struct MPhiForm {
    int axisItem = 0;                     // "M-Phi Analysis": 0 "Mxx about X Axis", 1 "Myy about Y Axis"
    int momentItem = 0;                   // "Moment": 0 "Positive", 1 "Negative"
    std::string axialForceText = "1000";  // "Axial Force (kN)"
    std::string maxStrainText = "0.0035"; // "Max Comp strain"
    std::string stepsText = "20";         // "Num of Steps"
};

// What the bending axis item stands for: the angle shown on the chart, the
// unit moment direction (MX, MY components) and the depth of the outline in
// the bending direction (mm).
struct MPhiAxis {
    double angle = 0;
    double ux = 0, uy = 0;
    double depth = 0;
};

// A state of the curve where something first happens: its moment (kNm, a
// magnitude), curvature (1/m), driving strain (the most compressed outline
// point's) and strain plane; `where` names the material and the point as
// DescribeLimit does ("bar 3, tension 0.00200").
struct MPhiKeyPoint {
    bool found = false;
    double M = 0, phi = 0, strain = 0;
    double A = 0, B = 0, C = 0;
    std::string where;
};

// What the curve of a section with chosen laws or a confined core shows
// besides its steps: the first cracking (an outline point of the concrete
// reaching fct/Ec of its tension branch; only with one), the first yield (a
// bar or a steel outline point at its law's yield strain), the ultimate point
// (the first ultimate strain reached, found exactly; the last step when none
// is reached up to "Max Comp strain") and the curvature ductility phi_u/phi_y
// (a lower bound when no ultimate strain was reached; NaN without a yield).
struct MPhiKeyPoints {
    bool tensionBranch = false;
    MPhiKeyPoint cracking, yield, ultimate;
    bool ultimateReached = false;
    double ductility = std::numeric_limits<double>::quiet_NaN();
    double maxStrain = 0; // "Max Comp strain" of the run
};

// What a run hands to the window: the chart's angle and the step count (the
// curve itself is in the analysis' arrays; its text is a report made from
// them). chartScaled is false when the curve has no curvature or no moment to
// scale the chart by (the user has been told). keyPoints is empty for a
// section whose materials all follow the default laws without a core: its
// curve is today's.
struct MPhiRunResult {
    MPhiAxis axis;
    int n = 0;
    bool chartScaled = true;
    std::optional<MPhiKeyPoints> keyPoints;
};

// One solved state of the curve.
struct MPhiState {
    bool solved = false; // false: the unstrained origin
    double eps = 0;      // driving strain
    double M = 0, phi = 0;
    double A = 0, B = 0, C = 0; // strain plane
    bool atP = true;            // the fixed-point iteration reached the axial force
};

class MPhiAnalysis {
  public:
    explicit MPhiAnalysis(Notifier& notifier) : solver(notifier) {}

    // X and Y extents (mm) of the outline check points, from check point 1.
    void GET_FIB_ZONE(const SectionModel& m);

    // The axis settings of a "M-Phi Analysis" item; the depth comes from the
    // last GET_FIB_ZONE.
    MPhiAxis Axis(int axisItem) const;

    // Point i of the curve: the moment (kNm, as a magnitude) and the curvature
    // (1/m) with the axial force P (kN) and the extreme strain eps_i. The
    // arrays must hold index i.
    // Returns false when the fixed-point iteration ended away from P.
    bool CalcStep(SectionModel& m, int i, double P, double eps_i, double sigma, const MPhiAxis& axis);
    // The same with a solver of the caller's (a run solves its steps on several cores).
    bool CalcStep(const SectionModel& m, MPhiSolver& s, int i, double P, double eps_i, double sigma,
                  const MPhiAxis& axis);
    // The state of that point without writing the arrays.
    MPhiState SolveState(const SectionModel& m, MPhiSolver& s, double P, double eps_i, double sigma,
                         const MPhiAxis& axis);

    MPhiSolver solver;
    double FIB_ZONE_X = 0, FIB_ZONE_Y = 0;
    std::vector<double> MPHI_M, MPHI_PHI; // indices 0 .. n

    static constexpr int MAX_FIXED_POINT = 1000;
    static constexpr double FIXED_POINT_TOLERANCE = 0.01;
};

// The largest step count a run accepts.
constexpr int MAX_MPHI_STEPS = 100000;
// The largest "Max Comp strain" a run accepts: far beyond the crushing strain
// of concrete and the useful strains of steel; larger values are typing errors.
constexpr double MAX_MPHI_STRAIN = 0.1;
// The smallest it accepts: a concrete stress of a few hundredths of a MPa,
// below anything worth a curve; far smaller strains leave the fibers' forces
// too small for the solver to compute with, so they are refused first.
constexpr double MIN_MPHI_STRAIN = 1e-6;

// "Run M-Phi Analysis". A step count below 1 (or above MAX_MPHI_STEPS), a
// section without depth in the bending direction, a largest strain outside
// MIN_MPHI_STRAIN .. MAX_MPHI_STRAIN, or an axial force outside the
// section's NMIN..NMAX is refused with InputError before the arrays change; a text that
// is not a number throws ConversionError. A failure inside the solver stops
// the run with the arrays partly filled. A step whose axial force the section
// cannot carry at its strain is reported through the notifier.
// A section with chosen laws or a confined core lets the cover spall and ends
// its curve at the first ultimate strain reached (the last point is that
// state, so n may be less than the steps asked for); a step past it that the
// solver cannot solve ends nothing. Its key points come with the result. A
// concrete law that holds at the capacity state only (the rectangular stress
// block) is refused with InputError naming the grade.
MPhiRunResult RunMPhiAnalysis(SectionModel& m, MPhiAnalysis& a, const MPhiForm& form);

} // namespace korsec
