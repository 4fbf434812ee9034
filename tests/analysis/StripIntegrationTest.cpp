// An independent check of the P-M curve: the capacity curve of a rectangular
// reinforced section by plain strip integration of the same material laws,
// with the most compressed face at the limit strain 0.005, against the
// program's curve of the section meshed at 20.
#include "HandSection.h"
#include "analysis/InteractionCurves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

using namespace korsec;
using korsec::test::HandBar;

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
    korsec::test::BuildColumn800x1000(m, 20);
    m.PM_NSTEP = 30;
    SetSectionKind(m);
    const TMAT& g = m.CONC_MATS[1];
    const double barArea = 3.14 * 25 * 25 / 4, fy = m.STEEL_MATS[1].FY1;
    RecordingNotifier rn;
    InteractionCurves c(rn);

    // "Mxx": strain along Y, across the 800 width.
    Strip sx{800, 1000, g.FC, g.EPS_0, fy, {}, barArea};
    for (int i = 1; i <= m.NBAR; ++i)
        sx.barPos.push_back(m.BARS[static_cast<size_t>(i)].Y);
    c.RUN_PM_CURVE_ANALYSIS(m, 0);
    const double dx = LargestDistance(c, sx);

    // "Myy": strain along X, across the 1000 depth (moment sign follows the run).
    Strip sy{1000, 800, g.FC, g.EPS_0, fy, {}, barArea};
    for (int i = 1; i <= m.NBAR; ++i)
        sy.barPos.push_back(m.BARS[static_cast<size_t>(i)].X);
    c.RUN_PM_CURVE_ANALYSIS(m, -90);
    const double dy = LargestDistance(c, sy);

    std::cout << "largest scaled distance from the strip curve: Mxx " << dx << ", Myy " << dy << '\n';
    EXPECT_LT(dx, 0.02);
    EXPECT_LT(dy, 0.02);
}
