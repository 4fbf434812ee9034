// An independent check of the moment-curvature curve: the 800 x 1000 column
// of the examples, meshed at 20, bent about X under 1000 kN, against plain
// strip integration of the same material laws. At each step the strain plane
// has its most compressed face at the step's strain and carries exactly the
// axial force; its moment and curvature follow.
#include "analysis/MPhiAnalysis.h"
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

struct Bar {
    double y, area;
};

struct Strips {
    double width = 0, yBottom = 0, yTop = 0, fc = 0, eps0 = 0, fy = 0;
    std::vector<Bar> bars;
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

struct Resultant {
    double N, M; // N and N mm about the section origin
};

// The plane with the top face at epsTop and the curvature k (1/mm).
Resultant Integrate(const Strips& s, double epsTop, double k)
{
    const int n = 5000;
    const double h = (s.yTop - s.yBottom) / n;
    Resultant r{0, 0};
    for (int i = 0; i < n; ++i) {
        const double y = s.yBottom + (i + 0.5) * h;
        const double f = Concrete(s.fc, s.eps0, epsTop - k * (s.yTop - y)) * s.width * h;
        r.N += f;
        r.M += f * y;
    }
    for (const Bar& b : s.bars) {
        const double f = Steel(s.fy, epsTop - k * (s.yTop - b.y)) * b.area;
        r.N += f;
        r.M += f * b.y;
    }
    return r;
}

// Moment (kNm) and curvature (1/m) with the top face at epsTop carrying P kN:
// the axial force falls as the curvature grows, so bisect on it.
std::pair<double, double> StripPoint(const Strips& s, double epsTop, double P)
{
    double lo = 0, hi = 1e-4;
    for (int it = 0; it < 200; ++it) {
        const double k = (lo + hi) / 2;
        (Integrate(s, epsTop, k).N > P * 1000 ? lo : hi) = k;
    }
    const double k = (lo + hi) / 2;
    return {Integrate(s, epsTop, k).M / 1e6, k * 1000};
}

Strips ColumnStrips(const SectionModel& m)
{
    Strips s;
    double x0 = m.CFIBS[1].X, x1 = x0;
    s.yBottom = s.yTop = m.CFIBS[1].Y;
    for (int j = 1; j <= m.NCFIB; ++j) {
        const TCFIB& c = m.CFIBS[static_cast<size_t>(j)];
        x0 = std::min(x0, c.X), x1 = std::max(x1, c.X);
        s.yBottom = std::min(s.yBottom, c.Y), s.yTop = std::max(s.yTop, c.Y);
    }
    s.width = x1 - x0;
    s.fc = m.CONC_MATS[1].FC;
    s.eps0 = m.CONC_MATS[1].EPS_0;
    s.fy = m.STEEL_MATS[1].FY1;
    for (int i = 1; i <= m.NBAR; ++i) {
        const TBAR& b = m.BARS[static_cast<size_t>(i)];
        s.bars.push_back({b.Y - m.SECTION_OY, 3.14 * b.DB * b.DB / 4});
    }
    return s;
}

} // namespace

TEST(MPhiStripIntegration, ColumnCurveAt1000kNMatchesPlainIntegration)
{
    SectionModel m;
    StartUp(m);
    OpenSection(m, korsec::test::SourcePath("examples/column800x1000.sec"));
    RecordingNotifier rn;
    MeshSection(m, MeshSettings{"20", 0, 0, 0}, rn);
    MPhiAnalysis a(rn);
    const MPhiRunResult run = RunMPhiAnalysis(m, a, MPhiForm{}); // Mxx, Positive, 1000 kN, 0.0035, 20 steps
    ASSERT_EQ(run.axis.depth, 1000.0);
    const Strips s = ColumnStrips(m);
    ASSERT_EQ(s.width, 800.0);
    ASSERT_EQ(s.bars.size(), 12u);

    std::vector<std::pair<double, double>> strip(21, {0.0, 0.0});
    double mmax = 0, phimax = 0;
    for (int i = 1; i <= 20; ++i) {
        strip[static_cast<size_t>(i)] = StripPoint(s, i * 0.0035 / 20, 1000);
        mmax = std::max(mmax, strip[static_cast<size_t>(i)].first);
        phimax = std::max(phimax, strip[static_cast<size_t>(i)].second);
    }
    double worstM = 0, worstPhi = 0;
    for (size_t i = 0; i <= 20; ++i) {
        worstM = std::max(worstM, std::fabs(a.MPHI_M[i] - strip[i].first) / mmax);
        worstPhi = std::max(worstPhi, std::fabs(a.MPHI_PHI[i] - strip[i].second) / phimax);
    }
    std::cout << "largest moment " << mmax << " kNm; largest difference from the strips: moment " << worstM
              << ", curvature " << worstPhi << " (fractions of the largest)\n";
    EXPECT_LT(worstM, 0.02);
    EXPECT_LT(worstPhi, 0.02);
}
