// Moment-curvature of sections whose grades choose their laws: the curve ends
// at the first ultimate strain reached and names it, the cover of a confined
// core spalls, and the run reports first cracking, first yield, the ultimate
// point and the curvature ductility against hand calculations.
#include "HandSection.h"
#include "analysis/FiberKernel.h"
#include "analysis/MPhiAnalysis.h"
#include "analysis/StrainLimits.h"
#include "model/LawChoice.h"
#include "reports/MPhiCurveText.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace korsec;

namespace {

// A concrete grade whose parabola starts at the slope EC (2 FC / EPS_0 = EC),
// and a steel grade of yield strength fy.
void SetGrades(SectionModel& m, double fy = 400)
{
    TMAT& c = m.CONC_MATS[1];
    c.NAME = "C30";
    c.FC = c.FCU = 30;
    c.EPS_0 = 0.002;
    c.EC = 30000;
    c.EPS_CU = 0.0035;
    TMAT& s = m.STEEL_MATS[1];
    s.NAME = "B400";
    s.FY1 = s.FY = fy;
    s.ES = STEEL_LAW_ES;
}

LawSpec Law(const std::string& kind, std::vector<double> values)
{
    LawSpec s;
    s.kind = kind;
    s.values = std::move(values);
    return s;
}

MPhiForm Form(const std::string& axial, const std::string& maxStrain, const std::string& steps)
{
    MPhiForm f;
    f.axialForceText = axial;
    f.maxStrainText = maxStrain;
    f.stepsText = steps;
    return f;
}

// A 500 x 500 column with twelve 25 mm bars at 60 mm from the faces and a
// core to hoop centrelines 50 mm inside the faces (400 x 400); the cover
// follows Mander's unconfined law (eps_cu 0.004), the core Mander's
// confined law for 10 mm hoops of four legs at 100 mm, with its ultimate
// strain given or (0) from the energy balance.
struct ConfinedColumn {
    SectionModel m;
    RecordingNotifier rn;
    MPhiAnalysis a{rn};
    explicit ConfinedColumn(const LawSpec& bars, double coreEpsCu = 0)
    {
        StartUp(m);
        SetGrades(m);
        test::BuildRectangle(m, 500, 500, 25, FIB_CONCRETE, 1, test::PerimeterBars(500, 500, 60, 4, 25));
        m.CONC_MATS[1].LAW = Law("MANDER", {30, 0.002, 27386, 0.004});
        LawSpec core = SuggestedConcreteLaw("MANDER_CONFINED", m.CONC_MATS[1]);
        core.values = {30, 0.002, 1, 400, 400, 100, 10, 4, 4, 400, 0.09, 12, 25, 400, coreEpsCu};
        m.CORE_LAW = core;
        m.CORE_POLY = {{-200, -200}, {200, -200}, {200, 200}, {-200, 200}, {}};
        m.NCORE_POINT = 4;
        for (size_t i = 1; i < m.FIBS.size(); ++i) {
            TFIB& f = m.FIBS[i];
            f.CORE = f.TY == FIB_CONCRETE && std::fabs(f.X) < 200 && std::fabs(f.Y) < 200;
        }
        m.STEEL_MATS[1].LAW = bars;
    }
};

// Whether the fiber kernel follows a concrete's tension branch: the
// cracking tests need the stresses of the laws, not only their limits.
bool KernelFollowsLaws()
{
    SectionModel m;
    StartUp(m);
    SetGrades(m);
    test::BuildRectangle(m, 100, 100, 50, FIB_CONCRETE, 1);
    m.CONC_MATS[1].LAW.tension = "LINEAR";
    m.CONC_MATS[1].LAW.fct = 3;
    FiberArrays f;
    f.Pack(m);
    return EvaluateSection(f, -0.00005, 0, 0).N < -1;
}

} // namespace

// Yield strains of each family; a table yields where the first segment
// flatter than half the first one begins, on the side asked for.
TEST(YieldStrain, OfEachSteelLaw)
{
    const std::vector<LawPoint> gradual{{0, 0}, {0.001, 200}, {0.002, 350}, {0.003, 380}};
    const std::vector<LawPoint> twoSided{{-0.05, -300}, {-0.0015, -300}, {0, 0}, {0.002, 400}, {0.05, 400}};
    const struct {
        const char* name;
        SteelLaw law;
        bool tension;
        double expected;
    } cases[] = {
        {"elastic-plastic fy/Es", ElasticPlasticSteel(200000, 400), true, 0.002},
        {"bilinear fy/Es", BilinearSteel(200000, 500, 2000, 0.05), true, 0.0025},
        {"Park fy/Es", HardeningSteel(200000, 400, 0.01, 500, 0.09, HardeningSteel::Curve::ParkPaulay), false, 0.002},
        {"power fy/Es", HardeningSteel(210000, 420, 0.01, 540, 0.1, HardeningSteel::Curve::Power, 3), true, 0.002},
        {"table: slope 150000 is not below half of 200000", SteelTable(gradual), true, 0.002},
        {"table mirrored", SteelTable({{0, 0}, {0.002, 400}, {0.01, 420}, {0.05, 450}}), false, 0.002},
        {"table two-sided, tension", SteelTable(twoSided), true, 0.0015},
        {"table two-sided, compression", SteelTable(twoSided), false, 0.002},
        {"table that never flattens", SteelTable({{0, 0}, {0.01, 2000}}), true, NO_STRAIN_LIMIT},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(YieldStrain(c.law, c.tension), c.expected) << c.name;
}

// A 100 x 200 steel plate bent about X without axial force, bilinear with
// Esh = 0, fy = 250 MPa and eps_u = 0.02. By hand (elastic-plastic plate):
//   first yield:  eps_y = 250/200000 = 0.00125 at the edge, phi_y = eps_y / 100 mm
//                 = 0.0125 1/m, M_y = fy b h^2/6 = 166.667 kNm;
//   ultimate:     the edges at 0.02, phi_u = 0.2 1/m,
//                 M_u = fy b h^2/4 (1 - (eps_y/eps_u)^2 / 3) = 249.674 kNm;
//   ductility:    phi_u/phi_y = 16.
TEST(MPhiLaws, SteelPlateYieldAndUltimateAgainstHandValues)
{
    SectionModel m;
    StartUp(m);
    SetGrades(m, 250);
    test::BuildRectangle(m, 100, 200, 5, FIB_STEEL, 1);
    m.NSTEELPOLY = 1;
    m.STEEL_POLYS.assign(2, TPOLYSHAPE{});
    m.STEEL_POLYS[1].NPOINT = 4;
    m.STEEL_POLYS[1].PT = {{-50, -100}, {50, -100}, {50, 100}, {-50, 100}};
    m.STEEL_CX = m.STEEL_CY = 0;
    m.STEEL_MATS[1].LAW = Law("BILINEAR", {200000, 250, 0, 0.02});
    RecordingNotifier rn;
    MPhiAnalysis a(rn);
    const MPhiRunResult run = RunMPhiAnalysis(m, a, Form("0", "0.05", "18"));
    ASSERT_TRUE(run.keyPoints);
    const MPhiKeyPoints& k = *run.keyPoints;

    ASSERT_TRUE(k.yield.found);
    EXPECT_NEAR(k.yield.phi, 0.0125, 0.0125 * 1e-3);
    EXPECT_NEAR(k.yield.M, 166.667, 166.667 * 0.005);
    EXPECT_NE(k.yield.where.find("steel at vertex"), std::string::npos) << k.yield.where;
    EXPECT_NE(k.yield.where.find(" 0.00125"), std::string::npos) << k.yield.where;

    ASSERT_TRUE(k.ultimateReached);
    EXPECT_NEAR(k.ultimate.phi, 0.2, 0.2 * 1e-3);
    EXPECT_NEAR(k.ultimate.M, 249.674, 249.674 * 0.005);
    EXPECT_NE(k.ultimate.where.find("steel at vertex"), std::string::npos) << k.ultimate.where;
    EXPECT_NE(k.ultimate.where.find(" 0.02000"), std::string::npos) << k.ultimate.where;
    EXPECT_NEAR(k.ductility, 16, 16 * 2e-3);

    // The curve ends at the ultimate point: the edge's 0.02 lies between
    // steps 7 (0.01944) and 8 (0.02222), so the ultimate point is point 8.
    EXPECT_EQ(run.n, 8);
    EXPECT_DOUBLE_EQ(a.MPHI_M[8], k.ultimate.M);
    EXPECT_DOUBLE_EQ(a.MPHI_PHI[8], k.ultimate.phi);
    EXPECT_FALSE(k.cracking.found);

    const std::vector<std::string> text = MPhiKeyPointsText(k);
    ASSERT_EQ(text.size(), 5u);
    EXPECT_EQ(text[0], "");
    EXPECT_EQ(text[1], "First cracking: none (the concrete has no tension branch)");
    EXPECT_EQ(text[2].rfind("First yield: M = 16", 0), 0u) << text[2];
    EXPECT_NE(text[2].find(" kNm, Phi = 1.25000E-002 1/m (steel at vertex "), std::string::npos) << text[2];
    EXPECT_EQ(text[3].rfind("Ultimate: M = 2", 0), 0u) << text[3];
    EXPECT_EQ(text[4], "Curvature ductility phi_u/phi_y: 16.00");
}

// The confined column runs past the cover's 0.004 (the cover spalls) and
// ends exactly where the core concrete or a bar reaches its ultimate strain.
TEST(MPhiLaws, ConfinedColumnEndsAtTheFirstUltimateStrainBeyondTheCover)
{
    const struct {
        const char* name;
        LawSpec bars;
        double coreEpsCu;
        const char* governs;
    } cases[] = {
        {"Park bars to 0.09, core to 0.015: the core crushes", Law("PARK", {200000, 400, 0.01, 500, 0.09}), 0.015,
         "core concrete at vertex "},
        {"bilinear bars to 0.012, core by energy balance: a bar breaks", Law("BILINEAR", {200000, 400, 2000, 0.012}), 0,
         "bar "},
    };
    for (const auto& c : cases) {
        ConfinedColumn col(c.bars, c.coreEpsCu);
        const MPhiRunResult run = RunMPhiAnalysis(col.m, col.a, Form("1000", "0.05", "50"));
        ASSERT_TRUE(run.keyPoints) << c.name;
        const MPhiKeyPoints& k = *run.keyPoints;
        ASSERT_TRUE(k.ultimateReached) << c.name;
        EXPECT_EQ(k.ultimate.where.rfind(c.governs, 0), 0u) << c.name << ": " << k.ultimate.where;
        EXPECT_GT(k.ultimate.strain, 0.004) << c.name;
        EXPECT_LT(run.n, 50) << c.name;
        EXPECT_EQ(col.a.MPHI_PHI[static_cast<size_t>(run.n)], k.ultimate.phi) << c.name;

        // At the ultimate plane the governing material sits at its limit.
        const SectionLaws laws = ResolveSectionLaws(col.m);
        GoverningLimit g;
        const double s =
            LimitScale(SectionLimitPoints(col.m, laws, true), k.ultimate.A, k.ultimate.B, k.ultimate.C, &g);
        EXPECT_GE(s, 1.0) << c.name;
        EXPECT_LT(s, 1.0 + 1e-8) << c.name;
        EXPECT_EQ(DescribeLimit(g), k.ultimate.where) << c.name;

        ASSERT_TRUE(k.yield.found) << c.name;
        EXPECT_EQ(k.yield.where.rfind("bar ", 0), 0u) << c.name;
        EXPECT_NE(k.yield.where.find("tension 0.00200"), std::string::npos) << c.name << ": " << k.yield.where;
        EXPECT_LT(k.yield.phi, k.ultimate.phi) << c.name;
        EXPECT_NEAR(k.ductility, k.ultimate.phi / k.yield.phi, 1e-12) << c.name;
        EXPECT_TRUE(col.rn.messages.empty()) << c.name;
    }
}

// Without an ultimate strain within "Max Comp strain" the curve keeps its
// steps and the ductility is a lower bound.
TEST(MPhiLaws, NoUltimateStrainWithinTheLargestStrain)
{
    ConfinedColumn col(Law("PARK", {200000, 400, 0.01, 500, 0.09}));
    const MPhiRunResult run = RunMPhiAnalysis(col.m, col.a, Form("1000", "0.006", "10"));
    ASSERT_TRUE(run.keyPoints);
    EXPECT_FALSE(run.keyPoints->ultimateReached);
    EXPECT_EQ(run.n, 10);
    EXPECT_DOUBLE_EQ(run.keyPoints->ultimate.M, col.a.MPHI_M[10]);
    const std::vector<std::string> text = MPhiKeyPointsText(*run.keyPoints);
    EXPECT_NE(text[3].find("(no ultimate strain reached up to Max Comp strain 0.00600)"), std::string::npos) << text[3];
    EXPECT_EQ(text[4].rfind("Curvature ductility phi_u/phi_y: at least ", 0), 0u) << text[4];
}

// A step that lands on the ultimate strain is the curve's last point, not a
// point repeated before it: the default concrete's 0.005 is step 10 of
// 0.0005 (short of it by rounding), the parabola-rectangle's 0.0035 step 5
// of 0.0007.
TEST(MPhiLaws, StepOnTheUltimateStrainIsTheLastPoint)
{
    const struct {
        LawSpec concrete;
        const char *maxStrain, *steps;
        int last;
    } cases[] = {{LawSpec{}, "0.01", "20", 10}, {Law("EC2_PARABOLA", {20, 2, 0.002, 0.0035}), "0.007", "10", 5}};
    for (const auto& c : cases) {
        ConfinedColumn col(Law("BILINEAR", {200000, 400, 2000, 0.05}));
        col.m.NCORE_POINT = 0; // no core: the cover's limit ends the curve
        col.m.CONC_MATS[1].LAW = c.concrete;
        const MPhiRunResult run = RunMPhiAnalysis(col.m, col.a, Form("1000", c.maxStrain, c.steps));
        ASSERT_TRUE(run.keyPoints);
        EXPECT_TRUE(run.keyPoints->ultimateReached);
        ASSERT_EQ(run.n, c.last) << c.maxStrain;
        const size_t n = static_cast<size_t>(c.last);
        EXPECT_GT(std::fabs(col.a.MPHI_PHI[n] - col.a.MPHI_PHI[n - 1]), 1e-4) << c.maxStrain;
        EXPECT_EQ(run.keyPoints->ultimate.where.rfind("cover concrete at vertex", 0), 0u)
            << run.keyPoints->ultimate.where;
    }
}

// The rectangular stress block holds at the capacity state only: refused
// before anything changes, naming the grade (or the core).
TEST(MPhiLaws, StressBlockIsRefused)
{
    const LawSpec block = Law("STRESS_BLOCK", {0.85, 30, 0.85, 0.003});
    for (bool inCore : {false, true}) {
        ConfinedColumn col(LawSpec{});
        (inCore ? col.m.CORE_LAW : col.m.CONC_MATS[1].LAW) = block;
        try {
            RunMPhiAnalysis(col.m, col.a, Form("1000", "0.01", "10"));
            ADD_FAILURE() << "not refused";
        } catch (const InputError& e) {
            const std::string expected =
                std::string(inCore ? "The confined core of the concrete grade C30" : "The concrete grade C30") +
                " follows the rectangular stress block, which holds at the capacity state only: a moment-curvature "
                "curve needs a stress-strain law. Choose another law for " +
                (inCore ? "the core." : "C30.");
            EXPECT_EQ(e.what(), expected);
        }
        EXPECT_TRUE(col.a.MPHI_M.empty());
    }
}

// Default laws: no key points, the curve as it always was.
TEST(MPhiLaws, DefaultLawsReportNoKeyPoints)
{
    SectionModel m;
    StartUp(m);
    test::BuildColumn800x1000(m, 100);
    RecordingNotifier rn;
    MPhiAnalysis a(rn);
    const MPhiRunResult run = RunMPhiAnalysis(m, a, Form("1000", "0.0035", "4"));
    EXPECT_FALSE(run.keyPoints);
    EXPECT_EQ(run.n, 4);
}

// A 300 x 500 rectangle whose concrete cracks at fct = 3 MPa (Ec 30000 MPa),
// with two 10 mm bars on its centroidal axis that carry nothing while it is
// uncracked. By hand, elastic: M_cr = fct b h^2 / 6 = 37.5 kNm at
// phi_cr = (fct/Ec) / (h/2) = 4.0E-4 1/m; the parabola's secant at the
// compressed edge (0.0001) is 2.5 % softer, moving it by a little.
TEST(MPhiLaws, TensionBranchCracksNearTheElasticMoment)
{
    ASSERT_TRUE(KernelFollowsLaws()) << "the fiber kernel must follow the tension branch";
    SectionModel m;
    StartUp(m);
    SetGrades(m);
    test::BuildRectangle(m, 300, 500, 10, FIB_CONCRETE, 1, {{-100, 0, 10}, {100, 0, 10}});
    m.CONC_MATS[1].LAW.tension = "LINEAR";
    m.CONC_MATS[1].LAW.fct = 3;
    RecordingNotifier rn;
    MPhiAnalysis a(rn);
    const MPhiRunResult run = RunMPhiAnalysis(m, a, Form("0", "0.001", "10"));
    ASSERT_TRUE(run.keyPoints);
    const MPhiKeyPoints& k = *run.keyPoints;
    ASSERT_TRUE(k.tensionBranch);
    ASSERT_TRUE(k.cracking.found);
    EXPECT_NEAR(k.cracking.M, 37.5, 37.5 * 0.03);
    EXPECT_NEAR(k.cracking.phi, 4.0e-4, 4.0e-4 * 0.03);
    EXPECT_EQ(k.cracking.where.rfind("cover concrete at vertex ", 0), 0u) << k.cracking.where;
    EXPECT_NE(k.cracking.where.find("tension 0.00010"), std::string::npos) << k.cracking.where;
}

// With a tension branch the cracking point lies on the curve's rising part,
// before the first yield, and is reported as such; the concrete of the same
// section without the branch reports none.
TEST(MPhiLaws, CrackingComesBeforeYield)
{
    ASSERT_TRUE(KernelFollowsLaws()) << "the fiber kernel must follow the tension branch";
    ConfinedColumn col(Law("PARK", {200000, 400, 0.01, 500, 0.09}));
    col.m.CONC_MATS[1].LAW.tension = "STIFFENING";
    col.m.CONC_MATS[1].LAW.fct = 2.9;
    const MPhiRunResult run = RunMPhiAnalysis(col.m, col.a, Form("500", "0.05", "50"));
    ASSERT_TRUE(run.keyPoints);
    const MPhiKeyPoints& k = *run.keyPoints;
    ASSERT_TRUE(k.cracking.found && k.yield.found);
    EXPECT_LT(k.cracking.phi, k.yield.phi);
    EXPECT_LT(k.cracking.M, k.yield.M);
    EXPECT_EQ(MPhiKeyPointsText(k)[1].rfind("First cracking: M = ", 0), 0u);
}
