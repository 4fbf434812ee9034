#pragma once
// The P-M and Myy-Mzz interaction curves of the analysis window. The window
// owns one solver and the result arrays; every run overwrites them.
#include "analysis/SectionSolver.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <string>
#include <vector>

namespace korsec {

class InteractionCurves {
  public:
    explicit InteractionCurves(Notifier& notifier) : solver(notifier) {}

    // Squash load NMAX and tension capacity NMIN (kN) from the fibers.
    void CALC_NMAX(const SectionModel& m);

    // The moment (kNm) that the section carries together with the fixed axial
    // force NN (kN) in the direction (SINA, COSA), the axial force held by a secant iteration on
    // the moment magnitude, to a millionth of the squash load in axial force.
    void CALC_PMM_POINT(SectionModel& m, double SINA, double COSA, double NN, double& MX, double& MY);

    // NMAX, NMIN and the 2n + 2 points of the curve in the bending plane of
    // ANG degrees, n = PM_NSTEP (at least 2). SECTION_KIND must be set.
    void RUN_PM_CURVE_ANALYSIS(SectionModel& m, double ANG);

    // The m + 1 points of the biaxial moment curve at AXIAL_FORCE kN,
    // m = MM_NSTEP (at least 1). SECTION_KIND must be set. An axial force
    // outside the section's NMIN..NMAX is refused before the arrays change.
    void RUN_MM_CURVE_ANALYSIS(SectionModel& m, double AXIAL_FORCE);

    SectionSolver solver;

    // P-M curve, indices 1 .. 2n + 2 (index 0 stays 0); kN and kNm.
    std::vector<double> PM_P, PM_MX, PM_MY, PM_M;
    double NMAX = 0, NMIN = 0;
    // Myy-Mzz curve, indices 0 .. m.
    std::vector<double> MM_MX, MM_MY;
    // The ultimate strain that placed each point, indexed as the points
    // (found = false where the default rule did; see SectionSolver).
    std::vector<GoverningLimit> PM_LIMIT, MM_LIMIT;

    // The step counts the arrays were computed with (0 before the first run).
    int pmSteps() const { return pmSteps_; }
    int mmSteps() const { return mmSteps_; }

  private:
    void SizePMArrays(int n);
    void StorePMPoint(int k, double P, double MX, double MY, double sign, const GoverningLimit& limit);
    void CalcPMPoint(const SectionModel& m, SectionSolver& s, int n, int step, double Mx0, double My0, bool opposite);

    int pmSteps_ = 0, mmSteps_ = 0;
};

// The axial forces a meshed section carries (kN, compression positive): from
// its tension capacity NMIN (the steel alone at FY1) to its squash load NMAX.
// With laws of their own, every fiber at the uniform strain at which the
// first material reaches its ultimate strain (without one, at the solver's
// limit strain).
struct AxialRange {
    double NMIN = 0, NMAX = 0;
};
AxialRange AxialCapacity(const SectionModel& m);
// The same with the section's laws resolved already.
AxialRange AxialCapacity(const SectionModel& m, const SectionLaws& laws);

// Refuses with InputError an axial force outside NMIN..NMAX of a meshed
// section, giving the range: no moment goes with it, and the solver would
// only find zeros. A section without fibers is left to the solver (an empty
// range is returned). Returns the section's range.
AxialRange CheckAxialForce(const SectionModel& m, double P);
AxialRange CheckAxialForce(const SectionModel& m, double P, const SectionLaws& laws);

// The moment (kN m) of direction (SINA, COSA) that the section carries with
// the axial force NN (kN), to within a millionth of the squash load in axial
// force (see CALC_PMM_POINT); the solver keeps the state of its last solve.
void PMMPoint(const SectionModel& m, SectionSolver& solver, double SINA, double COSA, double NN, double squash,
              double& MX, double& MY);

// Step-count bounds the analyses accept.
constexpr int MAX_CURVE_STEPS = 100000;
void CheckPMSteps(int n);
void CheckMMSteps(int m);

// The analysis window's radio group "P-M Curve Analysis" and its "Moment
// Angle" edit, as they stand.
struct PMCurveForm {
    int curveItem = 0; // 0 "Mxx", 1 "Myy", 2 "M with Angle"
    std::string momentAngleText = "45";
};

// The run angle of the radio group: "Mxx" 0, "Myy" 90, "M with Angle" the
// typed angle, as the reports and tables run them. The run direction
// (sin a, cos a) is (MX, MY) = (Myy, Mxx), so the first branch of "Myy" bends
// with a positive Myy, compressing the fibres at +X.
double PMCurveAngle(const PMCurveForm& form);

// "Run P-M Analysis": SECTION_KIND, the angle, the run; returns the angle.
double RunPMAnalysis(SectionModel& m, InteractionCurves& curves, const PMCurveForm& form);

// "Run Myy-Mzz Analysis" with the "Axial Force (kN)" text; returns the force.
double RunMMAnalysis(SectionModel& m, InteractionCurves& curves, const std::string& axialForceText);

// The settings window "General Setting": its two edits, and "Okay", which
// stores n and then m; a text that is not an integer, or a count below 2
// (P-M) or 1 (Myy-Mzz), stops there with a message.
struct GeneralSettingsForm {
    std::string pmStepsText = "30";
    std::string mmStepsText = "24";
};
GeneralSettingsForm ShowGeneralSettings(const SectionModel& m);
void ApplyGeneralSettings(SectionModel& m, const GeneralSettingsForm& form);

} // namespace korsec
