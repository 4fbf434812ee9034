#pragma once
// The moment-curvature window's own load-fraction solver. It runs the same
// kernel as the P-M window's solver on its own matrix and vectors, with the
// strain limit as an argument: no minimum magnitudes, the extreme check-point
// strains taken as they are (not against 0), the largest one brought to the
// limit with its sign, whatever the section kind, and both extremes returned.
#include "analysis/FiberKernel.h"
#include "analysis/SectionSolver.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <vector>

namespace korsec {

class MPhiSolver {
  public:
    explicit MPhiSolver(Notifier& notifier) : notifier_(&notifier) {}
    Notifier& notifier() const { return *notifier_; }

    // λ of the load (P kN, MX kNm, MY kNm) with the largest check-point
    // strain brought to eps_max; KMIN_EPS receives that largest strain and
    // KMAX_EPS the smallest, both of the last iteration before its rescaling.
    // Leaves the last iteration's state in the fibers and check points.
    // Throws InputError without check points, ArithmeticError when the
    // stiffness is singular, no fiber carries stress, the load is zero or a
    // number would not be finite.
    void CALC_LOAD_FRACTION_type2(SectionModel& m, double P, double MX, double MY, double eps_max,
                                  double& LOAD_FRACTION, double& KMIN_EPS, double& KMAX_EPS);

    // The same solve without touching the model (see LeaveState).
    struct Result {
        double lambda = 0, emax = 0, emin = 0;
    };
    Result Solve(const SectionModel& m, double P, double MX, double MY, double eps_max);
    void LeaveState(SectionModel& m) const;

    // Within a run the fibers do not change: read them and form the
    // stiffness once.
    void BeginBatch(const SectionModel& m);
    void EndBatch() { inBatch_ = false; }

    matrx2 KK{4, 4};
    Vec3 LL{}, ABC{}, ABC2{}, SS{};
    SolveStats stats; // accumulates over solves; reset by the caller

    int lastIterations() const { return iterations_; }
    bool lastConverged() const { return converged_; }

  private:
    void ReadSection(const SectionModel& m);
    void ElasticStart();
    void ScaleFactor(double eps_max, double& s, double& emax, double& emin);
    Result Iterate(double eps_max);

    Notifier* notifier_;
    FiberArrays fibers_;
    std::vector<double> pointX_, pointY_, pointEps_;
    matrx2 stiffness_{4, 4};
    bool inBatch_ = false;
    bool haveState_ = false;
    double planeA_ = 0, planeB_ = 0, planeC_ = 0;
    int iterations_ = 0;
    bool converged_ = false;
};

// Opens a batch on the moment-curvature solver for as long as it lives.
class MPhiSolverBatch {
  public:
    MPhiSolverBatch(MPhiSolver& s, const SectionModel& m) : s_(s) { s_.BeginBatch(m); }
    ~MPhiSolverBatch() { s_.EndBatch(); }
    MPhiSolverBatch(const MPhiSolverBatch&) = delete;
    MPhiSolverBatch& operator=(const MPhiSolverBatch&) = delete;

  private:
    MPhiSolver& s_;
};

} // namespace korsec
