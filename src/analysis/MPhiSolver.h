#pragma once
// The moment-curvature window's own load-fraction solver. It runs the same
// kernel as the P-M window's solver on its own matrix and vectors, with the
// strain limit as an argument: no minimum magnitudes, the extreme check-point
// strains taken as they are (not against 0), the largest one brought to the
// limit with its sign, whatever the section kind, and both extremes returned.
#include "analysis/SolverCore.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

namespace korsec {

class MPhiSolver : public SolverCore {
  public:
    explicit MPhiSolver(Notifier& notifier) : SolverCore(notifier, "moment-curvature solver") {}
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

    // The same solve without touching the model (see LeaveState); A, B, C is
    // the strain plane of the state whose resultant gave lambda.
    struct Result {
        double lambda = 0, emax = 0, emin = 0;
        double A = 0, B = 0, C = 0;
    };
    Result Solve(const SectionModel& m, double P, double MX, double MY, double eps_max);

  private:
    void ReadSection(const SectionModel& m) override;
    void ScaleFactor(double eps_max, double& s, double& emax, double& emin);
    Result Iterate(double eps_max);
};

} // namespace korsec
