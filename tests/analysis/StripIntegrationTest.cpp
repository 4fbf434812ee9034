// An independent check of the P-M curve: the capacity curve of a rectangular
// reinforced section by plain strip integration of the same material laws,
// with the most compressed face at the limit strain 0.005, against the
// program's curve of the section meshed at 20.
#include "analysis/InteractionCurves.h"
#include "analysis/MPhiSolver.h"
#include "util/Errors.h"
#include "mesh/MeshSection.h"
#include "model/SectionFile.h"
#include "support/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

using namespace korsec;

namespace {

struct Pt {
    double P, M;
};

struct Strip {
    double width, depth, fc, eps0, fy;
    std::vector<double> barPos; // along the strain gradient, section frame
    double barArea;
};

double Concrete(double fc, double e0, double e)
{
    if (e <= 0)
        return 0;
    return e < e0 ? fc * (2 * e / e0 - (e / e0) * (e / e0)) : fc;
}

double Steel(double fy, double e)
{
    return std::clamp(200000 * e, -fy, fy);
}

// Resultant (kN, kNm) with the face at +depth/2 (sign +1) or -depth/2 (sign
// -1) at 0.005 and the neutral axis at c from that face.
Pt Integrate(const Strip& s, double c, int sign)
{
    const int n = 4000;
    double P = 0, M = 0;
    for (int i = 0; i < n; ++i) {
        const double y = -s.depth / 2 + (i + 0.5) * s.depth / n;
        const double e = 0.005 * (sign * y - (s.depth / 2 - c)) / c;
        const double f = Concrete(s.fc, s.eps0, e) * s.width * s.depth / n;
        P += f;
        M += f * y;
    }
    for (double y : s.barPos) {
        const double e = 0.005 * (sign * y - (s.depth / 2 - c)) / c;
        const double f = Steel(s.fy, e) * s.barArea;
        P += f;
        M += f * y;
    }
    return {P / 1000, M / 1e6};
}

std::vector<Pt> Branch(const Strip& s, int sign, double nmin, double nmax)
{
    std::vector<Pt> pts{{nmin, 0}};
    for (int k = 0; k <= 3000; ++k)
        pts.push_back(Integrate(s, s.depth * std::pow(10.0, -4 + 8.0 * k / 3000), sign));
    pts.push_back({nmax, 0});
    return pts;
}

double SegmentDistance(Pt p, Pt a, Pt b)
{
    const double dx = b.P - a.P, dy = b.M - a.M, len = dx * dx + dy * dy;
    const double t = len == 0 ? 0 : std::clamp(((p.P - a.P) * dx + (p.M - a.M) * dy) / len, 0.0, 1.0);
    return std::hypot(p.P - a.P - t * dx, p.M - a.M - t * dy);
}

double Distance(Pt p, const std::vector<Pt>& line)
{
    double d = 1e300;
    for (size_t i = 1; i < line.size(); ++i)
        d = std::min(d, SegmentDistance(p, line[i - 1], line[i]));
    return d;
}

// Largest distance of the program's points from the strip curve, in
// coordinates scaled by the squash load and the largest moment.
double LargestDistance(const InteractionCurves& c, const Strip& s)
{
    std::vector<Pt> pos = Branch(s, 1, c.NMIN, c.NMAX), neg = Branch(s, -1, c.NMIN, c.NMAX);
    double mmax = 0;
    for (const auto* line : {&pos, &neg})
        for (const Pt& p : *line)
            mmax = std::max(mmax, std::fabs(p.M));
    auto scale = [&](std::vector<Pt>& line) {
        for (Pt& p : line)
            p = {p.P / c.NMAX, p.M / mmax};
    };
    scale(pos);
    scale(neg);
    double worst = 0;
    for (size_t k = 1; k < c.PM_P.size(); ++k) {
        const Pt p{c.PM_P[k] / c.NMAX, c.PM_M[k] / mmax};
        worst = std::max(worst, std::min(Distance(p, pos), Distance(p, neg)));
    }
    return worst;
}

} // namespace

TEST(StripIntegration, PMCurveOfTheColumnMatchesPlainIntegration)
{
    SectionModel m;
    StartUp(m);
    OpenSection(m, test::SourcePath("examples/column800x1000.sec"));
    RecordingNotifier mn;
    MeshSection(m, MeshSettings{"20", 0, 0, 0}, mn);
    ASSERT_GT(m.NFIB, 2000);
    m.PM_NSTEP = 30;
    SetSectionKind(m);
    const TMAT& g = m.CONC_MATS[1];
    const double barArea = 3.14 * 25 * 25 / 4, fy = m.STEEL_MATS[1].FY1;
    RecordingNotifier rn;
    InteractionCurves c(rn);

    // "Mxx": strain along Y, across the 800 width.
    Strip sx{800, 1000, g.FC, g.EPS_0, fy, {}, barArea};
    for (int i = 1; i <= m.NBAR; ++i)
        sx.barPos.push_back(m.BARS[static_cast<size_t>(i)].Y - m.SECTION_OY);
    c.RUN_PM_CURVE_ANALYSIS(m, 0);
    const double dx = LargestDistance(c, sx);

    // "Myy": strain along X, across the 1000 depth (moment sign follows the run).
    Strip sy{1000, 800, g.FC, g.EPS_0, fy, {}, barArea};
    for (int i = 1; i <= m.NBAR; ++i)
        sy.barPos.push_back(m.BARS[static_cast<size_t>(i)].X - m.SECTION_OX);
    c.RUN_PM_CURVE_ANALYSIS(m, -90);
    const double dy = LargestDistance(c, sy);

    std::cout << "largest scaled distance from the strip curve: Mxx " << dx << ", Myy " << dy << '\n';
    EXPECT_LT(dx, 0.02);
    EXPECT_LT(dy, 0.02);
}

namespace {

// The neutral-axis depth at which the strip section carries the axial force P
// (kN): the resultant grows with the depth, so bisection on its logarithm.
Pt AtAxialForce(const Strip& s, double P)
{
    double lo = std::log(s.depth * 1e-4), hi = std::log(s.depth * 1e4);
    for (int it = 0; it < 200; ++it) {
        const double mid = (lo + hi) / 2;
        (Integrate(s, std::exp(mid), 1).P < P ? lo : hi) = mid;
    }
    return Integrate(s, std::exp((lo + hi) / 2), 1);
}

// The 800 x 1000 C40 column with twelve 25 mm bars as the typical builder
// places them at 35 mm cover, grade values as the library holds them.
SectionModel TwelveBarColumn()
{
    SectionModel m;
    StartUp(m);
    m.CONC_POLY = {{-400, -500}, {400, -500}, {400, 500}, {-400, 500}, {0, 0}};
    m.NCONC_POINT = 4;
    const double xs[] = {-365, -121.66666666666667, 121.66666666666667, 365};
    m.BARS.assign(1, TBAR{});
    for (double x : xs)
        for (double y : {-465.0, 465.0})
            m.BARS.push_back(TBAR{x, y, 25, 0, 0});
    for (double x : {-365.0, 365.0})
        for (double y : {-155.0, 155.0})
            m.BARS.push_back(TBAR{x, y, 25, 0, 0});
    m.NBAR = 12;
    RecordingNotifier mn;
    MeshSection(m, MeshSettings{"20", 4, 0, 0}, mn);
    return m;
}

} // namespace

// Near pure bending the moments are a thousand times the force in size: the
// solver must still bring the state's axial force onto the load, or the
// capacity of a section under a little compression is reported as pure bending.
TEST(StripIntegration, MyyMzzCapacityMatchesPlainIntegrationNearPureBending)
{
    SectionModel m = TwelveBarColumn();
    ASSERT_EQ(m.CONC_MATS[5].NAME, "C40");
    const TMAT& g = m.CONC_MATS[5];
    const double barArea = 3.14 * 25 * 25 / 4, fy = m.STEEL_MATS[1].FY1;
    Strip strong{800, 1000, g.FC, g.EPS_0, fy, {}, barArea}, weak{1000, 800, g.FC, g.EPS_0, fy, {}, barArea};
    for (int i = 1; i <= m.NBAR; ++i) {
        strong.barPos.push_back(m.BARS[static_cast<size_t>(i)].Y);
        weak.barPos.push_back(m.BARS[static_cast<size_t>(i)].X);
    }
    const double nmax = AtAxialForce(strong, 1e9).P;

    m.MM_NSTEP = 4; // 0, 90, 180 and 270 degrees
    SetSectionKind(m);
    RecordingNotifier rn;
    InteractionCurves c(rn);
    for (double P : {0.0, 0.02 * nmax, 0.3 * nmax}) {
        c.RUN_MM_CURVE_ANALYSIS(m, P);
        const double mStrong = AtAxialForce(strong, P).M, mWeak = AtAxialForce(weak, P).M;
        SCOPED_TRACE("P = " + std::to_string(P) + " kN: strip Mstrong " + std::to_string(mStrong) + ", Mweak " +
                     std::to_string(mWeak));
        EXPECT_NEAR(std::fabs(c.MM_MY[0]), mStrong, 0.005 * mStrong);
        EXPECT_NEAR(std::fabs(c.MM_MY[2]), mStrong, 0.005 * mStrong);
        EXPECT_NEAR(std::fabs(c.MM_MX[1]), mWeak, 0.005 * mWeak);
        EXPECT_NEAR(std::fabs(c.MM_MX[3]), mWeak, 0.005 * mWeak);
        std::cout << "P " << P << ": Myy-Mzz " << c.MM_MY[0] << ", " << c.MM_MX[1] << " kNm; strip " << mStrong
                  << ", " << mWeak << '\n';
    }
}

// The member check of a pure-bending load gives the load fraction of the
// capacity at zero axial force, not of the capacity at some compression.
TEST(StripIntegration, PureBendingLoadFractionMatchesPlainIntegration)
{
    SectionModel m = TwelveBarColumn();
    const TMAT& g = m.CONC_MATS[5];
    Strip strong{800, 1000, g.FC, g.EPS_0, m.STEEL_MATS[1].FY1, {}, 3.14 * 25 * 25 / 4};
    for (int i = 1; i <= m.NBAR; ++i)
        strong.barPos.push_back(m.BARS[static_cast<size_t>(i)].Y);
    const double capacity = AtAxialForce(strong, 0).M;
    SetSectionKind(m);
    RecordingNotifier rn;
    SectionSolver s(rn);
    const double lambda = s.Solve(m, 0, 0, 1000, 0, 0, 0);
    EXPECT_NEAR(lambda, capacity / 1000, 0.005 * capacity / 1000);
}

// Without bars or steel nothing carries tension, and the solver cannot take
// the section to its bending capacity: every analysis refuses it with the
// same reason, however many vertices draw the rectangle.
TEST(StripIntegration, PlainConcreteIsRefusedWithItsReason)
{
    const std::vector<TPOS> four{{-200, -300}, {200, -300}, {200, 300}, {-200, 300}};
    const std::vector<TPOS> eight{{-200, -300}, {0, -300}, {200, -300}, {200, 0},
                                  {200, 300},   {0, 300},  {-200, 300}, {-200, 0}};
    for (const auto* outline : {&four, &eight}) {
        SectionModel m;
        StartUp(m);
        m.CONC_POLY = *outline;
        m.CONC_POLY.push_back(TPOS{});
        m.NCONC_POINT = static_cast<int>(outline->size());
        RecordingNotifier mn;
        MeshSection(m, MeshSettings{"20", 4, 0, 0}, mn);
        m.PM_NSTEP = 12;
        SetSectionKind(m);
        RecordingNotifier rn;
        InteractionCurves c(rn);
        MPhiSolver mphi(rn);
        double lambda = 0, emax = 0, emin = 0;
        const auto refused = [](const auto& run) {
            try {
                run();
            } catch (const InputError& e) {
                return std::string(e.what()).find("plain concrete carries no tension") != std::string::npos;
            }
            return false;
        };
        EXPECT_TRUE(refused([&] { c.RUN_PM_CURVE_ANALYSIS(m, 0); }));
        EXPECT_TRUE(refused([&] { c.RUN_MM_CURVE_ANALYSIS(m, 1000); }));
        EXPECT_TRUE(refused([&] { c.solver.Solve(m, 1000, 50, 0, 0, 0, 0); }));
        EXPECT_TRUE(refused([&] { mphi.CALC_LOAD_FRACTION_type2(m, 1000, 0, 100, 0.003, lambda, emax, emin); }));
        EXPECT_TRUE(rn.messages.empty());
    }
}

namespace {

// Where the ray through (P, M) meets the strip curve of the face at +depth/2
// compressed, as the factor on (P, M); NaN when it does not.
double RayFactor(const Strip& s, double P, double M)
{
    const double nmin = -s.fy * s.barArea * static_cast<double>(s.barPos.size()) / 1000;
    const std::vector<Pt> line = Branch(s, 1, nmin, AtAxialForce(s, 1e9).P);
    for (size_t i = 1; i < line.size(); ++i) {
        const Pt a = line[i - 1], b = line[i];
        const double det = P * (a.M - b.M) - M * (a.P - b.P);
        if (det == 0)
            continue;
        const double t = (a.P * (a.M - b.M) - a.M * (a.P - b.P)) / det, u = (P * a.M - M * a.P) / det;
        if (u >= 0 && u <= 1 && t > 0)
            return t;
    }
    return NAN;
}

} // namespace

// Loads in tension: pure tension reaches the bars' tension capacity, and with
// a moment the capacity lies on the tension end of the curve, where a small
// compressed zone at the limit strain goes with every bar yielded (the bars
// near the less stretched face of a state without compression would still be
// elastic). Through the corner where the concrete starts to help, into the
// range the compression limit always governed.
TEST(StripIntegration, TensionLoadFractionsMatchPlainIntegration)
{
    SectionModel m = TwelveBarColumn();
    const TMAT& g = m.CONC_MATS[5];
    Strip strong{800, 1000, g.FC, g.EPS_0, m.STEEL_MATS[1].FY1, {}, 3.14 * 25 * 25 / 4};
    for (int i = 1; i <= m.NBAR; ++i)
        strong.barPos.push_back(m.BARS[static_cast<size_t>(i)].Y);
    SetSectionKind(m);
    RecordingNotifier rn;
    SectionSolver s(rn);
    const struct {
        double P, M;
    } rays[] = {{-1000, 1}, {-1000, 20}, {-1000, 100}, {-2000, 50}, {-500, 20}, {-1000, 200}, {-1000, 1000}};
    for (const auto& r : rays) {
        const double strip = RayFactor(strong, r.P, r.M);
        const double lambda = s.Solve(m, r.P, 0, r.M, 0, 0, 0);
        EXPECT_NEAR(lambda, strip, 0.002 * strip) << r.P << " kN, " << r.M << " kNm";
        EXPECT_NEAR(s.SS[1], lambda * r.P * 1000, 1e-3 * std::fabs(lambda * r.P * 1000));
    }
}

// The Myy-Mzz curve near the squash load holds the axial force asked for: its
// moments are those of plain integration at that force.
TEST(StripIntegration, MyyMzzNearTheSquashLoadMatchesPlainIntegration)
{
    SectionModel m = TwelveBarColumn();
    const TMAT& g = m.CONC_MATS[5];
    Strip strong{800, 1000, g.FC, g.EPS_0, m.STEEL_MATS[1].FY1, {}, 3.14 * 25 * 25 / 4};
    for (int i = 1; i <= m.NBAR; ++i)
        strong.barPos.push_back(m.BARS[static_cast<size_t>(i)].Y);
    m.MM_NSTEP = 2; // 0 and 180 degrees
    SetSectionKind(m);
    RecordingNotifier rn;
    InteractionCurves c(rn);
    const double nmax = AxialCapacity(m).NMAX;
    for (double f : {0.95, 0.99}) {
        c.RUN_MM_CURVE_ANALYSIS(m, f * nmax);
        const double strip = AtAxialForce(strong, f * nmax).M;
        EXPECT_NEAR(c.MM_MY[0], strip, 0.01 * strip) << f;
        EXPECT_NEAR(-c.MM_MY[1], strip, 0.01 * strip) << f;
    }
}
