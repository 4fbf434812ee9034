// "Run M-Phi Analysis" on hand-built sections: the steps, the sign, the
// depth, the text and the inputs it refuses.
#include "analysis/MPhiAnalysis.h"
#include "HandSection.h"
#include "reports/MPhiCurveText.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace korsec;

namespace {

// A built section with its own analysis and a notifier that records messages. The notifier must
// stay declared before the analysis, because members are initialised in declaration order and the
// analysis is constructed from it.
struct Window {
    SectionModel m;
    RecordingNotifier rn;
    MPhiAnalysis a{rn};
    explicit Window(double cell = 50)
    {
        StartUp(m);
        korsec::test::BuildColumn800x1000(m, cell);
    }
};

} // namespace

// Runs the untouched form: 20 steps up to a strain of 0.0035, with the curve, its text and the
// strain left in the section all checked.
TEST(MPhiAnalysis, DefaultsGiveTwentyOnePointsFromTheOrigin)
{
    Window w;
    const MPhiRunResult run = RunMPhiAnalysis(w.m, w.a, MPhiForm{});
    ASSERT_EQ(run.n, 20);
    // One point more than the steps, because index 0 holds the origin. The size checks stop the
    // test before the loop could index past the end.
    ASSERT_EQ(w.a.MPHI_M.size(), 21u);
    ASSERT_EQ(w.a.MPHI_PHI.size(), 21u);
    EXPECT_EQ(w.a.MPHI_M[0], 0.0);
    EXPECT_EQ(w.a.MPHI_PHI[0], 0.0);
    for (size_t i = 1; i <= 20; ++i) {
        EXPECT_GT(w.a.MPHI_M[i], 0.0) << i;
        // Only the curvature has to grow from step to step; the moment need only stay positive, as
        // it may drop once the peak is passed.
        EXPECT_GT(w.a.MPHI_PHI[i], w.a.MPHI_PHI[i - 1]) << i;
    }
    EXPECT_TRUE(run.chartScaled);
    EXPECT_TRUE(w.rn.messages.empty());
    EXPECT_EQ(run.axis.angle, 0.0);

    const std::vector<std::string> text = GEN_M_fai_CURVE_TEXT(w.a.MPHI_M, w.a.MPHI_PHI, run.n);
    // A heading line plus the 21 points.
    ASSERT_EQ(text.size(), 22u);
    EXPECT_EQ(text[0], "   Moment_M,  Curvature,");
    EXPECT_EQ(text[1], "      0.000, 0.00000E+000,");

    // The last step leaves the most compressed check point at 0.0035.
    EXPECT_NEAR(test::PointExtremes(w.m).first, 0.0035, 0.0035 * 1e-3);

    // The first step is at 0.0035 / 20 = 0.000175: a one-step run to that
    // strain finds the same point.
    Window one;
    // Run in a second window, so the curve and the strains of the first one are not overwritten
    // before they are compared.
    MPhiForm f;
    f.stepsText = "1";
    f.maxStrainText = "0.000175";
    RunMPhiAnalysis(one.m, one.a, f);
    EXPECT_DOUBLE_EQ(one.a.MPHI_M[1], w.a.MPHI_M[1]);
    EXPECT_DOUBLE_EQ(one.a.MPHI_PHI[1], w.a.MPHI_PHI[1]);
}

// Bends the section both ways about each axis. A negative run stores its moments and curvatures as
// positive magnitudes, so the two curves should coincide.
TEST(MPhiAnalysis, NegativeMirrorsPositiveOnASymmetricSection)
{
    for (int axis : {0, 1}) {
        Window pos(100), neg(100);
        MPhiForm f;
        f.axisItem = axis;
        f.stepsText = "8";
        RunMPhiAnalysis(pos.m, pos.a, f);
        // The same form is reused with only the direction changed, so axis and step count are
        // certain to match.
        f.momentItem = 1;
        RunMPhiAnalysis(neg.m, neg.a, f);
        // The tolerances are scaled by the curve's peak rather than by each point, because the
        // origin is zero and would leave no tolerance at all.
        const double mmax = *std::max_element(pos.a.MPHI_M.begin(), pos.a.MPHI_M.end());
        const double pmax = *std::max_element(pos.a.MPHI_PHI.begin(), pos.a.MPHI_PHI.end());
        for (size_t i = 0; i <= 8; ++i) {
            EXPECT_GE(neg.a.MPHI_M[i], 0.0);
            EXPECT_NEAR(neg.a.MPHI_M[i], pos.a.MPHI_M[i], 1e-6 * mmax) << "axis " << axis << " step " << i;
            EXPECT_NEAR(neg.a.MPHI_PHI[i], pos.a.MPHI_PHI[i], 1e-6 * pmax) << "axis " << axis << " step " << i;
        }
    }
}

// A rectangle of 500 by 800 tells the two directions apart: axis 0 must give a depth of 800 at
// angle 0, axis 1 a depth of 500 at 90. A square would hide a swap.
TEST(MPhiAnalysis, DepthIsTheOutlineExtentInTheBendingDirection)
{
    struct Case {
        int axis;
        double depth, angle;
    };
    for (const Case& c : {Case{0, 800, 0}, Case{1, 500, 90}}) {
        SectionModel m;
        StartUp(m);
        korsec::test::BuildRectangle(m, 500, 800, 50, FIB_CONCRETE, 1,
                                     korsec::test::PerimeterBars(500, 800, 50, 3, 20));
        RecordingNotifier rn;
        MPhiAnalysis a(rn);
        MPhiForm f;
        f.axisItem = c.axis;
        f.stepsText = "4";
        const MPhiRunResult run = RunMPhiAnalysis(m, a, f);
        EXPECT_EQ(run.axis.depth, c.depth);
        EXPECT_EQ(run.axis.angle, c.angle);
        // The outline's extents in x and y stay the same whichever axis is chosen; only the depth
        // follows the axis.
        EXPECT_EQ(a.FIB_ZONE_X, 500.0);
        EXPECT_EQ(a.FIB_ZONE_Y, 800.0);
        // The curvature is the strain difference across the outline over its depth in m.
        const auto [hi, lo] = test::PointExtremes(m);
        // The section still holds the strains of the last step, so only point 4 can be compared.
        // With a depth of 800 the divisor is 0.8: strains of 0.0035 and -0.0045 would give 0.008 /
        // 0.8 = 0.01 per metre.
        EXPECT_DOUBLE_EQ(a.MPHI_PHI[4], (hi - lo) / (c.depth / 1000));
    }
}

TEST(MPhiAnalysis, RefusedInputsLeaveTheCurveAsItWas)
{
    struct Case {
        const char* name;
        MPhiForm form;
        // True where the text cannot be read as a number, which raises ConversionError; false
        // where the value is readable but refused, which raises InputError.
        bool conversion;
    };
    // Starts from the default form and changes one field, so a refusal can only come from that
    // field.
    const auto with = [](auto change) {
        MPhiForm f;
        change(f);
        return f;
    };
    // The unreadable texts are near misses: "2O" ends in the letter O, "0,0035" has a decimal
    // comma and "1e3kN" a trailing unit. Reading just the leading digits would let them through.
    const Case cases[] = {
        {"no step", with([](MPhiForm& f) { f.stepsText = "0"; }), false},
        {"negative steps", with([](MPhiForm& f) { f.stepsText = "-3"; }), false},
        {"too many steps", with([](MPhiForm& f) { f.stepsText = "100001"; }), false},
        {"steps not a number", with([](MPhiForm& f) { f.stepsText = "2O"; }), true},
        {"zero strain", with([](MPhiForm& f) { f.maxStrainText = "0"; }), false},
        {"tensile strain", with([](MPhiForm& f) { f.maxStrainText = "-0.0035"; }), false},
        {"strain too small to compute with", with([](MPhiForm& f) { f.maxStrainText = "1e-300"; }), false},
        {"strain below the smallest", with([](MPhiForm& f) { f.maxStrainText = "9.9e-7"; }), false},
        {"strain not a number", with([](MPhiForm& f) { f.maxStrainText = "0,0035"; }), true},
        {"axial force not a number", with([](MPhiForm& f) { f.axialForceText = "1e3kN"; }), true},
        {"axis item", with([](MPhiForm& f) { f.axisItem = 2; }), false},
        {"strain beyond any material", with([](MPhiForm& f) { f.maxStrainText = "10"; }), false},
        {"beyond the squash load", with([](MPhiForm& f) { f.axialForceText = "20000"; }), false},
        {"beyond the tension capacity", with([](MPhiForm& f) { f.axialForceText = "-3000"; }), false},
        {"far beyond", with([](MPhiForm& f) { f.axialForceText = "1e300"; }), false},
    };
    Window w(200);
    // Marker values that no run put there. Each refusal must leave both vectors exactly like this,
    // and one window serves all the cases, so leftovers from one would show in the next.
    w.a.MPHI_M = {0, 7};
    w.a.MPHI_PHI = {0, 9};
    for (const Case& c : cases) {
        if (c.conversion)
            EXPECT_THROW(RunMPhiAnalysis(w.m, w.a, c.form), ConversionError) << c.name;
        else
            EXPECT_THROW(RunMPhiAnalysis(w.m, w.a, c.form), InputError) << c.name;
        EXPECT_EQ(w.a.MPHI_M, (std::vector<double>{0, 7})) << c.name;
        EXPECT_EQ(w.a.MPHI_PHI, (std::vector<double>{0, 9})) << c.name;
    }
    // A section without outline check points has no depth.
    w.m.NCFIB = 0;
    // Caught by hand instead of with EXPECT_THROW because the wording matters: InputError has many
    // causes, and this one must mention the missing depth. It comes last since the section is
    // unusable afterwards.
    try {
        RunMPhiAnalysis(w.m, w.a, MPhiForm{});
        ADD_FAILURE() << "a section without depth was run";
    } catch (const InputError& e) {
        EXPECT_NE(std::string(e.what()).find("no depth"), std::string::npos) << e.what();
    }
}

// Unlike the 20000 refused above, a force of 8000 is accepted and the run completes; the steps
// that cannot carry it are named in a message.
TEST(MPhiAnalysis, AnAxialForceBeyondTheSectionAtAStepIsReported)
{
    Window w(200);
    MPhiForm f;
    f.stepsText = "2";
    f.maxStrainText = "0.0005";
    f.axialForceText = "8000"; // below the squash load, more than the section carries at 0.00025 or 0.0005
    const MPhiRunResult run = RunMPhiAnalysis(w.m, w.a, f);
    // Both steps fall short, yet they share a single message. Stopping here also protects the
    // access to messages[0] below.
    ASSERT_EQ(w.rn.messages.size(), 1u);
    EXPECT_NE(w.rn.messages[0].find("step(s) 1, 2;"), std::string::npos) << w.rn.messages[0];
    // The steps that fell short still store finite numbers, so the curve has no gaps.
    for (size_t i = 0; i <= 2; ++i)
        EXPECT_TRUE(std::isfinite(w.a.MPHI_M[i]) && std::isfinite(w.a.MPHI_PHI[i])) << i;
    EXPECT_TRUE(run.chartScaled); // the moments of the force reached are shown
}
