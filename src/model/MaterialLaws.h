#pragma once
// Stress-strain laws of concrete and steel. Strains and stresses are positive
// in compression; stresses in MPa. Every law is a small value type with its
// stress, its tangent and its ultimate strains (magnitudes; +infinity where the
// law has none). The constructors refuse parameters without physical sense
// with an InputError naming the field.
//
// Past its ultimate compressive (or tensile) strain a law keeps the stress it
// has there: the analysis stops at the ultimate strain, the law does not model
// crushing or fracture.
//
// Breakpoints() lists, in increasing order, the strains where a law changes
// its branch (kinks, jumps, the ends of its curve): between two of them the
// law is smooth, below the first and above the last its stress is constant
// (for concrete: without a tension branch).
#include <limits>
#include <optional>
#include <variant>
#include <vector>

namespace korsec {

// The ultimate strain of a law that has none.
constexpr double NO_STRAIN_LIMIT = std::numeric_limits<double>::infinity();

// The two laws of the program's default materials, as the fiber kernel forms them.

// Parabola up to the peak strain E0, then a plateau at FC; no tension.
inline double CONCRETE01(double FC, double E0, double EE)
{
    if (EE <= 0)
        return 0;
    if (EE <= E0) {
        const double r = EE / E0;
        return FC * (2 * r - r * r);
    }
    return FC;
}

// Elastic-perfectly plastic, symmetric, with the yield strain FY/ES already
// formed (hot loop); the yield bounds belong to the elastic branch.
inline double SteelStress(double ES, double FY, double epsYield, double EE)
{
    if (-epsYield <= EE && EE <= epsYield)
        return ES * EE;
    return EE > 0 ? FY : (EE < 0 ? -FY : 0.0);
}

// The modulus every steel fiber is evaluated with (the fibers' E only steers
// the iteration).
constexpr double STEEL_LAW_ES = 200000.0;

// ---------------------------------------------------------------- concrete

// The program's default law: a parabola to the peak strain eps0, a plateau at
// fc after it, no tension; the ultimate strain only limits the analysis.
class PresentConcrete {
  public:
    PresentConcrete(double fc, double eps0, double epsCu);
    double Stress(double eps) const;
    double Tangent(double eps) const;
    double UltimateCompression() const { return epsCu_; }
    double UltimateTension() const { return NO_STRAIN_LIMIT; }
    std::vector<double> Breakpoints() const;

  private:
    double fc_, eps0_, epsCu_;
};

// The design values EN 1992-1-1 tabulates for a characteristic strength fck
// (Table 3.1 and its formulas, high-strength rows included); strains as
// ratios, not per mille.
struct Ec2Grade {
    double fck, fcm, fctm, Ecm;
    double epsC1, epsCu1;    // non-linear law for structural analysis
    double epsC2, epsCu2, n; // parabola-rectangle
    double epsC3, epsCu3;    // bilinear
};
Ec2Grade Ec2GradeFromFck(double fck);

// Parabola-rectangle: fcd (1 - (1 - eps/epsC2)^n) up to epsC2, fcd after.
class ParabolaRectangle {
  public:
    ParabolaRectangle(double fcd, double n, double epsC2, double epsCu2);
    static ParabolaRectangle FromFck(double fck, double fcd); // n, epsC2, epsCu2 from fck
    double Stress(double eps) const;
    double Tangent(double eps) const;
    double UltimateCompression() const { return epsCu2_; }
    double UltimateTension() const { return NO_STRAIN_LIMIT; }
    std::vector<double> Breakpoints() const;

  private:
    double fcd_, n_, epsC2_, epsCu2_;
};

// Bilinear: fcd eps/epsC3 up to epsC3, fcd after.
class BilinearConcrete {
  public:
    BilinearConcrete(double fcd, double epsC3, double epsCu3);
    static BilinearConcrete FromFck(double fck, double fcd);
    double Stress(double eps) const;
    double Tangent(double eps) const;
    double UltimateCompression() const { return epsCu3_; }
    double UltimateTension() const { return NO_STRAIN_LIMIT; }
    std::vector<double> Breakpoints() const;

  private:
    double fcd_, epsC3_, epsCu3_;
};

// The non-linear law for structural analysis: fcm (k h - h^2) / (1 + (k - 2) h)
// with h = eps/epsC1 and k = 1.05 Ecm epsC1 / fcm.
class Ec2NonLinear {
  public:
    Ec2NonLinear(double fcm, double Ecm, double epsC1, double epsCu1);
    static Ec2NonLinear FromFck(double fck);
    double Stress(double eps) const;
    double Tangent(double eps) const;
    double UltimateCompression() const { return epsCu1_; }
    double UltimateTension() const { return NO_STRAIN_LIMIT; }
    std::vector<double> Breakpoints() const;

  private:
    double fcm_, Ecm_, epsC1_, epsCu1_, k_;
};

// The rectangular stress block as a law of strain: alpha fc where
// eps >= epsCu (1 - beta), nothing elsewhere. Exact at the capacity state only.
class RectangularBlock {
  public:
    RectangularBlock(double alpha, double fc, double beta, double epsCu);
    double Stress(double eps) const;
    double Tangent(double) const { return 0.0; }
    double UltimateCompression() const { return epsCu_; }
    double UltimateTension() const { return NO_STRAIN_LIMIT; }
    std::vector<double> Breakpoints() const;
    static constexpr bool CapacityOnly() { return true; }

  private:
    double alpha_, fc_, beta_, epsCu_;
};

// Hognestad (1951): the parabola fc (2 h - h^2) to eps0, then a straight
// descent to 0.85 fc at epsCu (0.0038 in the original).
class Hognestad {
  public:
    Hognestad(double fc, double eps0, double epsCu = 0.0038);
    double Stress(double eps) const;
    double Tangent(double eps) const;
    double UltimateCompression() const { return epsCu_; }
    double UltimateTension() const { return NO_STRAIN_LIMIT; }
    std::vector<double> Breakpoints() const;

  private:
    double fc_, eps0_, epsCu_;
};

// Popovics (1973) as Thorenfeldt et al. (1987) generalised it:
// fc n h / (n - 1 + h^(n k)), h = eps/epsC, k = 1 up to the peak and k after.
class Popovics {
  public:
    Popovics(double fc, double epsC, double n, double k, double epsCu);
    // Collins & Mitchell (1991): n = 0.8 + fc/17, k = max(1, 0.67 + fc/62).
    static Popovics CollinsMitchell(double fc, double epsC, double epsCu);
    double Stress(double eps) const;
    double Tangent(double eps) const;
    double UltimateCompression() const { return epsCu_; }
    double UltimateTension() const { return NO_STRAIN_LIMIT; }
    std::vector<double> Breakpoints() const;

  private:
    double fc_, epsC_, n_, k_, epsCu_;
};

// Mander, Priestley & Park (1988): fcc x r / (r - 1 + x^r), x = eps/epsCc,
// r = Ec / (Ec - fcc/epsCc). Unconfined: fcc = fco, epsCc = epsCo.
class Mander {
  public:
    Mander(double fcc, double epsCc, double Ec, double epsCu);
    static Mander Unconfined(double fco, double epsCo = 0.002, double epsCu = 0.004);
    double Stress(double eps) const;
    double Tangent(double eps) const;
    double UltimateCompression() const { return epsCu_; }
    double UltimateTension() const { return NO_STRAIN_LIMIT; }
    std::vector<double> Breakpoints() const;

  private:
    double fcc_, epsCc_, Ec_, epsCu_, r_;
};

// The transverse steel of a confined core, as Mander et al. describe it.
struct RectangularHoops {
    double bc = 0, dc = 0;                // core size to the hoop centrelines, x and y
    double spacing = 0, clearSpacing = 0; // s and s'
    double areaX = 0, areaY = 0;          // hoop legs crossing a cut normal to x, to y
    std::vector<double> clearBarSpacings; // w' between adjacent longitudinal bars, round the core
    double longitudinalRatio = 0;         // rho_cc, bars over core area
    double fyh = 0;                       // hoop yield strength
};
struct CircularHoops {
    double ds = 0;                        // core diameter to the hoop centreline
    double spacing = 0, clearSpacing = 0; // s and s'
    double barArea = 0;                   // of the hoop or spiral bar
    bool spiral = false;
    double longitudinalRatio = 0;
    double fyh = 0;
};
struct Confinement {
    double ke = 0;             // confinement effectiveness
    double flx = 0, fly = 0;   // effective lateral pressures
    double rhoS = 0;           // volumetric ratio of transverse steel
    double fcc = 0, epsCc = 0; // confined strength and strain at it
};
// The confined strength ratio fcc/fco for the effective lateral pressures.
// Equal pressures: Mander's closed form. Unequal: the closed form at the mean
// of the two pressures (an approximation of Mander's chart).
double ConfinedStrengthRatio(double fco, double flx, double fly);
Confinement Confine(double fco, double epsCo, const RectangularHoops& hoops);
Confinement Confine(double fco, double epsCo, const CircularHoops& hoops);
// Priestley's form of the energy balance: 0.004 + 1.4 rhoS fyh epsSu / fcc.
double ConfinedUltimateStrain(double rhoS, double fyh, double epsSu, double fcc);
// The confined law: Ec = 5000 sqrt(fco), the ultimate strain given or, when
// absent, Priestley's for the steel's strain at maximum stress epsSu.
Mander ConfinedMander(double fco, const Confinement& c, double fyh, double epsSu,
                      std::optional<double> epsCu = std::nullopt);

// A table of (strain, stress) points, linear between them, the end stresses
// kept outside; strains strictly increasing.
struct LawPoint {
    double strain = 0, stress = 0;
    bool operator==(const LawPoint&) const = default;
};
class ConcreteTable {
  public:
    explicit ConcreteTable(std::vector<LawPoint> points);
    double Stress(double eps) const;
    double Tangent(double eps) const;
    double UltimateCompression() const;
    double UltimateTension() const;
    std::vector<double> Breakpoints() const;

  private:
    std::vector<LawPoint> points_;
};

using ConcreteLaw = std::variant<PresentConcrete, ParabolaRectangle, BilinearConcrete, Ec2NonLinear, RectangularBlock,
                                 Hognestad, Popovics, Mander, ConcreteTable>;

// The tension side of a concrete law: none (the laws' own, nothing), or
// linear to fct at fct/Ec followed by nothing or Collins & Mitchell's
// tension stiffening fct / (1 + sqrt(500 eps)).
struct TensionBranch {
    enum class After { Nothing, CollinsMitchell };
    TensionBranch(double fct, double Ec, After after);
    double fct, Ec;
    After after;
};

// A concrete law with its optional tension branch: the law holds for
// eps >= 0, the branch (when given) for eps < 0.
struct Concrete {
    ConcreteLaw law;
    std::optional<TensionBranch> tension;
};

double Stress(const ConcreteLaw& law, double eps);
double Tangent(const ConcreteLaw& law, double eps);
double UltimateCompression(const ConcreteLaw& law);
double UltimateTension(const ConcreteLaw& law);
bool CapacityOnly(const ConcreteLaw& law);
double Stress(const Concrete& c, double eps);
double Tangent(const Concrete& c, double eps);
std::vector<double> Breakpoints(const ConcreteLaw& law);

// ------------------------------------------------------------------- steel

// The program's default law: elastic-perfectly plastic, symmetric, no limit.
class ElasticPlasticSteel {
  public:
    ElasticPlasticSteel(double Es, double fy);
    double Stress(double eps) const;
    double Tangent(double eps) const;
    double UltimateCompression() const;
    double UltimateTension() const { return NO_STRAIN_LIMIT; }
    double YieldStrain() const { return epsY_; }
    std::vector<double> Breakpoints() const;

  private:
    double Es_, fy_, epsY_;
};

// Bilinear: Es to the yield strain, then Esh to the ultimate strain.
class BilinearSteel {
  public:
    BilinearSteel(double Es, double fy, double Esh, double epsU);
    double Stress(double eps) const;
    double Tangent(double eps) const;
    double UltimateCompression() const { return epsU_; }
    double UltimateTension() const { return epsU_; }
    double YieldStrain() const { return epsY_; }
    std::vector<double> Breakpoints() const;

  private:
    double Es_, fy_, Esh_, epsU_, epsY_;
};

// Elastic, a yield plateau to epsSh, then strain hardening to fu at epsSu,
// symmetric: Park & Paulay's (1975) curve or the power form
// fu - (fu - fy) ((epsSu - eps) / (epsSu - epsSh))^p.
class HardeningSteel {
  public:
    enum class Curve { ParkPaulay, Power };
    HardeningSteel(double Es, double fy, double epsSh, double fu, double epsSu, Curve curve, double p = 4.0);
    double Stress(double eps) const;
    double Tangent(double eps) const;
    double UltimateCompression() const { return epsSu_; }
    double UltimateTension() const { return epsSu_; }
    double YieldStrain() const { return epsY_; }
    std::vector<double> Breakpoints() const;

  private:
    double Magnitude(double e) const; // stress for a strain magnitude e >= 0
    double Slope(double e) const;
    double Es_, fy_, epsSh_, fu_, epsSu_, p_, epsY_, m_ = 0;
    Curve curve_;
};

// A steel table. Points on one side only (the first at strain 0, stress 0)
// give the same curve in tension and compression; points that also reach
// below strain 0 are taken as they stand.
class SteelTable {
  public:
    explicit SteelTable(std::vector<LawPoint> points);
    double Stress(double eps) const;
    double Tangent(double eps) const;
    double UltimateCompression() const;
    double UltimateTension() const;
    double YieldStrain(bool tension) const;
    std::vector<double> Breakpoints() const;

  private:
    std::vector<LawPoint> points_;
    bool mirrored_ = false;
};

using SteelLaw = std::variant<ElasticPlasticSteel, BilinearSteel, HardeningSteel, SteelTable>;

double Stress(const SteelLaw& law, double eps);
double Tangent(const SteelLaw& law, double eps);
double UltimateCompression(const SteelLaw& law);
double UltimateTension(const SteelLaw& law);
std::vector<double> Breakpoints(const SteelLaw& law);

// The strain (a magnitude) at which a steel law yields, in tension or in
// compression: fy/Es for the elastic-plastic, bilinear and hardening laws;
// for a table, where the first segment whose slope falls below half the
// initial slope (that of the segment leaving strain 0) begins; +infinity
// when no segment does.
double YieldStrain(const SteelLaw& law, bool tension = true);

// A bar with an initial strain (prestress) reads its law at the section's
// strain plus its own.
double StressWithInitialStrain(const SteelLaw& law, double eps, double initialStrain);

// Mander's energy balance: the ultimate strain at which the energy the core
// concrete and its longitudinal bars absorb, less that of plain concrete
// (0.017 sqrt(fco) MJ/m^3), equals what the transverse steel can give before
// it fractures (110 rhoS MJ/m^3):
//   110 rhoS = int_0^eps_cu fc de + rhoCc int_0^eps_cu fsl de - 0.017 sqrt(fco).
// The integrals are summed by the trapezoid rule in steps of 1e-6.
double ManderEnergyBalanceStrain(double fco, const Confinement& c, double rhoCc, const SteelLaw& longitudinal);

} // namespace korsec
