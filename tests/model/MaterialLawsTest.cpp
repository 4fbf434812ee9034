#include "model/MaterialLaws.h"
#include "analysis/FiberKernel.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>

using namespace korsec;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A law as the tests sweep it: stress and tangent of one strain.
struct Law {
    std::function<double(double)> stress, tangent;
};
template <class L> Law Of(const L& l)
{
    return {[l](double e) { return l.Stress(e); }, [l](double e) { return l.Tangent(e); }};
}
Law Of(const Concrete& c)
{
    return {[c](double e) { return Stress(c, e); }, [c](double e) { return Tangent(c, e); }};
}

Concrete WithTension(TensionBranch::After after)
{
    return Concrete{ParabolaRectangle(20, 2, 0.002, 0.0035), TensionBranch(2.9, 33000, after)};
}

} // namespace

// EN 1992-1-1 Table 3.1, the C30/37, C50/60 and C70/85 columns (strains in per mille
// there), to the digits the table prints.
TEST(MaterialLaws, Ec2GradeFollowsTheCodeTable)
{
    struct Row {
        double fck, fcm, fctm, EcmGPa, epsC1, epsCu1, epsC2, epsCu2, n, epsC3, epsCu3;
    };
    const Row rows[] = {
        {30, 38, 2.9, 33, 2.2, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
        {50, 58, 4.1, 37, 2.45, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
        {70, 78, 4.6, 41, 2.7, 2.8, 2.4, 2.7, 1.44, 2.0, 2.7},
    };
    for (const Row& r : rows) {
        const Ec2Grade g = Ec2GradeFromFck(r.fck);
        SCOPED_TRACE(r.fck);
        EXPECT_EQ(g.fcm, r.fcm);
        EXPECT_NEAR(g.fctm, r.fctm, 0.05);
        EXPECT_NEAR(g.Ecm / 1000, r.EcmGPa, 0.5);
        EXPECT_NEAR(g.epsC1 * 1000, r.epsC1, 0.05);
        EXPECT_NEAR(g.epsCu1 * 1000, r.epsCu1, 0.05);
        EXPECT_NEAR(g.epsC2 * 1000, r.epsC2, 0.05);
        EXPECT_NEAR(g.epsCu2 * 1000, r.epsCu2, 0.05);
        EXPECT_NEAR(g.n, r.n, 0.005);
        EXPECT_NEAR(g.epsC3 * 1000, r.epsC3, 0.05);
        EXPECT_NEAR(g.epsCu3 * 1000, r.epsCu3, 0.05);
    }
    // C50/60 still takes the normal-strength constants, not the formulas' near values.
    EXPECT_EQ(Ec2GradeFromFck(50).n, 2.0);
    EXPECT_EQ(Ec2GradeFromFck(50).epsCu2, 0.0035);
}

// Stresses at each law's characteristic points, worked by hand from the
// law's defining formula (sources in the header).
TEST(MaterialLaws, StressAtCharacteristicPoints)
{
    const Ec2Grade c30 = Ec2GradeFromFck(30);
    const Ec2Grade c70 = Ec2GradeFromFck(70);
    const double fcd70 = 0.85 * 70 / 1.5;
    // Collins & Mitchell for f'c = 40: n = 0.8 + 40/17 = 3.152941, k = 0.67 + 40/62 = 1.315161;
    // at h = 0.5: 40 n 0.5 / (n - 1 + 0.5^n) = 27.836017; at h = 2: 40 n 2 / (n - 1 + 2^(n k)) = 12.697738.
    const Popovics pop = Popovics::CollinsMitchell(40, 0.0024, 0.005);
    // EC2 3.1.5 at eps_cu1 for C30/37: k = 1.05 Ecm eps_c1 / fcm, h = eps_cu1/eps_c1.
    const double k30 = 1.05 * c30.Ecm * c30.epsC1 / c30.fcm;
    const double h30 = c30.epsCu1 / c30.epsC1;
    struct Case {
        const char* what;
        Law law;
        double eps, stress, tol;
    };
    const Case cases[] = {
        {"parabola-rectangle, no tension", Of(ParabolaRectangle(20, 2, 0.002, 0.0035)), -0.001, 0, 0},
        {"parabola-rectangle, half eps_c2: 20 (1 - 0.5^2)", Of(ParabolaRectangle(20, 2, 0.002, 0.0035)), 0.001, 15,
         1e-12},
        {"parabola-rectangle, at eps_c2", Of(ParabolaRectangle(20, 2, 0.002, 0.0035)), 0.002, 20, 0},
        {"parabola-rectangle, on the rectangle", Of(ParabolaRectangle(20, 2, 0.002, 0.0035)), 0.003, 20, 0},
        {"parabola-rectangle C70, half eps_c2", Of(ParabolaRectangle::FromFck(70, fcd70)), c70.epsC2 / 2,
         fcd70 * (1 - std::pow(0.5, c70.n)), 1e-12},
        {"parabola-rectangle C70, at eps_c2", Of(ParabolaRectangle::FromFck(70, fcd70)), c70.epsC2, fcd70, 0},
        {"bilinear, half eps_c3", Of(BilinearConcrete(20, 0.00175, 0.0035)), 0.000875, 10, 1e-12},
        {"bilinear, past eps_c3", Of(BilinearConcrete::FromFck(30, 20)), 0.0025, 20, 0},
        {"EC2 non-linear, peak at eps_c1 is fcm", Of(Ec2NonLinear::FromFck(30)), c30.epsC1, 38, 1e-12},
        {"EC2 non-linear, at eps_cu1", Of(Ec2NonLinear::FromFck(30)), c30.epsCu1,
         38 * (k30 * h30 - h30 * h30) / (1 + (k30 - 2) * h30), 1e-12},
        {"stress block, below eps_cu (1 - beta)", Of(RectangularBlock(0.85, 30, 0.8, 0.003)), 0.00059, 0, 0},
        {"stress block, at eps_cu (1 - beta)", Of(RectangularBlock(0.85, 30, 0.8, 0.003)), 0.003 * (1 - 0.8), 25.5,
         1e-12},
        {"stress block, at eps_cu", Of(RectangularBlock(0.85, 30, 0.8, 0.003)), 0.003, 25.5, 1e-12},
        {"Hognestad, half the peak strain: 30 (1 - 0.25)", Of(Hognestad(30, 0.002)), 0.001, 22.5, 1e-12},
        {"Hognestad, peak", Of(Hognestad(30, 0.002)), 0.002, 30, 0},
        {"Hognestad, mid descent: 30 (1 - 0.075)", Of(Hognestad(30, 0.002)), 0.0029, 27.75, 1e-12},
        {"Hognestad, 0.85 f'c at 0.0038", Of(Hognestad(30, 0.002)), 0.0038, 25.5, 1e-12},
        {"Popovics, peak", Of(pop), 0.0024, 40, 1e-12},
        {"Popovics, half the peak strain", Of(pop), 0.0012, 27.836017, 1e-6},
        {"Popovics, twice the peak strain", Of(pop), 0.0048, 12.697738, 1e-6},
        {"Mander unconfined, peak", Of(Mander::Unconfined(30)), 0.002, 30, 1e-12},
        {"table, between points", Of(ConcreteTable({{0, 0}, {0.001, 15}, {0.003, 25}})), 0.002, 20, 1e-12},
        {"table, past the last point", Of(ConcreteTable({{0, 0}, {0.001, 15}, {0.003, 25}})), 0.004, 25, 0},
        {"table, before the first point", Of(ConcreteTable({{0, 0}, {0.001, 15}, {0.003, 25}})), -0.001, 0, 0},
        {"elastic-plastic steel, elastic", Of(ElasticPlasticSteel(200000, 500)), -0.002, -400, 0},
        {"elastic-plastic steel, yielded", Of(ElasticPlasticSteel(200000, 500)), 0.05, 500, 0},
        {"bilinear steel: 500 + 2000 (0.0125 - 0.0025)", Of(BilinearSteel(200000, 500, 2000, 0.05)), -0.0125, -520,
         1e-9},
        {"bilinear steel, held past eps_u", Of(BilinearSteel(200000, 500, 2000, 0.05)), 0.06, 595, 1e-9},
        // Park & Paulay with fy 420, fu 630, eps_sh 0.01, eps_su 0.1: r = 0.09,
        // m = ((630/420) 3.7^2 - 60 0.09 - 1) / (15 0.09^2) = 116.337449; at u = 0.04
        // 420 ((4.653498 + 2)/(2.4 + 2) + 0.04 (60 - m)/(2 3.7^2)) = 600.538721.
        {"Park & Paulay, plateau", Of(HardeningSteel(200000, 420, 0.01, 630, 0.1, HardeningSteel::Curve::ParkPaulay)),
         0.005, 420, 0},
        {"Park & Paulay, hardening", Of(HardeningSteel(200000, 420, 0.01, 630, 0.1, HardeningSteel::Curve::ParkPaulay)),
         -0.05, -600.538721, 1e-6},
        {"Park & Paulay, fu at eps_su",
         Of(HardeningSteel(200000, 420, 0.01, 630, 0.1, HardeningSteel::Curve::ParkPaulay)), 0.1, 630, 0},
        // power form, p = 4: 630 - 210 (0.045/0.09)^4 = 616.875.
        {"power hardening", Of(HardeningSteel(200000, 420, 0.01, 630, 0.1, HardeningSteel::Curve::Power, 4)), 0.055,
         616.875, 1e-9},
        {"steel table mirrored", Of(SteelTable({{0, 0}, {0.0025, 500}, {0.0525, 600}})), -0.0275, -550, 1e-9},
        {"steel table two-sided", Of(SteelTable({{-0.01, -400}, {0, 0}, {0.002, 400}, {0.01, 420}})), -0.005, -200,
         1e-9},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.law.stress(c.eps), c.stress, c.tol) << c.what;
}

// Mander et al. (1988) for a circular column with a spiral, worked by hand:
// f'co = 35, ds = 500, spiral 12 mm (Asp = 113.097) at s = 75 (s' = 63),
// rho_cc = 0.02, fyh = 400.
//   rho_s = 4 Asp / (ds s) = 0.0120637
//   ke = (1 - s'/(2 ds)) / (1 - rho_cc) = 0.937 / 0.98 = 0.956122
//   f'l = ke rho_s fyh / 2 = 2.306878; f'l/f'co = 0.0659108
//   f'cc/f'co = -1.254 + 2.254 sqrt(1 + 7.94 0.0659108) - 2 0.0659108 = 1.396140
//   eps_cc = 0.002 (1 + 5 0.396140) = 0.0059614
//   eps_cu = 0.004 + 1.4 rho_s fyh eps_su / f'cc, eps_su = 0.12: 0.0205903
// With hoops the effectiveness is squared; a rectangular core 400 x 400 with
// 12 bars at w' = 100, 4 legs of 10 mm each way at s = 100 (s' = 90):
//   rho_cc = 12 314.16 / 160000 = 0.023562
//   ke = (1 - 12 100^2 / (6 400 400)) (1 - 90/800)^2 / (1 - rho_cc) = 0.705830
//   rho_x = 314.16 / (100 400) = 0.007854; f'lx = ke rho_x fyh = 2.217435
TEST(MaterialLaws, ManderConfinedStrengthOfWorkedColumns)
{
    const double asp = std::numbers::pi * 36;
    CircularHoops spiral{500, 75, 63, asp, true, 0.02, 400};
    const Confinement c = Confine(35, 0.002, spiral);
    EXPECT_NEAR(c.rhoS, 0.0120637, 1e-7);
    EXPECT_NEAR(c.ke, 0.956122, 1e-6);
    EXPECT_NEAR(c.flx, 2.306878, 1e-6);
    EXPECT_EQ(c.flx, c.fly);
    EXPECT_NEAR(c.fcc / 35, 1.396140, 1e-6);
    EXPECT_NEAR(c.epsCc, 0.0059614, 1e-7);
    const Mander law = ConfinedMander(35, c, 400, 0.12);
    EXPECT_NEAR(law.UltimateCompression(), 0.0205903, 1e-7);
    EXPECT_NEAR(law.Stress(c.epsCc), c.fcc, 1e-9);
    EXPECT_LT(law.Stress(2 * c.epsCc), c.fcc);
    EXPECT_EQ(ConfinedMander(35, c, 400, 0.12, 0.015).UltimateCompression(), 0.015);

    CircularHoops hoops = spiral;
    hoops.spiral = false;
    EXPECT_NEAR(Confine(35, 0.002, hoops).ke, 0.937 * 0.937 / 0.98, 1e-12);

    RectangularHoops rect{
        400, 400, 100, 90, 4 * 78.54, 4 * 78.54, std::vector<double>(12, 100.0), 12 * 314.16 / 160000.0, 400};
    const Confinement r = Confine(35, 0.002, rect);
    EXPECT_NEAR(r.ke, 0.705830, 1e-6);
    EXPECT_NEAR(r.flx, 2.217435, 1e-6);
    EXPECT_NEAR(r.rhoS, 2 * 0.007854, 1e-9);

    // Equal pressures take the closed form as it stands; unequal ones the
    // closed form at their mean.
    EXPECT_NEAR(ConfinedStrengthRatio(30, 3, 3), -1.254 + 2.254 * std::sqrt(1 + 0.794) - 0.2, 1e-12);
    EXPECT_EQ(ConfinedStrengthRatio(30, 1, 5), ConfinedStrengthRatio(30, 3, 3));
    EXPECT_EQ(ConfinedStrengthRatio(30, 0, 0), 1.0);
}

// The energy balance holds at the strain it returns (checked here by Simpson's
// rule over the same integrand), and it lies past Priestley's form, which is
// the energy balance simplified to be conservative (0.0291 against 0.0206 here).
TEST(MaterialLaws, ManderEnergyBalanceUltimateStrain)
{
    const Confinement c = Confine(35, 0.002, CircularHoops{500, 75, 63, std::numbers::pi * 36, true, 0.02, 400});
    const SteelLaw bars = ElasticPlasticSteel(200000, 420);
    const double epsCu = ManderEnergyBalanceStrain(35, c, 0.02, bars);
    const Mander core(c.fcc, c.epsCc, 5000 * std::sqrt(35.0), 0.1);
    const int n = 2000;
    const double h = epsCu / n;
    double sum = 0;
    for (int i = 0; i <= n; ++i) {
        const double e = i * h;
        const double w = i == 0 || i == n ? 1 : (i % 2 ? 4 : 2);
        sum += w * (core.Stress(e) + 0.02 * Stress(bars, e));
    }
    EXPECT_NEAR(sum * h / 3 - 0.017 * std::sqrt(35.0), 110 * c.rhoS, 1e-3);
    EXPECT_GT(epsCu, ConfinedUltimateStrain(c.rhoS, 400, 0.12, c.fcc));
}

// The default laws are the kernel's, number for number.
TEST(MaterialLaws, PresentLawsEqualTheKernelsBitForBit)
{
    const PresentConcrete concrete(13.4, 0.0014342, 0.0035);
    const ElasticPlasticSteel steel(200000, 413.0434782608696);
    const ConcreteLaw anyConcrete = concrete;
    const SteelLaw anySteel = steel;
    for (int i = -20000; i <= 20000; ++i) {
        const double eps = i * 1.37e-6;
        ASSERT_EQ(concrete.Stress(eps), CONCRETE01(13.4, 0.0014342, eps)) << eps;
        ASSERT_EQ(Stress(anyConcrete, eps), CONCRETE01(13.4, 0.0014342, eps)) << eps;
        ASSERT_EQ(steel.Stress(eps), STEEL01(200000, 413.0434782608696, eps)) << eps;
        ASSERT_EQ(Stress(anySteel, eps), STEEL01(200000, 413.0434782608696, eps)) << eps;
    }
    EXPECT_EQ(concrete.UltimateCompression(), 0.0035);
    EXPECT_EQ(concrete.UltimateTension(), kInf);
    EXPECT_EQ(steel.UltimateCompression(), kInf);
    EXPECT_EQ(steel.UltimateTension(), kInf);
}

TEST(MaterialLaws, UltimateStrainsAndCapacityOnly)
{
    struct Case {
        const char* what;
        double compression, tension, wantCompression, wantTension;
    };
    const Case cases[] = {
        {"parabola-rectangle", UltimateCompression(ConcreteLaw(ParabolaRectangle(20, 2, 0.002, 0.0035))),
         UltimateTension(ConcreteLaw(ParabolaRectangle(20, 2, 0.002, 0.0035))), 0.0035, kInf},
        {"Hognestad", Hognestad(30, 0.002).UltimateCompression(), Hognestad(30, 0.002).UltimateTension(), 0.0038, kInf},
        {"concrete table reaching into tension",
         ConcreteTable({{-0.0001, -3}, {0, 0}, {0.003, 30}}).UltimateCompression(),
         ConcreteTable({{-0.0001, -3}, {0, 0}, {0.003, 30}}).UltimateTension(), 0.003, 0.0001},
        {"bilinear steel", UltimateCompression(SteelLaw(BilinearSteel(200000, 500, 2000, 0.05))),
         UltimateTension(SteelLaw(BilinearSteel(200000, 500, 2000, 0.05))), 0.05, 0.05},
        {"mirrored steel table", SteelTable({{0, 0}, {0.0025, 500}, {0.05, 600}}).UltimateCompression(),
         SteelTable({{0, 0}, {0.0025, 500}, {0.05, 600}}).UltimateTension(), 0.05, 0.05},
        {"two-sided steel table", SteelTable({{-0.08, -600}, {0, 0}, {0.01, 500}}).UltimateCompression(),
         SteelTable({{-0.08, -600}, {0, 0}, {0.01, 500}}).UltimateTension(), 0.01, 0.08},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.compression, c.wantCompression) << c.what;
        EXPECT_EQ(c.tension, c.wantTension) << c.what;
    }
    EXPECT_TRUE(CapacityOnly(ConcreteLaw(RectangularBlock(0.85, 30, 0.8, 0.003))));
    EXPECT_FALSE(CapacityOnly(ConcreteLaw(Mander::Unconfined(30))));
}

// Linear to fct at fct/Ec, then nothing or Collins & Mitchell's
// fct / (1 + sqrt(500 eps)): at eps = 0.002, 2.9 / (1 + 1) = 1.45.
TEST(MaterialLaws, TensionBranch)
{
    const double crack = 2.9 / 33000;
    const Concrete none{ParabolaRectangle(20, 2, 0.002, 0.0035), std::nullopt};
    const Concrete cut = WithTension(TensionBranch::After::Nothing);
    const Concrete stiff = WithTension(TensionBranch::After::CollinsMitchell);
    EXPECT_EQ(Stress(none, -crack), 0.0);
    EXPECT_NEAR(Stress(cut, -crack), -2.9, 1e-12);
    EXPECT_NEAR(Stress(cut, -crack / 2), -1.45, 1e-12);
    EXPECT_EQ(Stress(cut, -1.01 * crack), 0.0);
    EXPECT_NEAR(Stress(stiff, -0.002), -1.45, 1e-12);
    EXPECT_EQ(Stress(stiff, 0.001), 15.0);
}

// Tangents against a central difference on every branch of every law.
TEST(MaterialLaws, TangentMatchesCentralDifference)
{
    const HardeningSteel park(200000, 420, 0.01, 630, 0.1, HardeningSteel::Curve::ParkPaulay);
    const HardeningSteel power(200000, 420, 0.01, 630, 0.1, HardeningSteel::Curve::Power, 3.3);
    const Confinement conf = Confine(35, 0.002, CircularHoops{500, 75, 63, std::numbers::pi * 36, true, 0.02, 400});
    struct Case {
        const char* what;
        Law law;
        std::vector<double> strains;
    };
    const Case cases[] = {
        {"present concrete", Of(PresentConcrete(13.4, 0.0014, 0.0035)), {-0.001, 0.0007, 0.0013, 0.003}},
        {"parabola-rectangle C70", Of(ParabolaRectangle::FromFck(70, 39.7)), {-0.001, 0.0005, 0.002, 0.0026}},
        {"bilinear concrete", Of(BilinearConcrete(20, 0.00175, 0.0035)), {0.001, 0.003}},
        {"EC2 non-linear C30", Of(Ec2NonLinear::FromFck(30)), {0.0005, 0.0021, 0.003, 0.004}},
        {"EC2 non-linear C70", Of(Ec2NonLinear::FromFck(70)), {0.0005, 0.0026, 0.0028}},
        {"stress block", Of(RectangularBlock(0.85, 30, 0.8, 0.003)), {0.0003, 0.002}},
        {"Hognestad", Of(Hognestad(30, 0.002)), {0.0005, 0.0019, 0.003, 0.005}},
        {"Popovics", Of(Popovics::CollinsMitchell(40, 0.0024, 0.006)), {0.0005, 0.002, 0.003, 0.0055}},
        {"Mander unconfined", Of(Mander::Unconfined(30)), {0.0005, 0.0015, 0.003}},
        {"Mander confined", Of(ConfinedMander(35, conf, 400, 0.12)), {0.001, 0.005, 0.01, 0.02}},
        {"tension, cut", Of(WithTension(TensionBranch::After::Nothing)), {-0.00005, -0.001}},
        {"tension, Collins & Mitchell",
         Of(WithTension(TensionBranch::After::CollinsMitchell)),
         {-0.00005, -0.0004, -0.003}},
        {"concrete table", Of(ConcreteTable({{0, 0}, {0.001, 15}, {0.003, 25}})), {0.0005, 0.002, 0.004}},
        {"elastic-plastic steel", Of(ElasticPlasticSteel(200000, 500)), {-0.01, -0.001, 0.001, 0.01}},
        {"bilinear steel", Of(BilinearSteel(200000, 500, 2000, 0.05)), {-0.01, -0.001, 0.001, 0.01, 0.06}},
        {"Park & Paulay", Of(park), {-0.05, -0.005, 0.001, 0.005, 0.012, 0.05, 0.095}},
        {"power hardening", Of(power), {-0.05, 0.001, 0.005, 0.012, 0.05, 0.095}},
        {"steel table mirrored", Of(SteelTable({{0, 0}, {0.0025, 500}, {0.05, 600}})), {-0.01, -0.001, 0.001, 0.01}},
        {"steel table two-sided", Of(SteelTable({{-0.01, -400}, {0, 0}, {0.002, 400}})), {-0.005, 0.001, 0.005}},
    };
    for (const Case& c : cases) {
        for (double eps : c.strains) {
            const double h = 1e-8;
            const double fd = (c.law.stress(eps + h) - c.law.stress(eps - h)) / (2 * h);
            EXPECT_NEAR(c.law.tangent(eps), fd, 1e-4 * std::max(1.0, std::abs(fd))) << c.what << " at " << eps;
        }
    }
}

TEST(MaterialLaws, InitialStrainShiftsTheBarsLaw)
{
    const SteelLaw steel = BilinearSteel(200000, 1600, 5000, 0.035);
    EXPECT_EQ(StressWithInitialStrain(steel, 0, -0.006), Stress(steel, -0.006));
    EXPECT_NEAR(StressWithInitialStrain(steel, 0.001, -0.006), -1000, 1e-9);
}

TEST(MaterialLaws, RefusesParametersWithoutPhysicalSense)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::function<void()> make;
        const char* message;
    };
    const Case cases[] = {
        {[] { PresentConcrete(0, 0.002, 0.0035); }, "Strength fc must be greater than zero."},
        {[] { PresentConcrete(20, 0.002, 0.002); },
         "Ultimate strain eps_cu must be greater than the peak strain eps_0."},
        {[] { ParabolaRectangle(20, 2, -0.002, 0.0035); }, "Peak strain eps_c2 must be greater than zero."},
        {[] { ParabolaRectangle(20, 0, 0.002, 0.0035); }, "Exponent n must be greater than zero."},
        {[] { ParabolaRectangle(20, 2, 0.002, 0.0015); },
         "Ultimate strain eps_cu2 must not be less than the peak strain eps_c2."},
        {[nan] { ParabolaRectangle(nan, 2, 0.002, 0.0035); }, "Strength fcd must be a finite number."},
        {[] { ParabolaRectangle::FromFck(95, 40); }, "Characteristic strength fck must not exceed 90 MPa."},
        {[] { BilinearConcrete(20, 0.00175, 0.00175); },
         "Ultimate strain eps_cu3 must be greater than the peak strain eps_c3."},
        {[] { Ec2NonLinear(38, 33000, 0, 0.0035); }, "Peak strain eps_c1 must be greater than zero."},
        {[] { Ec2NonLinear(38, 33000, 0.0022, 0.002); },
         "Ultimate strain eps_cu1 must not be less than the peak strain eps_c1."},
        {[] { Ec2NonLinear(38, 10000, 0.0022, 0.01); },
         "Ultimate strain eps_cu1 is beyond the reach of the law for this Ecm and eps_c1."},
        {[] { RectangularBlock(0.85, 30, 1.2, 0.003); }, "Factor beta must not exceed 1."},
        {[] { RectangularBlock(0, 30, 0.8, 0.003); }, "Factor alpha must be greater than zero."},
        {[] { Hognestad(-30, 0.002); }, "Strength f'c must be greater than zero."},
        {[] { Popovics(40, 0.0024, 1, 1, 0.005); }, "Curve factor n must be greater than 1."},
        {[] { Popovics(40, 0.0024, 3, 0.5, 0.005); }, "Decay factor k must be at least 1."},
        {[] { Mander(30, 0.002, 10000, 0.005); }, "Modulus Ec must be greater than the secant modulus f'cc/eps_cc."},
        {[] { Mander(30, 0.002, 27000, 0.0015); },
         "Ultimate strain eps_cu must be greater than the peak strain eps_cc."},
        {[] { ConfinedStrengthRatio(30, -1, 2); }, "Lateral pressures must not be negative."},
        {[] {
             Confine(35, 0.002, CircularHoops{500, 75, 80, 113, true, 0.02, 400});
         },
         "Clear spacing s' must lie between 0 and the spacing s."},
        {[] {
             Confine(35, 0.002, CircularHoops{500, 75, 63, 113, true, 1.0, 400});
         },
         "Longitudinal ratio rho_cc must lie between 0 and 1."},
        {[] {
             Confine(35, 0.002, CircularHoops{500, 75, 63, 113, true, 0.02, 0});
         },
         "Hoop yield strength fyh must be greater than zero."},
        {[] {
             Confine(35, 0.002, RectangularHoops{400, 400, 100, 90, 300, 300, {700, 700}, 0.02, 400});
         },
         "Confinement effectiveness ke must be greater than zero: the bars or hoops are too far apart."},
        {[] {
             Confine(35, 0.002, RectangularHoops{0, 400, 100, 90, 300, 300, {}, 0.02, 400});
         },
         "Core width bc must be greater than zero."},
        {[] { ConfinedUltimateStrain(0.01, 400, 0, 40); },
         "Hoop strain at maximum stress eps_su must be greater than zero."},
        {[] {
             ManderEnergyBalanceStrain(35, Confinement{1, 5, 5, 1.0, 40, 0.004}, 0.02,
                                       ElasticPlasticSteel(200000, 420));
         },
         "The energy balance gives no ultimate strain below 0.1: give the ultimate strain eps_cu."},
        {[] { TensionBranch(0, 33000, TensionBranch::After::Nothing); },
         "Tensile strength fct must be greater than zero."},
        {[] {
             ConcreteTable({{0, 0}, {0.002, 20}, {0.002, 25}});
         },
         "Table strains must increase."},
        {[] {
             ConcreteTable({{0, 0}, {0.003, 20}, {0.002, 25}});
         },
         "Table strains must increase."},
        {[] {
             ConcreteTable({{0, 0}});
         },
         "A table needs at least two points."},
        {[nan] {
             SteelTable({{0, 0}, {0.002, nan}});
         },
         "Table stress must be a finite number."},
        {[] {
             SteelTable({{0.001, 200}, {0.002, 400}});
         },
         "A steel table given on one side must start at strain 0 and stress 0."},
        {[] { ElasticPlasticSteel(0, 500); }, "Modulus Es must be greater than zero."},
        {[] { BilinearSteel(200000, 500, -1, 0.05); }, "Hardening modulus Esh must not be negative."},
        {[] { BilinearSteel(200000, 500, 2000, 0.002); },
         "Ultimate strain eps_u must be greater than the yield strain fy/Es."},
        {[] { HardeningSteel(200000, 500, 0.001, 600, 0.1, HardeningSteel::Curve::ParkPaulay); },
         "Hardening strain eps_sh must not be less than the yield strain fy/Es."},
        {[] { HardeningSteel(200000, 500, 0.01, 500, 0.1, HardeningSteel::Curve::ParkPaulay); },
         "Tensile strength fu must be greater than the yield strength fy."},
        {[] { HardeningSteel(200000, 500, 0.01, 600, 0.01, HardeningSteel::Curve::Power); },
         "Ultimate strain eps_su must be greater than the hardening strain eps_sh."},
        {[] { HardeningSteel(200000, 500, 0.01, 600, 0.1, HardeningSteel::Curve::Power, 0); },
         "Exponent p must be greater than zero."},
    };
    for (const Case& c : cases) {
        try {
            c.make();
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const InputError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}
