// The solvers' numbers stay those they have always been: curves, load
// fractions and the state left in the fibers of three example sections,
// compared bit for bit with the values in golden/solver_numbers.txt (hex
// floats). Faster kernels, batches on several cores and the like must not
// move a single bit. KORSEC_WRITE_GOLDEN=1 rewrites the file from the code as
// it stands (only when the numbers are meant to change).
#include "analysis/InteractionCurves.h"
#include "analysis/LoadCombinations.h"
#include "analysis/MPhiAnalysis.h"
#include "analysis/PMMRun.h"
#include "mesh/MeshSection.h"
#include "model/SectionFile.h"
#include "support/Paths.h"

#include "util/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace korsec;

namespace {

using Numbers = std::vector<std::pair<std::string, double>>;

SectionModel Example(const std::string& file, const std::string& mesh)
{
    SectionModel m;
    StartUp(m);
    OpenSection(m, test::SourcePath("examples/" + file));
    RecordingNotifier n;
    MeshSection(m, MeshSettings{mesh, 0, 0, 0}, n);
    SetSectionKind(m);
    return m;
}

void Add(Numbers& out, const std::string& key, const std::vector<double>& values)
{
    for (size_t i = 0; i < values.size(); ++i)
        out.emplace_back(key + "[" + std::to_string(i) + "]", values[i]);
}

// What a solve leaves in the model: a few fibers and the resultant of all.
void AddState(Numbers& out, const std::string& key, const SectionModel& m)
{
    double n = 0, sx = 0;
    for (int i = 1; i <= m.NFIB; ++i) {
        n += m.FIBS[static_cast<size_t>(i)].STRESS * m.FIBS[static_cast<size_t>(i)].AREA;
        sx += m.FIBS[static_cast<size_t>(i)].EPS * m.FIBS[static_cast<size_t>(i)].X;
    }
    out.emplace_back(key + ".stressN", n);
    out.emplace_back(key + ".epsX", sx);
    for (int j = 1; j <= m.NCFIB; j += 7)
        out.emplace_back(key + ".point" + std::to_string(j), m.CFIBS[static_cast<size_t>(j)].EPS);
}

void Curves(Numbers& out, const std::string& name, SectionModel m, std::vector<double> angles,
            std::vector<double> axial)
{
    RecordingNotifier n;
    InteractionCurves c(n);
    m.PM_NSTEP = 8;
    m.MM_NSTEP = 6;
    for (double a : angles) {
        const std::string key = name + ".pm" + std::to_string(static_cast<int>(a));
        c.RUN_PM_CURVE_ANALYSIS(m, a);
        Add(out, key + ".P", c.PM_P);
        Add(out, key + ".MX", c.PM_MX);
        Add(out, key + ".MY", c.PM_MY);
        AddState(out, key, m);
    }
    for (double p : axial) {
        const std::string key = name + ".mm" + std::to_string(static_cast<int>(p));
        c.RUN_MM_CURVE_ANALYSIS(m, p);
        Add(out, key + ".MX", c.MM_MX);
        Add(out, key + ".MY", c.MM_MY);
        AddState(out, key, m);
    }
    out.emplace_back(name + ".passes", static_cast<double>(c.solver.stats.iterations));
}

void MPhi(Numbers& out, const std::string& name, SectionModel m, const MPhiForm& form)
{
    RecordingNotifier n;
    MPhiAnalysis a(n);
    RunMPhiAnalysis(m, a, form);
    Add(out, name + ".mphi.M", a.MPHI_M);
    Add(out, name + ".mphi.PHI", a.MPHI_PHI);
    AddState(out, name + ".mphi", m);
    out.emplace_back(name + ".mphi.messages", static_cast<double>(n.messages.size()));
}

void Check(Numbers& out, const std::string& name, SectionModel m, int workers)
{
    std::vector<std::string> lines{"No,LoadComb,P,Mx,My"};
    for (int i = 1; i <= 60; ++i) {
        const double p = -800000.0 * (i % 23) + 3000000.0, mx = 4e7 * ((i * 7) % 31 - 15),
                     my = 5e7 * ((i * 13) % 29 - 14);
        lines.push_back(std::to_string(i) + ",C" + std::to_string(i) + "," + std::to_string(p) + "," +
                        std::to_string(mx) + "," + std::to_string(my));
    }
    LOAD_FORCE_CSV_FILE(m, lines);
    RecordingNotifier n;
    SectionSolver s(n);
    CheckMember(m, s, MemberCheckForm{"1000", "1000", "1000"}, n, {}, workers); // the golden numbers were taken with these minimums
    std::vector<double> lambda;
    for (int i = 1; i <= m.NFORCE; ++i)
        lambda.push_back(m.FORCES[static_cast<size_t>(i)].LOAD_FRACTION);
    Add(out, name + ".check.lambda", lambda);
    out.emplace_back(name + ".check.crit", m.CRIT_FORCE);
    out.emplace_back(name + ".check.messages", static_cast<double>(n.messages.size()));
    AddState(out, name + ".check", m);
}

void Surface(Numbers& out, const std::string& name, SectionModel m)
{
    m.PM_NSTEP = 6;
    RecordingNotifier n;
    InteractionCurves pm(n);
    PMMCurves curves;
    RunPMMCurves(m, pm, curves);
    for (size_t r = 0; r < 6; ++r) {
        Add(out, name + ".pmm" + std::to_string(r) + ".P", curves.P[r]);
        Add(out, name + ".pmm" + std::to_string(r) + ".MX", curves.MX[r]);
        Add(out, name + ".pmm" + std::to_string(r) + ".MY", curves.MY[r]);
    }
    AddState(out, name + ".pmm", m);
}

// Every number, in a fixed order; the member check on one worker and on two.
Numbers Compute(int workers)
{
    Numbers out;
    const SectionModel column = Example("column800x1000.sec", "50");
    Curves(out, "column", column, {0, -45, 120}, {5000, 0, -2000});
    MPhi(out, "column", column, MPhiForm{});
    MPhi(out, "column.y", column, MPhiForm{1, 1, "-500", "0.003", "12"});
    Check(out, "column", column, workers);
    Surface(out, "column", column);
    const SectionModel src = Example("composite-03-rect-src-column.sec", "60");
    Curves(out, "src", src, {30}, {3000});
    MPhi(out, "src", src, MPhiForm{});
    Check(out, "src", src, workers);
    const SectionModel steel = Example("steel-03-i-section.sec", "20");
    Curves(out, "steel", steel, {0, -90}, {0});
    Check(out, "steel", steel, workers);
    return out;
}

std::string GoldenPath() { return test::SourcePath("tests/analysis/golden/solver_numbers.txt"); }

std::string Hex(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

} // namespace

TEST(SolverGolden, CurvesLoadFractionsAndStatesAreUnchanged)
{
    for (int workers : {1, 2}) {
        const Numbers now = Compute(workers);
        if (workers == 1 && std::getenv("KORSEC_WRITE_GOLDEN")) {
            std::ofstream f(GoldenPath());
            for (const auto& [key, v] : now)
                f << key << ' ' << Hex(v) << '\n';
        }
        std::ifstream f(GoldenPath());
        ASSERT_TRUE(f) << GoldenPath();
        std::string line;
        size_t i = 0;
        while (std::getline(f, line)) {
            std::istringstream s(line);
            std::string key, hex;
            s >> key >> hex;
            ASSERT_LT(i, now.size()) << key;
            EXPECT_EQ(now[i].first, key);
            const double golden = std::strtod(hex.c_str(), nullptr);
            EXPECT_EQ(Hex(now[i].second), Hex(golden)) << key << " on " << workers << " worker(s)";
            ++i;
        }
        EXPECT_EQ(i, now.size());
    }
}

// The independent solves of a curve on several cores: every index is solved
// once, the first failure in index order is the one reported, and only the
// points from it on are handed back to be discarded, however the cores took
// them.
TEST(SolveOnCores, FirstFailureInIndexOrderDiscardsFromThere)
{
    const SectionModel m = Example("column800x1000.sec", "100");
    RecordingNotifier n;
    SectionSolver main(n);
    SolverBatch batch(main, m);
    std::vector<std::atomic<int>> solved(40);
    int discarded = -1;
    try {
        SolveOnCores<SectionSolver>(
            main, 40,
            [&](SectionSolver& s, int i) {
                s.Solve(m, 1000, 100, 100, 0, 0, 0);
                ++solved[static_cast<size_t>(i)];
                if (i == 23 || i == 31)
                    throw InputError("point " + std::to_string(i));
            },
            [&](int first) { discarded = first; });
        FAIL() << "no error";
    } catch (const InputError& e) {
        EXPECT_STREQ(e.what(), "point 23");
    }
    EXPECT_EQ(discarded, 23);
    for (int i = 0; i <= 23; ++i)
        EXPECT_EQ(solved[static_cast<size_t>(i)].load(), 1) << i;
    for (int i = 24; i < 40; ++i)
        EXPECT_LE(solved[static_cast<size_t>(i)].load(), 1) << i;
}

// The state a curve leaves is that of the solve of its last point, whichever
// core solved it; the messages of every core are passed on.
TEST(SolveOnCores, LeavesTheStateOfTheLastIndex)
{
    const SectionModel m = Example("column800x1000.sec", "100");
    RecordingNotifier n;
    SectionSolver alone(n), main(n);
    {
        SolverBatch batch(alone, m);
        alone.Solve(m, 3000, 50 + 19 * 10, 70, 0, 0, 0);
    }
    SolverBatch batch(main, m);
    RecordingNotifier heard;
    main.SetNotifier(heard);
    SolveOnCores<SectionSolver>(
        main, 20,
        [&](SectionSolver& s, int i) {
            s.Solve(m, 3000, 50 + i * 10, 70, 0, 0, 0);
            s.MessageTarget().Message("point " + std::to_string(i));
        },
        [](int) {});
    EXPECT_EQ(main.stats.solves, 20);
    // Every message reaches the notifier of the calling solver.
    std::vector<std::string> messages = heard.messages;
    std::sort(messages.begin(), messages.end());
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i)
        expected.push_back("point " + std::to_string(i));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(Hex(main.ABC[1]), Hex(alone.ABC[1]));
    EXPECT_EQ(Hex(main.SS[2]), Hex(alone.SS[2]));
    EXPECT_EQ(main.lastIterations(), alone.lastIterations());
    SectionModel a = m, b = m;
    alone.LeaveState(a);
    main.LeaveState(b);
    for (int i = 1; i <= m.NFIB; i += 17)
        EXPECT_EQ(Hex(a.FIBS[static_cast<size_t>(i)].STRESS), Hex(b.FIBS[static_cast<size_t>(i)].STRESS)) << i;
}
