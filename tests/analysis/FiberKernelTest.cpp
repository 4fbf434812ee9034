#include "analysis/FiberKernel.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

using namespace korsec;

TEST(MaterialLaws, ConcreteParabolaAndPlateau)
{
    const double fc = 20, e0 = 0.002;
    EXPECT_EQ(CONCRETE01(fc, e0, 0.0), 0.0);
    EXPECT_EQ(CONCRETE01(fc, e0, -0.001), 0.0);
    EXPECT_EQ(CONCRETE01(fc, e0, e0), fc);
    EXPECT_EQ(CONCRETE01(fc, e0, 10 * e0), fc);
    EXPECT_DOUBLE_EQ(CONCRETE01(fc, e0, 0.001), 20 * (2 * 0.5 - 0.25));
    EXPECT_EQ(CONCRETE01(fc, 0.0, 0.001), fc); // a zero peak strain never divides
}

TEST(MaterialLaws, SteelElasticPerfectlyPlastic)
{
    const double es = 200000, fy = 400;
    EXPECT_EQ(STEEL01(es, fy, fy / es), fy);
    EXPECT_EQ(STEEL01(es, fy, -2 * fy / es), -fy);
    EXPECT_EQ(STEEL01(es, fy, 0.0), 0.0);
    EXPECT_EQ(STEEL01(es, fy, 0.01), fy);
    EXPECT_DOUBLE_EQ(STEEL01(es, fy, -0.001), -200.0);
    EXPECT_THROW(STEEL01(0, fy, 0.001), ArithmeticError);
}

namespace {

SectionModel WithFibers(const std::vector<TFIB>& fibers)
{
    SectionModel m;
    m.FIBS.assign(1, TFIB{});
    m.FIBS.insert(m.FIBS.end(), fibers.begin(), fibers.end());
    m.NFIB = static_cast<int>(fibers.size());
    return m;
}

TFIB Fiber(double x, double y, double area, double e)
{
    TFIB f;
    f.X = x;
    f.Y = y;
    f.AREA = area;
    f.E = e;
    return f;
}

} // namespace

TEST(StiffnessMatrix, SumsOfStiffnessMoments)
{
    const SectionModel m = WithFibers({Fiber(1, 2, 10, 100), Fiber(-3, 4, 5, 200)});
    matrx2 K(4, 4);
    FORM_SECTION_STIFF_MATRIX(m, K);
    EXPECT_EQ(K[1][1], 2000);
    EXPECT_EQ(K[1][2], 1000 - 3000);
    EXPECT_EQ(K[2][1], K[1][2]);
    EXPECT_EQ(K[1][3], 2000 + 4000);
    EXPECT_EQ(K[2][2], 1000 + 9000);
    EXPECT_EQ(K[2][3], 2000 - 12000);
    EXPECT_EQ(K[3][3], 4000 + 16000);
}

TEST(StiffnessMatrix, SingleFiberAtOriginIsSingular)
{
    const SectionModel m = WithFibers({Fiber(0, 0, 10, 100)});
    matrx2 K(4, 4);
    FORM_SECTION_STIFF_MATRIX(m, K);
    EXPECT_EQ(K[1][1], 1000);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            if (i != 1 || j != 1)
                EXPECT_EQ(K[i][j], 0) << i << "," << j;
    Vec3 b{0, 1, 1, 1};
    RecordingNotifier n;
    EXPECT_THROW(GAUSSJ(K, 3, b, n), ArithmeticError);
    EXPECT_EQ(n.messages, std::vector<std::string>{"Singular matrix."});
}

TEST(GaussJordan, IdentityStaysAndRhsUnchanged)
{
    matrx2 A(4, 4);
    for (int i = 1; i <= 3; ++i)
        A[i][i] = 1;
    Vec3 b{0, 3, -2, 7};
    RecordingNotifier n;
    GAUSSJ(A, 3, b, n);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(A[i][j], i == j ? 1.0 : 0.0);
    EXPECT_EQ(b, (Vec3{0, 3, -2, 7}));
    EXPECT_TRUE(n.messages.empty());
}

TEST(GaussJordan, InvertsInInputOrder)
{
    // Symmetric positive definite, with the largest element off the diagonal
    // so that the full pivoting swaps rows and unscrambles columns.
    const double a[4][4] = {{0, 0, 0, 0}, {0, 4, 6, 1}, {0, 6, 10, 2}, {0, 1, 2, 3}};
    matrx2 A(4, 4);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            A[i][j] = a[i][j];
    Vec3 b{0, 1, 2, 3};
    RecordingNotifier n;
    GAUSSJ(A, 3, b, n);
    for (int i = 1; i <= 3; ++i) {
        double x = 0;
        for (int j = 1; j <= 3; ++j) {
            double e = 0;
            for (int k = 1; k <= 3; ++k)
                e += a[i][k] * A[k][j];
            EXPECT_NEAR(e, i == j ? 1 : 0, 1e-12) << i << "," << j;
            x += a[i][j] * b[static_cast<size_t>(j)];
        }
        EXPECT_NEAR(x, i, 1e-12);
    }
}

TEST(GaussJordan, RefusesWhatItCannotInvert)
{
    RecordingNotifier n;
    matrx2 A(4, 4); // all zero
    Vec3 b{};
    EXPECT_THROW(GAUSSJ(A, 3, b, n), ArithmeticError);
    matrx2 B(4, 4);
    B[1][1] = B[2][2] = B[3][3] = 1;
    B[2][3] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(GAUSSJ(B, 3, b, n), ArithmeticError);
    matrx2 small(3, 3);
    EXPECT_THROW(GAUSSJ(small, 3, b, n), InputError);
}

TEST(KernelProducts, FormsAndCorrection)
{
    matrx2 K(4, 4);
    const double k[3][3] = {{2, 1, 0}, {1, 3, 1}, {0, 1, 4}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            K[i][j] = k[i - 1][j - 1];
    const Vec3 L{0, 1, 2, 3}, S{0, -1, 0, 2};
    // L'KL = 1*(2+2) + 2*(1+6+3) + 3*(2+12) = 4 + 20 + 42
    EXPECT_EQ(CALC_LKL(3, K, L), 66);
    // S'KL = -1*(2+2) + 2*(2+12) = 24
    EXPECT_EQ(CALC_SKL(3, K, S, L), 24);
    const Vec3 abc{0, 0.1, 0.2, 0.3};
    Vec3 abc2{};
    const Vec3 SS{0, 2, 4, 6}; // lambda * LL
    CALC_KLS(K, 2, L, SS, abc, abc2);
    EXPECT_EQ(abc2, abc);
    CALC_KLS(K, 3, L, SS, abc, abc2); // correction K (L)
    EXPECT_DOUBLE_EQ(abc2[1], 0.1 + 4);
    EXPECT_DOUBLE_EQ(abc2[3], 0.3 + 14);
}

namespace {

// The resultant as the laws give it, fiber by fiber in fiber order.
SectionForces PlainResultant(const SectionModel& m, double A, double B, double C)
{
    double n = 0, sx = 0, sy = 0;
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIBS[static_cast<size_t>(i)];
        const double eps = A + B * f.X + C * f.Y;
        double stress = 0;
        if (f.TY == FIB_CONCRETE)
            stress = CONCRETE01(f.FC, f.EPS_0, eps);
        else if (f.TY == FIB_STEEL || f.TY == FIB_REBAR)
            stress = STEEL01(STEEL_LAW_ES, f.FY1, eps);
        const double force = stress * f.AREA;
        n += force;
        sx += force * f.X;
        sy += force * f.Y;
    }
    return {n, sx, sy};
}

} // namespace

// However the pass forms its fibers (several at once, blocks in tension or on
// the plateau taken as a whole), its sums are those of the laws bit for bit:
// a grid of concrete of two grades with peak strains and bars, under planes
// through every part of the law, through fibers' corners and exactly through
// the peak strain.
TEST(SectionPass, EqualsTheLawsFiberByFiberBitForBit)
{
    std::vector<TFIB> fibers;
    unsigned seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) & 0xFFFF) / 65536.0;
    };
    for (int r = 0; r < 37; ++r)
        for (int c = 0; c < 23; ++c) {
            TFIB f;
            f.TY = FIB_CONCRETE;
            f.X = -230 + 20 * c + next();
            f.Y = -370 + 20 * r + next();
            f.AREA = 400 + next();
            const bool second = (r * 23 + c) % 150 < 70;
            f.FC = second ? 26.8 : 17.86667;
            f.EPS_0 = second ? 0.00214 : 0.0017;
            fibers.push_back(f);
        }
    for (int b = 0; b < 9; ++b) {
        TFIB f;
        f.TY = b % 2 ? FIB_REBAR : FIB_STEEL;
        f.X = -200 + 50 * b;
        f.Y = 300 - 70 * b;
        f.AREA = 490.87;
        f.FY1 = 400 + b;
        fibers.push_back(f);
    }
    const SectionModel m = WithFibers(fibers);
    FiberArrays a;
    a.Pack(m);
    std::vector<std::array<double, 3>> planes{{0.001, 2e-6, 3e-9},  {0.0017, 0, 0},        {0.0017 + 1e-19, 0, 0},
                                              {0, 1e-5, 0},         {-0.001, 1e-5, 2e-6},  {0.0035, -4e-6, 6e-6},
                                              {1e-300, 0, 0},       {-1e-300, 0, 0},       {0.00214, 0, 0},
                                              {0.003, 1e-9, -1e-9}, {-0.002, -1e-6, -1e-6}};
    for (int k = 0; k < 400; ++k)
        planes.push_back({(next() - 0.4) * 0.008, (next() - 0.5) * 2e-5, (next() - 0.5) * 2e-5});
    for (const auto& p : planes) {
        const SectionForces got = EvaluateSection(a, p[0], p[1], p[2]);
        const SectionForces want = PlainResultant(m, p[0], p[1], p[2]);
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
            << p[0] << " " << p[1] << " " << p[2] << ": " << got.N << " / " << want.N;
    }
}
