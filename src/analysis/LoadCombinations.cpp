#include "analysis/LoadCombinations.h"

#include "model/SectionFile.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

namespace korsec {

namespace {

double FieldNumber(const std::string& field, int fileLine)
{
    try {
        return StrToFloat(field);
    } catch (const ConversionError& e) {
        throw ConversionError(e.message(), fileLine);
    }
}

TFORCE ParseCombination(const std::string& line, int fileLine)
{
    const std::vector<std::string> f = getstr(line);
    if (f.size() < 5)
        throw InputError(WithLine("A load combination needs five fields (No, LoadComb, P, Mx, My); this line has " +
                                      FormatD(static_cast<long long>(f.size())) + ".",
                                  fileLine));
    TFORCE c;
    c.COMB_NAME = f[1];
    c.P = FieldNumber(f[2], fileLine) * 0.001;
    c.MX = FieldNumber(f[3], fileLine) * 0.001 * 0.001;
    c.MY = FieldNumber(f[4], fileLine) * 0.001 * 0.001;
    c.LOAD_FRACTION = 0;
    return c;
}

} // namespace

void LOAD_FORCE_CSV_FILE(SectionModel& m, const std::vector<std::string>& lines)
{
    const int count = lines.empty() ? 0 : static_cast<int>(lines.size()) - 1;
    m.NFORCE = count;
    m.FORCES.assign(static_cast<size_t>(count) + 1, TFORCE{});
    for (int i = 1; i <= count; ++i)
        m.FORCES[static_cast<size_t>(i)] = ParseCombination(lines[static_cast<size_t>(i)], i + 1);
}

std::vector<std::string> SAVE_FORCE_CSV_FILE(const SectionModel& m)
{
    std::vector<std::string> lines{"No,LoadComb,P,Mx,My,Load_Fraction,"};
    for (int i = 1; i <= m.NFORCE; ++i) {
        const TFORCE& f = m.FORCES.at(static_cast<size_t>(i));
        lines.push_back(FormatD(i) + "," + f.COMB_NAME + "," + FormatF(f.P, 3) + "," + FormatF(f.MX, 3) + "," +
                        FormatF(f.MY, 3) + "," + FormatF(f.LOAD_FRACTION, 3) + ",");
    }
    return lines;
}

ForceTable UPDATE_FORCE_TABLE(const SectionModel& m)
{
    ForceTable t;
    t.countText = FormatD(m.NFORCE);
    t.rows.push_back({"No.", "LoadComb", "P", "Myy", "Mxx", "LoadFraction"});
    for (int i = 1; i <= m.NFORCE; ++i) {
        const TFORCE& f = m.FORCES.at(static_cast<size_t>(i));
        t.rows.push_back({FormatD(i), f.COMB_NAME, FormatF(f.P, 3), FormatF(f.MX, 3), FormatF(f.MY, 3),
                          FormatF(f.LOAD_FRACTION, 3)});
    }
    return t;
}

std::optional<ForceTable> SHOW_FORCE_DATA(const SectionModel& m)
{
    if (m.NFORCE <= 0)
        return std::nullopt;
    return UPDATE_FORCE_TABLE(m);
}

std::optional<CriticalCombTexts> CriticalCombination(const SectionModel& m)
{
    const int c = m.CRIT_FORCE;
    if (c <= 0 || m.NFORCE <= 0 || c > m.NFORCE || static_cast<size_t>(c) >= m.FORCES.size())
        return std::nullopt;
    const TFORCE& f = m.FORCES[static_cast<size_t>(c)];
    return CriticalCombTexts{FormatD(c),      f.COMB_NAME,      FormatF(f.LOAD_FRACTION, 3),
                             FormatF(f.P, 3), FormatF(f.MX, 3), FormatF(f.MY, 3)};
}

CheckMinimums ReadMinimums(const MemberCheckForm& form)
{
    return {StrToFloat(form.minPText), StrToFloat(form.minMxText), StrToFloat(form.minMyText)};
}

SolvedLoad SolvedCombinationLoad(const TFORCE& f, const CheckMinimums& k)
{
    // The check solves with the axial force reversed; the rule is symmetric,
    // so in the imported signs the raised force is EffectiveAxial(P).
    SolvedLoad s{0.0 - EffectiveAxial(-f.P, k.P), EffectiveMoment(f.MX, k.MX), EffectiveMoment(f.MY, k.MY)};
    s.raised = s.P != f.P || s.MX != f.MX || s.MY != f.MY;
    return s;
}

int RaisedCombinations(const SectionModel& m, const CheckMinimums& k)
{
    int raised = 0;
    for (int i = 1; i <= m.NFORCE; ++i)
        raised += SolvedCombinationLoad(m.FORCES.at(static_cast<size_t>(i)), k).raised ? 1 : 0;
    return raised;
}

namespace {

// A minimum as typed numbers usually are: 1000, 12.5.
std::string Short(double v)
{
    std::string t = FormatF(v, 3);
    while (t.back() == '0')
        t.pop_back();
    if (t.back() == '.')
        t.pop_back();
    return t;
}

} // namespace

std::string MinimumsText(const CheckMinimums& k)
{
    return "P_min " + Short(k.P) + " kN, Min Mxx " + Short(k.MX) + " kNm, Min Myy " + Short(k.MY) + " kNm";
}

std::string RaisedLoadsNote(const SectionModel& m, const CheckMinimums& k)
{
    const int raised = RaisedCombinations(m, k);
    if (raised == 0)
        return "";
    return FormatD(raised) + " of " + FormatD(m.NFORCE) + " load combinations were raised to the minimums (" +
           MinimumsText(k) + ") before solving; their load fractions are those of the raised loads.";
}

int CriticalIndex(const SectionModel& m)
{
    double lmin = m.FORCES.at(1).LOAD_FRACTION;
    int index = 1;
    for (int i = 1; i <= m.NFORCE; ++i) {
        const double l = m.FORCES.at(static_cast<size_t>(i)).LOAD_FRACTION;
        if (lmin >= l)
            lmin = l;
        if (l == lmin)
            index = i;
    }
    return index;
}

namespace {

// The messages of one combination's solve, kept until they can be shown in
// combination order.
class CombinationNotifier : public Notifier {
  public:
    explicit CombinationNotifier(std::vector<std::vector<std::string>>& log) : log_(log) {}
    void Message(const std::string& text) override { log_[static_cast<size_t>(current)].push_back(text); }
    bool Ask(const std::string&) override { return true; }
    int current = 0;

  private:
    std::vector<std::vector<std::string>>& log_;
};

struct CheckOutcome {
    std::vector<double> lambda;
    std::vector<char> failed;
    std::vector<std::vector<std::string>> messages;
};

// Solves combinations [first, last] with its own solver; touches nothing shared
// but its own entries of the outcome.
void SolveRange(const SectionModel& m, SectionSolver& s, CombinationNotifier& log, CheckMinimums k, int first, int last,
                CheckOutcome& out, std::atomic<int>& done)
{
    SolverBatch batch(s, m);
    for (int i = first; i <= last; ++i) {
        const TFORCE& f = m.FORCES[static_cast<size_t>(i)];
        log.current = i;
        try {
            out.lambda[static_cast<size_t>(i)] = s.Solve(m, -f.P, f.MX, f.MY, k.P, k.MX, k.MY);
        } catch (const std::exception&) {
            out.failed[static_cast<size_t>(i)] = 1;
            out.lambda[static_cast<size_t>(i)] = 999;
        }
        ++done;
    }
}

int Percent(int i, int count)
{
    return RoundHalfEvenInt(static_cast<double>(i) / count * 100);
}

// The workers' ranges; the calling thread reports progress while they run.
void SolveInParallel(const SectionModel& m, SectionSolver& solver, CheckMinimums k, int workers, CheckOutcome& out,
                     const ProgressFn& progress)
{
    const int count = m.NFORCE;
    std::vector<SectionSolver> solvers(static_cast<size_t>(workers), solver);
    std::vector<CombinationNotifier> logs(static_cast<size_t>(workers), CombinationNotifier(out.messages));
    std::vector<std::exception_ptr> errors(static_cast<size_t>(workers));
    std::atomic<int> done{0}, finished{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        const int first = 1 + static_cast<int>(static_cast<long long>(count) * w / workers);
        const int last = static_cast<int>(static_cast<long long>(count) * (w + 1) / workers);
        const size_t u = static_cast<size_t>(w);
        solvers[u].SetNotifier(logs[u]);
        threads.emplace_back([&, u, first, last] {
            try {
                SolveRange(m, solvers[u], logs[u], k, first, last, out, done);
            } catch (...) {
                errors[u] = std::current_exception();
            }
            ++finished;
        });
    }
    for (int reported = 0; progress && finished.load() < workers;) {
        const int now = done.load();
        if (now > reported)
            progress(Percent(reported = now, count));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (std::thread& t : threads)
        t.join();
    for (const std::exception_ptr& e : errors)
        if (e)
            std::rethrow_exception(e);
    Notifier& original = *solver.notifier();
    solver = solvers.back(); // it solved the last combination, as the sequential check ends
    solver.SetNotifier(original);
    solver.stats = SolveStats{};
    for (const SectionSolver& s : solvers)
        solver.stats.Merge(s.stats);
}

void SolveInOrder(const SectionModel& m, SectionSolver& solver, CheckMinimums k, CheckOutcome& out, Notifier& notifier,
                  const ProgressFn& progress)
{
    SolverBatch batch(solver, m);
    for (int i = 1; i <= m.NFORCE; ++i) {
        if (progress)
            progress(Percent(i, m.NFORCE));
        const TFORCE& f = m.FORCES[static_cast<size_t>(i)];
        try {
            out.lambda[static_cast<size_t>(i)] = solver.Solve(m, -f.P, f.MX, f.MY, k.P, k.MX, k.MY);
        } catch (const std::exception&) {
            notifier.Message("case Error:" + FormatD(i));
            out.lambda[static_cast<size_t>(i)] = 999;
        }
    }
}

} // namespace

ForceTable CheckMember(SectionModel& m, SectionSolver& solver, const MemberCheckForm& form, Notifier& notifier,
                       const ProgressFn& progress, int workers)
{
    if (m.NFORCE <= 0 || static_cast<size_t>(m.NFORCE) >= m.FORCES.size())
        throw InputError("There is no load combination to check: import a CSV file first.");
    SetSectionKind(m);
    const CheckMinimums k = ReadMinimums(form);
    const int count = m.NFORCE;
    const size_t n = static_cast<size_t>(count) + 1;
    CheckOutcome out{std::vector<double>(n, 0.0), std::vector<char>(n, 0), std::vector<std::vector<std::string>>(n)};
    workers = std::clamp(workers, 1, std::max(1, count));
    if (workers > 1)
        SolveInParallel(m, solver, k, workers, out, progress);
    else
        SolveInOrder(m, solver, k, out, notifier, progress); // messages go out as they arise
    for (int i = 1; i <= count; ++i) {
        for (const std::string& text : out.messages[static_cast<size_t>(i)])
            notifier.Message(text);
        if (out.failed[static_cast<size_t>(i)])
            notifier.Message("case Error:" + FormatD(i));
        m.FORCES[static_cast<size_t>(i)].LOAD_FRACTION = out.lambda[static_cast<size_t>(i)];
    }
    solver.LeaveState(m);
    ForceTable table = UPDATE_FORCE_TABLE(m);
    m.CRIT_FORCE = CriticalIndex(m);
    if (progress)
        progress(0);
    return table;
}

} // namespace korsec
