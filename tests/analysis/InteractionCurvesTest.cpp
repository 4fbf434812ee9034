#include "analysis/InteractionCurves.h"
#include "HandSection.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korsec;
using korsec::test::BuildRectangle;
using korsec::test::HandBar;
using korsec::test::PerimeterBars;

namespace {

// Doubly symmetric 400 x 400 C40 column with eight 25 mm bars.
SectionModel Square(int pmSteps = 30, int mmSteps = 24)
{
    SectionModel m;
    StartUp(m);
    BuildRectangle(m, 400, 400, 20, FIB_CONCRETE, 5, PerimeterBars(400, 400, 50, 3, 25));
    m.PM_NSTEP = pmSteps;
    m.MM_NSTEP = mmSteps;
    SetSectionKind(m);
    return m;
}

} // namespace

TEST(PMCurve, SquashAndTensionLoadsFromTheFibers)
{
    SectionModel m = Square();
    RecordingNotifier n;
    InteractionCurves c(n);
    c.CALC_NMAX(m);
    const double bars = 8 * 3.14 * 625 / 4 * 400.2;
    EXPECT_NEAR(c.NMAX, (160000 * m.CONC_MATS[5].FC + bars) / 1000, 1e-9);
    EXPECT_NEAR(c.NMIN, -bars / 1000, 1e-9);
}

TEST(PMCurve, ShapeOfTheMxxCurveOfASymmetricSection)
{
    const int n = 10;
    SectionModel m = Square(n);
    RecordingNotifier rn;
    InteractionCurves c(rn);
    c.RUN_PM_CURVE_ANALYSIS(m, 0);
    ASSERT_EQ(c.PM_P.size(), static_cast<size_t>(2 * n + 3));
    EXPECT_EQ(c.PM_P[0], 0);
    // Closed: the last point is the first, computed the same way.
    EXPECT_EQ(c.PM_P[2 * n + 2], c.PM_P[1]);
    EXPECT_EQ(c.PM_MX[2 * n + 2], c.PM_MX[1]);
    EXPECT_EQ(c.PM_MY[2 * n + 2], c.PM_MY[1]);
    EXPECT_EQ(c.PM_P[1], c.NMIN);
    for (int k : {n + 1, n + 2}) {
        EXPECT_NEAR(c.PM_P[k], c.NMAX, 1e-3 * c.NMAX) << k;
        EXPECT_NEAR(c.PM_M[k], 0, 1e-6 * c.NMAX) << k;
    }
    for (int k = 1; k <= 2 * n + 2; ++k) {
        EXPECT_NEAR(c.PM_MX[k], 0, 1e-6) << k; // bending about X only
        EXPECT_NEAR(std::fabs(c.PM_M[k]), std::fabs(c.PM_MY[k]), 1e-9) << k;
        if (k >= 2 && k <= n)
            EXPECT_GT(c.PM_M[k], 0) << k;
        if (k >= n + 3 && k <= 2 * n + 1)
            EXPECT_LT(c.PM_M[k], 0) << k;
    }
    // Symmetric section: the opposite branch mirrors the first one.
    for (int j = 2; j <= n; ++j)
        EXPECT_NEAR(c.PM_M[2 * n + 3 - j], -c.PM_M[j], 2e-3 * std::fabs(c.PM_M[j]) + 1e-6) << j;
}

TEST(PMCurve, TwoStepsGiveSixPoints)
{
    SectionModel m = Square(2);
    RecordingNotifier rn;
    InteractionCurves c(rn);
    c.RUN_PM_CURVE_ANALYSIS(m, 0);
    ASSERT_EQ(c.PM_P.size(), 7u);
    EXPECT_NEAR(c.PM_P[3], c.NMAX, 1e-3 * c.NMAX);
    EXPECT_NEAR(c.PM_P[4], c.NMAX, 1e-3 * c.NMAX);
    EXPECT_GT(c.PM_M[2], 0);
    EXPECT_LT(c.PM_M[5], 0);
    EXPECT_EQ(c.PM_M[6], c.PM_M[1]);
}

TEST(PMCurve, AngleOfTheRadioGroup)
{
    EXPECT_EQ(PMCurveAngle({0, "45"}), 0);
    EXPECT_EQ(PMCurveAngle({1, "45"}), 90);
    EXPECT_EQ(PMCurveAngle({2, "45"}), 45);
    EXPECT_EQ(PMCurveAngle({2, "90"}), PMCurveAngle({1, ""}));
    EXPECT_THROW(PMCurveAngle({2, "x"}), ConversionError);

    // "M with Angle" 90 runs the very curve of "Myy", bending about Y with a
    // positive Myy (the MX component) on its first branch.
    SectionModel m1 = Square(6), m2 = Square(6);
    RecordingNotifier rn;
    InteractionCurves a(rn), b(rn);
    RunPMAnalysis(m1, a, {1, "45"});
    RunPMAnalysis(m2, b, {2, "90"});
    EXPECT_EQ(a.PM_P, b.PM_P);
    EXPECT_EQ(a.PM_M, b.PM_M);
    EXPECT_GT(a.PM_MX[3], 0); // direction (1, 0)
    EXPECT_NEAR(a.PM_MY[3], 0, 1e-6);
}

// Bars along one face only: the moment that puts them in tension is the
// larger one. The curve's plotted M is the moment its radio button names, in
// sign too: "Mxx" is the MY component, "Myy" the MX component, and each first
// branch is the positive moment (compressing +Y, +X), here the stronger one.
TEST(PMCurve, PlottedMomentIsTheNamedMomentWithItsSign)
{
    struct Case {
        int item;
        HandBar bar; // three bars along the -Y or the -X face
        double HandBar::*along;
    };
    for (const Case& k : {Case{0, {0, -150, 32}, &HandBar::x}, Case{1, {-150, 0, 32}, &HandBar::y}}) {
        const int n = 10;
        std::vector<HandBar> bars;
        for (double t : {-150.0, 0.0, 150.0}) {
            HandBar b = k.bar;
            b.*k.along = t;
            bars.push_back(b);
        }
        SectionModel m;
        StartUp(m);
        BuildRectangle(m, 400, 400, 20, FIB_CONCRETE, 5, bars);
        m.PM_NSTEP = n;
        RecordingNotifier rn;
        InteractionCurves c(rn);
        RunPMAnalysis(m, c, {k.item, "45"});
        const std::vector<double>& named = k.item == 0 ? c.PM_MY : c.PM_MX;
        const std::vector<double>& other = k.item == 0 ? c.PM_MX : c.PM_MY;
        double positive = 0, negative = 0;
        for (int i = 1; i <= 2 * n + 2; ++i) {
            EXPECT_NEAR(c.PM_M[i], named[i], 1e-6 * std::fabs(named[i]) + 1e-6) << k.item << " " << i;
            EXPECT_NEAR(other[i], 0, 1e-6) << k.item << " " << i;
            positive = std::max(positive, c.PM_M[i]);
            negative = std::max(negative, -c.PM_M[i]);
        }
        EXPECT_GT(c.PM_M[3], 0) << k.item;
        EXPECT_GT(positive, 1.2 * negative) << k.item; // 279 and 222 kNm
    }
}

TEST(PMCurve, StepCountsAndEmptySectionsAreRefused)
{
    RecordingNotifier rn;
    InteractionCurves c(rn);
    SectionModel m = Square(1);
    EXPECT_THROW(c.RUN_PM_CURVE_ANALYSIS(m, 0), InputError);
    m.MM_NSTEP = 0;
    EXPECT_THROW(c.RUN_MM_CURVE_ANALYSIS(m, 0), InputError);

    SectionModel empty;
    StartUp(empty);
    SetSectionKind(empty);
    EXPECT_THROW(c.RUN_PM_CURVE_ANALYSIS(empty, 0), InputError);
    EXPECT_THROW(c.RUN_MM_CURVE_ANALYSIS(empty, 100), InputError);
    for (double v : c.PM_P)
        EXPECT_TRUE(std::isfinite(v));
}

TEST(GeneralSettings, StoresStepsInOrderAndRefusesBadOnes)
{
    SectionModel m;
    StartUp(m);
    EXPECT_EQ(ShowGeneralSettings(m).pmStepsText, "30");
    ApplyGeneralSettings(m, {"12", "8"});
    EXPECT_EQ(m.PM_NSTEP, 12);
    EXPECT_EQ(m.MM_NSTEP, 8);
    EXPECT_THROW(ApplyGeneralSettings(m, {"1", "8"}), InputError);
    EXPECT_EQ(m.PM_NSTEP, 12);
    EXPECT_THROW(ApplyGeneralSettings(m, {"20", "x"}), ConversionError);
    EXPECT_EQ(m.PM_NSTEP, 20); // stored before the second edit failed
    EXPECT_THROW(ApplyGeneralSettings(m, {"20", "0"}), InputError);
    EXPECT_EQ(m.MM_NSTEP, 8);
}

TEST(MMCurve, ClosedCircleWithOppositePoints)
{
    SectionModel m = Square(30, 24);
    RecordingNotifier rn;
    InteractionCurves c(rn);
    RunMMAnalysis(m, c, "1000");
    ASSERT_EQ(c.MM_MX.size(), 25u);
    EXPECT_EQ(c.MM_MX[0], 0);
    EXPECT_GT(c.MM_MY[0], 0);
    EXPECT_NEAR(c.MM_MX[24], c.MM_MX[0], 1e-6);
    EXPECT_NEAR(c.MM_MY[24], c.MM_MY[0], 1e-6 * c.MM_MY[0]);
    for (int i = 0; i < 12; ++i) {
        const double r = std::hypot(c.MM_MX[i], c.MM_MY[i]);
        EXPECT_NEAR(c.MM_MX[i + 12], -c.MM_MX[i], 1e-3 * r) << i;
        EXPECT_NEAR(c.MM_MY[i + 12], -c.MM_MY[i], 1e-3 * r) << i;
    }
    // Square section: bending about either axis gives the same capacity.
    EXPECT_NEAR(c.MM_MX[6], c.MM_MY[0], 1e-3 * c.MM_MY[0]);
    EXPECT_THROW(RunMMAnalysis(m, c, "abc"), ConversionError);
}

TEST(MMCurve, AnAxialForceTheSectionCannotCarryIsRefusedWithItsRange)
{
    SectionModel m = Square(30, 4);
    RecordingNotifier rn;
    InteractionCurves c(rn);
    c.CALC_NMAX(m);
    const AxialRange r = AxialCapacity(m);
    EXPECT_EQ(r.NMAX, c.NMAX);
    EXPECT_EQ(r.NMIN, c.NMIN);
    RunMMAnalysis(m, c, "0");
    const std::vector<double> before = c.MM_MY;
    const std::string range = "from " + FormatF(r.NMIN, 1) + " kN (tension capacity) to " + FormatF(r.NMAX, 1) +
                              " kN (squash load), compression positive.";
    const struct {
        std::string text, shown;
    } cases[] = {{FormatF(r.NMAX * 1.01, 3), FormatF(r.NMAX * 1.01, 1)},
                 {FormatF(r.NMIN * 1.01, 3), FormatF(r.NMIN * 1.01, 1)},
                 {"1e300", "1.000E+300"},
                 {"-1e300", "-1.000E+300"}};
    for (const auto& k : cases) {
        try {
            RunMMAnalysis(m, c, k.text);
            ADD_FAILURE() << k.text << " was run";
        } catch (const InputError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "The axial force " + k.shown + " kN lies outside what the section carries: " + range);
        }
        EXPECT_EQ(c.MM_MY, before) << k.text;
    }
    // The ends of the range themselves are run.
    c.RUN_MM_CURVE_ANALYSIS(m, r.NMIN);
    c.RUN_MM_CURVE_ANALYSIS(m, r.NMAX);
}

TEST(MMCurve, AxialForceOnTheCurveOfTheSameAngle)
{
    // The Myy-Mzz point at P lies on the P-M curve of its direction.
    SectionModel m = Square(30, 4);
    RecordingNotifier rn;
    InteractionCurves c(rn);
    c.RUN_PM_CURVE_ANALYSIS(m, 0);
    c.RUN_MM_CURVE_ANALYSIS(m, 0);
    // Interpolate the positive branch of the P-M curve at P = 0.
    double m0 = 0;
    for (int k = 2; k <= 30; ++k)
        if (c.PM_P[k] <= 0 && c.PM_P[k + 1] > 0)
            m0 = c.PM_M[k] + (c.PM_M[k + 1] - c.PM_M[k]) * (0 - c.PM_P[k]) / (c.PM_P[k + 1] - c.PM_P[k]);
    EXPECT_NEAR(c.MM_MY[0], m0, 0.02 * m0);
}

namespace {

// Where the ray of (P, M) meets the P-M curve's branch of positive moment
// (points 1 .. n + 1): the factor on (P, M) and the segment, 0 when none.
struct RayHit {
    double t = NAN;
    int segment = 0;
};
RayHit RayOnCurve(const InteractionCurves& c, int n, double P, double M)
{
    for (int k = 1; k <= n; ++k) {
        const double p1 = c.PM_P[k], m1 = c.PM_M[k], p2 = c.PM_P[k + 1], m2 = c.PM_M[k + 1];
        const double det = P * (m1 - m2) - M * (p1 - p2);
        if (det == 0)
            continue;
        const double t = (p1 * (m1 - m2) - m1 * (p1 - p2)) / det, u = (P * m1 - M * p1) / det;
        if (u >= 0 && u <= 1 && t > 0)
            return {t, k};
    }
    return {};
}

// A steel plate of 200 x 300, cells of 10.
SectionModel SteelPlate(int pmSteps, int mmSteps)
{
    SectionModel m;
    StartUp(m);
    BuildRectangle(m, 200, 300, 10, FIB_STEEL, 1);
    m.PM_NSTEP = pmSteps;
    m.MM_NSTEP = mmSteps;
    SetSectionKind(m);
    return m;
}

} // namespace

// Loads in tension, from pure tension through small eccentricities to where
// the compressed zone governs, for a concrete and a steel section: pure
// tension gets the tension capacity, and a ray with a moment meets the P-M
// curve of its angle. The curve's first segment, from the tension capacity
// to its next point, is a chord of the convex capacity curve: a ray through
// it gets a fraction at least the chord's (plain integration checks those
// rays of the column exactly).
TEST(PMCurve, TensionLoadFractionsLieOnTheCurve)
{
    const int n = 120;
    for (SectionModel m : {Square(n, 4), SteelPlate(n, 4)}) {
        RecordingNotifier rn;
        InteractionCurves c(rn);
        c.RUN_PM_CURVE_ANALYSIS(m, 0);
        SCOPED_TRACE("kind " + std::to_string(m.SECTION_KIND));
        EXPECT_NEAR(c.solver.Solve(m, -1000, 0, 0, 0, 0, 0), c.NMIN / -1000, 1e-9);
        const double reach = c.PM_M[n / 2] / -c.NMIN; // a lever arm of the section, m
        for (double e : {0.002, 0.01, 0.05, 0.2, 1.0}) {
            const double P = -1000, M = 1000 * e * reach;
            const double lambda = c.solver.Solve(m, P, 0, M, 0, 0, 0);
            const RayHit curve = RayOnCurve(c, n, P, M);
            SCOPED_TRACE("M " + std::to_string(M) + " kNm, segment " + std::to_string(curve.segment));
            ASSERT_GT(curve.segment, 0);
            EXPECT_GE(lambda, curve.t * (1 - 1e-4));
            if (curve.segment > 1)
                EXPECT_LE(lambda, curve.t * 1.005);
        }
    }
}

// Near both ends of the axial range a Myy-Mzz point lies on the capacity
// surface at the axial force asked: the load fraction of that point is 1,
// and near the squash load it lies on the P-M curve of its angle.
TEST(MMCurve, NearBothEndsOnTheCurveOfTheSameAngle)
{
    const int n = 120;
    for (SectionModel m : {Square(n, 2), SteelPlate(n, 2)}) {
        RecordingNotifier rn;
        InteractionCurves c(rn);
        c.RUN_PM_CURVE_ANALYSIS(m, 0);
        for (double f : {0.98, 0.995, -0.98}) {
            const double P = f > 0 ? f * c.NMAX : -f * c.NMIN;
            c.RUN_MM_CURVE_ANALYSIS(m, P);
            SCOPED_TRACE("kind " + std::to_string(m.SECTION_KIND) + ", P " + std::to_string(P));
            EXPECT_NEAR(c.solver.Solve(m, P, 0, c.MM_MY[0], 0, 0, 0), 1, 1e-3);
            if (f < 0)
                continue;
            double curve = NAN;
            for (int k = 1; k <= n; ++k)
                if ((c.PM_P[k] - P) * (c.PM_P[k + 1] - P) <= 0)
                    curve = c.PM_M[k] + (c.PM_M[k + 1] - c.PM_M[k]) * (P - c.PM_P[k]) / (c.PM_P[k + 1] - c.PM_P[k]);
            EXPECT_NEAR(c.MM_MY[0], curve, 0.01 * curve);
        }
    }
}
