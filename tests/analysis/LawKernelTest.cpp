// The fiber kernel with the grades' own laws: the resultant of a strain plane
// against a plain sum over the fibers with the exact laws, the kernel's
// tables against the laws over a dense sweep of strains, a meshed rectangle
// against strip integration, the tension branch and the spalled cover.
#include "HandSection.h"
#include "analysis/FiberKernel.h"
#include "mesh/Fibers.h"
#include "mesh/MeshSection.h"
#include "model/LawChoice.h"
#include "model/Materials.h"
#include "model/SectionFile.h"
#include "support/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace korsec {
namespace {

struct Plane {
    double A, B, C;
};

// Planes over a 400 x 600 section: pure compression, bending with the
// neutral axis inside, skew bending, tension, and far past every
// ultimate strain.
const std::vector<Plane> kPlanes{{0.0012, 0, 0},       {0.001, 8e-6, 0}, {0.0005, 4e-6, -6e-6}, {-0.0002, 3e-6, 2e-6},
                                 {-0.002, 1e-6, 1e-6}, {0.004, 5e-5, 0}, {0.002, -2e-5, 3e-5}};

// A 400 x 600 rectangle of 10 mm cells (two fibers each) with eight bars;
// concrete grade 1, bars of steel grade 1. With a core, the fibers inside
// the 300 x 500 outline are marked as the mesher marks them.
SectionModel Rectangle(const LawSpec& concrete, const LawSpec& steel, const LawSpec* core = nullptr)
{
    SectionModel m;
    GEN_MAT(m);
    m.CONC_MATS[1] = m.CONC_MATS[5];
    m.CONC_MATS[1].LAW = concrete;
    m.STEEL_MATS[1].LAW = steel;
    std::vector<test::HandBar> bars;
    for (double x : {-160.0, 0.0, 160.0})
        for (double y : {-260.0, 260.0})
            bars.push_back({x, y, 25});
    bars.push_back({-160, 0, 20});
    bars.push_back({160, 0, 20});
    test::BuildRectangle(m, 400, 600, 10, FIB_CONCRETE, 1, bars, 1);
    if (core) {
        m.NCORE_POINT = 4;
        m.CORE_POLY = {{-150, -250}, {150, -250}, {150, 250}, {-150, 250}, {}};
        m.CORE_LAW = *core;
        for (int i = 1; i <= m.NFIB; ++i) {
            TFIB& f = m.FIBS[static_cast<size_t>(i)];
            f.CORE = f.TY == FIB_CONCRETE && std::fabs(f.X) < 150 && std::fabs(f.Y) < 250;
        }
    }
    return m;
}

LawSpec Kind(const std::string& key, const TMAT& grade, bool steel = false)
{
    return steel ? SuggestedSteelLaw(key, grade) : SuggestedConcreteLaw(key, grade);
}

LawSpec WithTension(LawSpec s, const std::string& branch, const TMAT& grade)
{
    s.tension = branch;
    s.fct = SuggestedCrackingStrength(grade);
    return s;
}

// The plain sum over the fibers, each with its exact law; the cover (outside
// the core) carries nothing past its ultimate strain when it spalls.
struct Sums {
    double N = 0, Sx = 0, Sy = 0, scale = 0; // scale: the sum of the forces' magnitudes
};
Sums DirectSum(const SectionModel& m, const Plane& p, bool coverSpalls)
{
    const SectionLaws laws = ResolveSectionLaws(m);
    Sums s;
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIBS[static_cast<size_t>(i)];
        const double e = p.A + p.B * f.X + p.C * f.Y;
        double stress = 0;
        if (laws.concreteOf[static_cast<size_t>(i - 1)] >= 0) {
            const Concrete& c = laws.concrete[static_cast<size_t>(laws.concreteOf[static_cast<size_t>(i - 1)])];
            const bool spalled = coverSpalls && m.NCORE_POINT > 0 && !f.CORE && e > UltimateCompression(c.law);
            stress = spalled ? 0.0 : Stress(c, e);
        } else if (laws.steelOf[static_cast<size_t>(i - 1)] >= 0) {
            stress = Stress(laws.steel[static_cast<size_t>(laws.steelOf[static_cast<size_t>(i - 1)])], e);
        }
        const double force = stress * f.AREA;
        s.N += force;
        s.Sx += force * f.X;
        s.Sy += force * f.Y;
        s.scale += std::fabs(force) * (1 + std::hypot(f.X, f.Y));
    }
    return s;
}

void ExpectMatches(const SectionModel& m, bool coverSpalls, const std::string& what)
{
    FiberArrays f;
    f.SetCoverSpalls(coverSpalls);
    f.Pack(m);
    for (const Plane& p : kPlanes) {
        const SectionForces k = EvaluateSection(f, p.A, p.B, p.C);
        const Sums s = DirectSum(m, p, coverSpalls);
        const double tol = 1e-9 * std::max(s.scale, 1.0);
        EXPECT_NEAR(k.N, s.N, tol) << what << " plane " << p.A << " " << p.B << " " << p.C;
        EXPECT_NEAR(k.Sx, s.Sx, tol) << what << " plane " << p.A << " " << p.B << " " << p.C;
        EXPECT_NEAR(k.Sy, s.Sy, tol) << what << " plane " << p.A << " " << p.B << " " << p.C;
    }
}

TEST(LawKernel, ResultantOfEveryConcreteKindMatchesTheExactLaws)
{
    SectionModel g;
    GEN_MAT(g);
    const TMAT& grade = g.CONC_MATS[5];
    const TMAT& steel = g.STEEL_MATS[1];
    for (const LawKind& k : ConcreteLawKinds()) {
        for (const char* branch : {"", "LINEAR", "STIFFENING"}) {
            LawSpec c = Kind(k.key, grade);
            if (*branch)
                c = WithTension(c, branch, grade);
            ExpectMatches(Rectangle(c, Kind("PARK", steel, true)), false, std::string(k.key) + " " + branch);
        }
    }
}

TEST(LawKernel, ResultantOfEverySteelKindMatchesTheExactLaws)
{
    SectionModel g;
    GEN_MAT(g);
    for (const LawKind& k : SteelLawKinds())
        ExpectMatches(Rectangle(Kind("EC2_PARABOLA", g.CONC_MATS[5]), Kind(k.key, g.STEEL_MATS[1], true)), false,
                      k.key);
}

// A default cover round a confined core: default and other laws take turns
// in fiber order, the default fibers as they always were.
TEST(LawKernel, ConfinedCoreWithTheDefaultCover)
{
    SectionModel g;
    GEN_MAT(g);
    const LawSpec core = Kind("MANDER_CONFINED", g.CONC_MATS[5]);
    for (bool spalls : {false, true}) {
        ExpectMatches(Rectangle(LawSpec{}, LawSpec{}, &core), spalls, spalls ? "spalled" : "whole");
        ExpectMatches(Rectangle(Kind("MANDER", g.CONC_MATS[5]), Kind("BILINEAR", g.STEEL_MATS[1], true), &core), spalls,
                      spalls ? "Mander spalled" : "Mander whole");
    }
}

// The kernel's table of each law against the law itself, every 2.5e-7 of
// strain from deep tension to far past the ultimate strains.
TEST(LawKernel, TablesFollowTheirLawsWithinAMillionthOfThePeak)
{
    SectionModel g;
    GEN_MAT(g);
    const auto sweep = [](const KernelLaw& kernel, auto exact, double lo, double hi, const std::string& what) {
        const int n = static_cast<int>(std::lround((hi - lo) / 2.5e-7));
        std::vector<double> strain(static_cast<size_t>(n) + 1), stress(strain.size());
        double peak = 0, worst = 0, at = 0;
        for (size_t i = 0; i < strain.size(); ++i) {
            strain[i] = lo + (hi - lo) * static_cast<double>(i) / n;
            stress[i] = exact(strain[i]);
            peak = std::max(peak, std::fabs(stress[i]));
        }
        for (size_t i = 0; i < strain.size(); ++i) {
            const double d = std::fabs(kernel.Stress(strain[i]) - stress[i]);
            if (d > worst)
                worst = d, at = strain[i];
        }
        EXPECT_LE(worst, 1e-6 * peak) << what << " at strain " << at << " (" << kernel.Pieces() << " pieces)";
    };
    for (int gi : {1, 9, 17}) {
        const TMAT& grade = g.CONC_MATS[static_cast<size_t>(gi)];
        for (const LawKind& k : ConcreteLawKinds()) {
            for (const char* branch : {"", "LINEAR", "STIFFENING"}) {
                LawSpec s = Kind(k.key, grade);
                if (*branch)
                    s = WithTension(s, branch, grade);
                const Concrete c = MakeConcreteLaw(grade, s);
                for (bool spalls : {false, true}) {
                    const double ult = UltimateCompression(c.law);
                    sweep(
                        KernelLaw(c, spalls), [&](double e) { return spalls && e > ult ? 0.0 : Stress(c, e); }, -0.02,
                        0.04, grade.NAME + " " + k.key + " " + branch + (spalls ? " spalled" : ""));
                }
            }
        }
    }
    // The code's high-strength parabola (n = 1.44) and confinement close to
    // nothing (Mander's r near 1): the singular ends of the curves.
    sweep(
        KernelLaw(Concrete{ParabolaRectangle::FromFck(70, 39.7), std::nullopt}, false),
        [](double e) { return ParabolaRectangle::FromFck(70, 39.7).Stress(e); }, -0.001, 0.005, "C70 parabola");
    const Mander soft(36, 0.02, 5000 * std::sqrt(30.0), 0.05);
    sweep(
        KernelLaw(Concrete{soft, std::nullopt}, false), [&](double e) { return soft.Stress(e); }, -0.001, 0.06,
        "Mander r near 1");
    const TMAT& steel = g.STEEL_MATS[1];
    for (const LawKind& k : SteelLawKinds()) {
        const SteelLaw s = MakeSteelLaw(steel, Kind(k.key, steel, true));
        sweep(
            KernelLaw(s), [&](double e) { return Stress(s, e); }, -0.15, 0.15, std::string("steel ") + k.key);
    }
    const HardeningSteel power(200000, 420, 0.01, 630, 0.1, HardeningSteel::Curve::Power, 3.3);
    sweep(
        KernelLaw(SteelLaw{power}), [&](double e) { return power.Stress(e); }, -0.15, 0.15, "power 3.3");
}

// The piecewise polynomial laws come out exact: nothing to subdivide, and a
// plateau joins the constant stress beyond the last breakpoint.
TEST(LawKernel, PolynomialLawsNeedOnePieceABranch)
{
    EXPECT_EQ(KernelLaw(Concrete{ParabolaRectangle(20, 2, 0.002, 0.0035), std::nullopt}, false).Pieces(), 1u);
    EXPECT_EQ(KernelLaw(Concrete{Hognestad(30, 0.002), std::nullopt}, false).Pieces(), 2u);
    EXPECT_EQ(KernelLaw(SteelLaw{BilinearSteel(200000, 500, 2000, 0.1)}).Pieces(), 3u);
    EXPECT_EQ(KernelLaw(SteelLaw{ElasticPlasticSteel(200000, 500)}).Pieces(), 1u);
}

// An independent reference: the rectangle of square400 (bar left out) meshed
// at 10 with EN 1992-1-1 parabola-rectangle concrete (C30/37: fcd 17, n 2,
// eps_c2 0.002, eps_cu2 0.0035), against integration of the exact law in
// fine strips (a uniaxial plane) and fine cells (a skew one).
TEST(LawKernel, ParabolaRectangleRectangleAgainstStripIntegration)
{
    SectionModel m;
    StartUp(m);
    OpenSection(m, test::SourcePath("examples/square400.sec"));
    m.NBAR = 0;
    m.CONC_MATS[1].LAW = LawSpec{"EC2_PARABOLA", {17, 2, 0.002, 0.0035}, {}, "", 0};
    RecordingNotifier n;
    MeshSection(m, MeshSettings{"10", 0, 0, 0}, n);
    for (int i = 1; i <= m.NFIB; ++i)
        m.FIBS[static_cast<size_t>(i)].MAT = 1;
    ASSERT_GT(m.NFIB, 1000);
    const TPOS o = ReferencePoint(m);
    const ParabolaRectangle law(17, 2, 0.002, 0.0035);
    FiberArrays f;
    f.Pack(m);
    ASSERT_FALSE(f.laws.allDefault);
    for (const Plane& p : std::vector<Plane>{{0.001, 1e-5, 0}, {0.0015, 6e-6, 4e-6}, {0.003, 0, 0}}) {
        // Strips 0.1 mm wide across x (the plane is uniaxial) or 0.5 mm cells.
        const int nx = 4000, ny = p.C == 0 ? 1 : 800;
        double N = 0, Sx = 0, Sy = 0;
        for (int i = 0; i < nx; ++i) {
            for (int j = 0; j < ny; ++j) {
                const double x = -200 + (i + 0.5) * 400.0 / nx - o.X, y = -200 + (j + 0.5) * 400.0 / ny - o.Y;
                const double force = law.Stress(p.A + p.B * x + p.C * y) * (400.0 / nx) * (400.0 / ny);
                N += force;
                Sx += force * x;
                Sy += force * y;
            }
        }
        const SectionForces k = EvaluateSection(f, p.A, p.B, p.C);
        EXPECT_NEAR(k.N, N, 0.005 * std::fabs(N)) << p.A << " " << p.B << " " << p.C;
        if (p.B != 0)
            EXPECT_NEAR(k.Sx, Sx, 0.005 * std::fabs(Sx)) << p.A << " " << p.B << " " << p.C;
        if (p.C != 0)
            EXPECT_NEAR(k.Sy, Sy, 0.005 * std::fabs(Sy)) << p.A << " " << p.B << " " << p.C;
    }
}

// Uncracked concrete in tension carries Ec eps; cracked, nothing (linear
// branch) or the decay (stiffening); without a branch, nothing at all.
TEST(LawKernel, TensionBranchCarriesTension)
{
    SectionModel g;
    GEN_MAT(g);
    const TMAT& grade = g.CONC_MATS[5];
    const double fct = SuggestedCrackingStrength(grade), crack = fct / grade.EC;
    const double area = 400.0 * 600.0;
    struct Case {
        const char* branch;
        double strain, concreteStress;
    };
    for (const Case& c :
         {Case{"", -0.5 * crack, 0.0}, Case{"LINEAR", -0.5 * crack, -0.5 * fct}, Case{"LINEAR", -2 * crack, 0.0},
          Case{"STIFFENING", -0.002, -fct / (1 + std::sqrt(500 * 0.002))},
          Case{"STIFFENING", -0.03, -fct / (1 + std::sqrt(500 * 0.03))}}) {
        LawSpec s = Kind("EC2_PARABOLA", grade);
        if (*c.branch)
            s = WithTension(s, c.branch, grade);
        SectionModel m = Rectangle(s, LawSpec{});
        double barsForce = 0;
        for (int i = 1; i <= m.NFIB; ++i)
            if (const TFIB& bar = m.FIBS[static_cast<size_t>(i)]; bar.TY == FIB_REBAR)
                barsForce += SteelStress(STEEL_LAW_ES, bar.FY1, bar.FY1 / STEEL_LAW_ES, c.strain) * bar.AREA;
        FiberArrays f;
        f.Pack(m);
        const SectionForces k = EvaluateSection(f, c.strain, 0, 0);
        EXPECT_NEAR(k.N - barsForce, c.concreteStress * area, 1e-9 * area * fct) << c.branch << " " << c.strain;
        StoreFiberState(m, f, c.strain, 0, 0);
        EXPECT_NEAR(m.FIBS[1].STRESS, c.concreteStress, 1e-12 * fct) << c.branch << " " << c.strain;
    }
}

// With a confined core the cover spalls when asked: past its ultimate strain
// it carries nothing, the core carries on; the kernel and the stored fiber
// state agree, whether the arrays were told before or after packing.
TEST(LawKernel, CoverSpallsPastItsUltimateStrain)
{
    SectionModel g;
    GEN_MAT(g);
    const LawSpec core = Kind("MANDER_CONFINED", g.CONC_MATS[5]);
    SectionModel m = Rectangle(Kind("MANDER", g.CONC_MATS[5]), LawSpec{}, &core);
    const Plane p{0.006, 1e-5, 0}; // the whole section past the cover's 0.004
    FiberArrays whole, before, after;
    whole.Pack(m);
    before.SetCoverSpalls(true);
    before.Pack(m);
    after.Pack(m);
    after.SetCoverSpalls(true);
    EXPECT_TRUE(before.CoverSpalls());
    const SectionForces w = EvaluateSection(whole, p.A, p.B, p.C);
    const SectionForces s = EvaluateSection(before, p.A, p.B, p.C);
    const SectionForces t = EvaluateSection(after, p.A, p.B, p.C);
    EXPECT_EQ(s.N, t.N);
    EXPECT_EQ(s.Sx, t.Sx);
    double cover = 0;
    StoreFiberState(m, whole, p.A, p.B, p.C);
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIBS[static_cast<size_t>(i)];
        if (f.TY == FIB_CONCRETE && !f.CORE)
            cover += f.STRESS * f.AREA;
    }
    EXPECT_GT(cover, 0);
    EXPECT_NEAR(w.N - s.N, cover, 1e-9 * w.N);
    StoreFiberState(m, after, p.A, p.B, p.C);
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIBS[static_cast<size_t>(i)];
        if (f.TY == FIB_CONCRETE)
            EXPECT_EQ(f.STRESS == 0, !f.CORE) << i;
    }
    // Spalling asks for a core: without one the concrete keeps its stress.
    SectionModel plain = Rectangle(Kind("MANDER", g.CONC_MATS[5]), LawSpec{});
    FiberArrays a, b;
    a.Pack(plain);
    b.SetCoverSpalls(true);
    b.Pack(plain);
    EXPECT_EQ(EvaluateSection(a, p.A, p.B, p.C).N, EvaluateSection(b, p.A, p.B, p.C).N);
}

// Default laws everywhere: no laws resolved, today's runs; a core of the
// grade's own law changes nothing, bit for bit.
TEST(LawKernel, DefaultSectionsAnalyseAsAlways)
{
    const SectionModel plain = Rectangle(LawSpec{}, LawSpec{});
    const LawSpec own;
    const SectionModel cored = Rectangle(LawSpec{}, LawSpec{}, &own);
    FiberArrays a, b;
    a.Pack(plain);
    b.Pack(cored);
    EXPECT_TRUE(a.laws.allDefault);
    EXPECT_TRUE(a.laws.concreteOf.empty());
    EXPECT_TRUE(b.laws.allDefault);
    EXPECT_GE(b.laws.coreLaw, 0);
    EXPECT_TRUE(a.kernelLaws.empty());
    EXPECT_TRUE(b.kernelLaws.empty());
    ASSERT_EQ(a.runs.size(), b.runs.size());
    for (const Plane& p : kPlanes) {
        const SectionForces x = EvaluateSection(a, p.A, p.B, p.C), y = EvaluateSection(b, p.A, p.B, p.C);
        EXPECT_EQ(x.N, y.N);
        EXPECT_EQ(x.Sx, y.Sx);
        EXPECT_EQ(x.Sy, y.Sy);
    }
}

} // namespace
} // namespace korsec
