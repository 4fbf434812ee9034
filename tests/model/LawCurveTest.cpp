// The plotted curve of a law and its marks: the characteristic points fall
// where the law's own definition puts them.
#include "model/LawCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korsec {
namespace {

struct Expected {
    LawMarkKind kind;
    double strain, stress, tolerance; // of the strain
};

void ExpectMarks(const LawCurve& c, const std::vector<Expected>& marks, const char* name)
{
    ASSERT_TRUE(c.message.empty()) << name;
    EXPECT_EQ(c.marks.size(), marks.size()) << name;
    for (const Expected& e : marks) {
        const LawMark* m = FindMark(c, e.kind);
        ASSERT_NE(m, nullptr) << name << " mark " << static_cast<int>(e.kind);
        EXPECT_NEAR(m->strain, e.strain, e.tolerance) << name;
        EXPECT_NEAR(m->stress, e.stress, 1e-6 * std::abs(e.stress) + 1e-9) << name;
    }
    for (size_t i = 1; i < c.points.size(); ++i)
        ASSERT_LT(c.points[i - 1].strain, c.points[i].strain) << name;
}

TEST(LawCurve, ConcreteMarks)
{
    using K = LawMarkKind;
    // EN 1992-1-1 parabola-rectangle for fck 30: fcd 20, peak 2 per mille, ultimate 3.5 per mille.
    ExpectMarks(ConcreteCurve({ParabolaRectangle(20, 2, 0.002, 0.0035), std::nullopt}),
                {{K::Peak, 0.002, 20, 1e-5}, {K::UltimateCompression, 0.0035, 20, 0}}, "parabola");
    // Hognestad: peak fc at eps0, 0.85 fc at the ultimate strain.
    ExpectMarks(ConcreteCurve({Hognestad(30, 0.002, 0.0038), std::nullopt}),
                {{K::Peak, 0.002, 30, 1e-5}, {K::UltimateCompression, 0.0038, 0.85 * 30, 0}}, "hognestad");
    // A tension branch: linear to fct at fct / Ec, drawn on the tension side.
    const Concrete cracked{ParabolaRectangle(20, 2, 0.002, 0.0035),
                           TensionBranch(2.9, 29000, TensionBranch::After::Nothing)};
    const LawCurve c = ConcreteCurve(cracked);
    ExpectMarks(
        c, {{K::Peak, 0.002, 20, 1e-5}, {K::UltimateCompression, 0.0035, 20, 0}, {K::Cracking, -1e-4, -2.9, 1e-15}},
        "tension");
    EXPECT_LT(c.points.front().strain, -1e-4);
    EXPECT_EQ(c.points.front().stress, 0.0); // nothing left past cracking
    EXPECT_NE(c.marks[0].label.find("peak 2.00 ‰, 20.00 MPa"), std::string::npos) << c.marks[0].label;
}

TEST(LawCurve, SteelMarks)
{
    using K = LawMarkKind;
    // Park & Paulay: yield at fy / Es, fu at the ultimate strain both ways.
    ExpectMarks(
        SteelCurve(HardeningSteel(200000, 400, 0.01, 500, 0.09, HardeningSteel::Curve::ParkPaulay)),
        {{K::Yield, 0.002, 400, 1e-12}, {K::UltimateCompression, 0.09, 500, 0}, {K::UltimateTension, -0.09, -500, 0}},
        "park");
    // Bilinear: the peak is the ultimate point, no separate peak.
    ExpectMarks(SteelCurve(BilinearSteel(200000, 500, 2000, 0.05)),
                {{K::Yield, 0.0025, 500, 1e-12},
                 {K::UltimateCompression, 0.05, 500 + 2000 * 0.0475, 0},
                 {K::UltimateTension, -0.05, -(500 + 2000 * 0.0475), 0}},
                "bilinear");
    // The program's law has no limit: yield only, and the curve says so.
    const LawCurve epp = SteelCurve(ElasticPlasticSteel(200000, 400.2));
    ExpectMarks(epp, {{K::Yield, 400.2 / 200000, 400.2, 1e-12}}, "default");
    EXPECT_EQ(epp.note, "no strain limit");
    EXPECT_LT(epp.points.front().strain, -0.002);
}

} // namespace
} // namespace korsec
