#include "analysis/LoadCombinations.h"

#include "model/SectionFile.h"
#include "util/Errors.h"
#include "util/Format.h"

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
        t.rows.push_back(
            {FormatD(i), f.COMB_NAME, FormatF(f.P, 3), FormatF(f.MX, 3), FormatF(f.MY, 3), FormatF(f.LOAD_FRACTION, 3)});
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
    return CriticalCombTexts{FormatD(c),        f.COMB_NAME,       FormatF(f.LOAD_FRACTION, 3),
                             FormatF(f.P, 3),   FormatF(f.MX, 3),  FormatF(f.MY, 3)};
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

ForceTable CheckMember(SectionModel& m, SectionSolver& solver, const MemberCheckForm& form, Notifier& notifier,
                       const ProgressFn& progress)
{
    if (m.NFORCE <= 0 || static_cast<size_t>(m.NFORCE) >= m.FORCES.size())
        throw InputError("There is no load combination to check: import a CSV file first.");
    SetSectionKind(m);
    const double kP = StrToFloat(form.minPText);
    const double kMx = StrToFloat(form.minMxText);
    const double kMy = StrToFloat(form.minMyText);
    const int count = m.NFORCE;
    SolverBatch batch(solver, m);
    for (int i = 1; i <= count; ++i) {
        if (progress)
            progress(RoundHalfEvenInt(static_cast<double>(i) / count * 100));
        TFORCE& f = m.FORCES[static_cast<size_t>(i)];
        double lambda = 999;
        try {
            lambda = solver.Solve(m, -f.P, f.MX, f.MY, kP, kMx, kMy);
        } catch (const std::exception&) {
            notifier.Message("case Error:" + FormatD(i));
            lambda = 999;
        }
        f.LOAD_FRACTION = lambda;
    }
    solver.LeaveState(m);
    ForceTable table = UPDATE_FORCE_TABLE(m);
    m.CRIT_FORCE = CriticalIndex(m);
    if (progress)
        progress(0);
    return table;
}

} // namespace korsec
