#pragma once
// The load-fraction solver: by which factor must a load (P, MX, MY) be
// multiplied so that the section, strained to its limit, resists exactly it?
// Each analysis window owns one solver, and with it its own matrix and vectors.
#include "analysis/FiberKernel.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

namespace korsec {

// How many solves a run needed and how many of them iterated long.
struct SolveStats {
    long solves = 0;
    long iterations = 0;
    long over100 = 0;     // more than 100 iterations
    long unconverged = 0; // the 1000 iterations ran out
    void Add(int count, bool converged);
    void Merge(const SolveStats& o);
};

class SectionSolver {
  public:
    explicit SectionSolver(Notifier& notifier);
    void SetNotifier(Notifier& notifier) { notifier_ = &notifier; }
    Notifier* notifier() const { return notifier_; }

    // The load fraction of (P kN, MX kNm, MY kNm), compression positive; MX
    // pairs with fiber X, MY with fiber Y. K_P, K_MX, K_MY are the minimum
    // magnitudes. Reads SECTION_KIND; leaves the last iteration's strains and
    // stresses in the fibers and check points. Throws ArithmeticError when
    // the stiffness is singular, no fiber carries stress, the reference load
    // is zero or a number would not be finite.
    double CALC_LOAD_FRACTION_TYPE1(SectionModel& m, double P, double MX, double MY, double K_P, double K_MX,
                                    double K_MY);

    // The same solve without touching the model: its strains stay in the
    // solver until LeaveState writes them into the fibers and check points.
    double Solve(const SectionModel& m, double P, double MX, double MY, double K_P, double K_MX, double K_MY);
    void LeaveState(SectionModel& m) const;

    // Within a batch (a curve, a member check) the fibers do not change: they
    // are read and their stiffness formed once instead of at every solve.
    void BeginBatch(const SectionModel& m);
    void EndBatch() { inBatch_ = false; }

    // The state of the last solve, as the window keeps it.
    matrx2 KK{4, 4};
    Vec3 LL{}, ABC{}, ABC2{}, SS{};

    int lastIterations() const { return iterations_; }
    bool lastConverged() const { return converged_; }
    SolveStats stats; // accumulates over solves; reset by the caller

    static constexpr double LIMIT_STRAIN = 0.005;
    static constexpr double TOLERANCE = 0.0001;
    static constexpr int MAX_ITERATIONS = 1000;

  private:
    void ReadSection(const SectionModel& m);
    void ElasticStart();
    double ScaleFactor(int sectionKind, double& s1, double& s2);
    double Iterate(int sectionKind);

    Notifier* notifier_;
    FiberArrays fibers_;
    std::vector<double> pointX_, pointY_, pointEps_; // check points and their last strains
    matrx2 stiffness_{4, 4};                         // before inversion
    bool inBatch_ = false;
    bool haveState_ = false;
    double planeA_ = 0, planeB_ = 0, planeC_ = 0; // last rescaled strain plane
    int iterations_ = 0;
    bool converged_ = false;
};

// Opens a batch on a solver for as long as it lives.
class SolverBatch {
  public:
    SolverBatch(SectionSolver& s, const SectionModel& m) : s_(s) { s_.BeginBatch(m); }
    ~SolverBatch() { s_.EndBatch(); }
    SolverBatch(const SolverBatch&) = delete;
    SolverBatch& operator=(const SolverBatch&) = delete;

  private:
    SectionSolver& s_;
};

// The minimum-magnitude rules: a zero axial force stays zero, a zero moment
// becomes the positive minimum.
double EffectiveAxial(double P, double K_P);
double EffectiveMoment(double M, double K_M);

// SECTION_KIND as every caller sets it before solving: 1 with a concrete
// outline, 2 for a steel-only section.
void SetSectionKind(SectionModel& m);

} // namespace korsec
