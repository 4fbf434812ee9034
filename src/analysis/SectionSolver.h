#pragma once
// The load-fraction solver: by which factor must a load (P, MX, MY) be
// multiplied so that the section, strained to its limit, resists exactly it?
// Each analysis window owns one solver, and with it its own matrix and vectors.
#include "analysis/FiberKernel.h"
#include "analysis/SolverCore.h"
#include "analysis/StrainLimits.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <vector>

namespace korsec {

class SectionSolver : public SolverCore {
  public:
    explicit SectionSolver(Notifier& notifier) : SolverCore(notifier, "load-fraction solver") {}
    Notifier* notifier() const { return notifier_; }

    // The load fraction of (P kN, MX kNm, MY kNm), compression positive; MX
    // pairs with fiber X, MY with fiber Y. K_P, K_MX, K_MY are the minimum
    // magnitudes. Reads SECTION_KIND. A concrete section's state has its most
    // compressed check point at LIMIT_STRAIN; on a ray of pure tension, which
    // has no such state, the most stretched one is there instead, so loads in
    // tension reach the tension end of the P-M curve (see SolveInTension).
    // Leaves the last iteration's strains and stresses in the fibers and
    // check points. Throws ArithmeticError when the stiffness is singular, no
    // fiber carries stress, the reference load is zero or a number would not
    // be finite.
    double CALC_LOAD_FRACTION_TYPE1(SectionModel& m, double P, double MX, double MY, double K_P, double K_MX,
                                    double K_MY);

    // The same solve without touching the model: its strains stay in the
    // solver until LeaveState writes them into the fibers and check points.
    double Solve(const SectionModel& m, double P, double MX, double MY, double K_P, double K_MX, double K_MY);

    static constexpr double LIMIT_STRAIN = 0.005;

    // The ultimate strain that placed the last solve's plane. A section whose
    // materials keep the program's default laws is placed by the rule above
    // and reports none (found = false), as does a ray that no material limits
    // (pure tension on bars without an ultimate strain), which keeps it too.
    const GoverningLimit& governingLimit() const { return governing_; }

    // TakeLastSolve with the governing limit of that solve.
    void TakeLastSolve(const SectionSolver& o);

  protected:
    // With laws of their own the section's limit points are found once per
    // batch: the plane stops where the first material reaches its ultimate
    // strain (see StrainLimits.h).
    void ReadSection(const SectionModel& m) override;

  private:
    // How a plane is brought to the limit: as a concrete section (the most
    // compressed check point), as a steel section (see ScaleFactor), or as a
    // concrete section on a ray whose capacity lies in tension (the most
    // compressed check point, or without one the most stretched).
    enum class Rule { Concrete, Steel, ConcreteInTension };
    double ScaleFactor(Rule rule, double& s1, double& s2);
    double Iterate(Rule rule, int limit = MAX_ITERATIONS);
    double SolveInTension(bool steel, double lambda);

    // One pass of the iteration, kept while another is tried.
    struct Pass {
        double lambda = 0;
        Vec3 ABC{}, ABC2{}, SS{};
        double a = 0, b = 0, c = 0;
        std::vector<double> pointEps;
        int iterations = 0;
        bool converged = false, compressed = false;
        GoverningLimit governing;
    };
    Pass Keep(double lambda) const;
    void Restore(const Pass& p);

    Vec3 elastic_{}; // the elastic plane under the reference load
    bool compressed_ = false; // the last rescaled plane had a compressed check point (or stopped at a limit)
    bool lawLimits_ = false;         // the laws are not all the default ones
    std::vector<LimitPoint> limits_; // where they reach their ultimate strains
    GoverningLimit governing_;
};

// The minimum-magnitude rules: a zero axial force stays zero, a zero moment
// becomes the positive minimum.
double EffectiveAxial(double P, double K_P);
double EffectiveMoment(double M, double K_M);

// SECTION_KIND as every caller sets it before solving: 1 with a concrete
// outline, 2 for a steel-only section.
void SetSectionKind(SectionModel& m);

} // namespace korsec
