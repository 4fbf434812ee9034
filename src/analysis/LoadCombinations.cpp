#include "analysis/LoadCombinations.h"

#include "model/SectionFile.h"
#include "util/Errors.h"
#include "util/Format.h"

#include "util/TextFile.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <exception>
#include <thread>

namespace korsec {

const char* const FORCE_CSV_HEADER = "No,LoadComb,P,Mx,My,Load_Fraction,Verdict,";

namespace {

bool IsNumber(const std::string& field)
{
    try {
        StrToFloat(field);
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

double FieldNumber(const std::string& field, long long fileLine)
{
    try {
        return StrToFloat(field);
    } catch (const ConversionError& e) {
        throw ConversionError(e.message(), LineOf(fileLine));
    }
}

std::string AtLine(const std::string& message, long long fileLine)
{
    return WithLine(message, LineOf(fileLine));
}

bool IsBlank(const std::string& line)
{
    return Trim(line).empty();
}

// A line whose P, Mx and My are numbers is a combination, also on line 1: a
// header never has numbers in all three, and a file written without one must
// not lose its first load.
bool IsCombination(const std::vector<std::string>& f)
{
    return f.size() >= 5 && IsNumber(f[2]) && IsNumber(f[3]) && IsNumber(f[4]);
}

// The combination lines of a load file, fed in file order. The first line is
// a header unless it is a combination; the header's units and column order
// (HeaderUnits) say how the combinations are read, and Units() gives them
// back. Every combination line has the header's number of
// fields (the first combination's when the header is a title of fewer than
// five), so a number written with thousands separators is refused rather
// than cut. Blank lines at the end are ignored.
class ForceCsvParser {
  public:
    // Reads line n (from 1); a combination is appended to `out`.
    void Feed(const std::string& line, long long n, std::vector<TFORCE>& out)
    {
        if (n == 1)
            return FirstLine(line, out);
        if (IsBlank(line)) {
            if (blankLine_ == 0) {
                blankLine_ = n;
                blank_ = line;
            }
            return;
        }
        // Blank lines followed by more combinations are refused as any short
        // line is: the first of them stops the import.
        if (blankLine_ != 0)
            Parse(blank_, blankLine_);
        out.push_back(Parse(line, n));
    }

    // Whether line 1 was a combination rather than a header.
    bool FirstIsCombination() const { return firstIsCombination_; }
    // How the combinations are read (the defaults with no "said" before line 1).
    const LoadFileUnits& Units() const { return units_; }

  private:
    void FirstLine(const std::string& line, std::vector<TFORCE>& out)
    {
        const std::vector<std::string> f = getstr(line);
        firstIsCombination_ = IsCombination(f);
        if (firstIsCombination_) {
            units_ = NoHeaderUnits();
            out.push_back(Parse(line, 1));
            return;
        }
        units_ = HeaderUnits(f);
        if (f.size() >= 5) {
            fields_ = f.size();
            fieldsOf_ = "the header";
        }
    }

    TFORCE Parse(const std::string& line, long long n)
    {
        const std::vector<std::string> f = getstr(line);
        if (f.size() < 5)
            throw InputError(AtLine("A load combination needs five fields (No, LoadComb, P, Mx, My); this line has " +
                                        FormatD(static_cast<long long>(f.size())) + ".",
                                    n));
        if (fields_ == 0) {
            fields_ = f.size();
            fieldsOf_ = "the first combination";
        } else if (f.size() != fields_) {
            throw InputError(AtLine("This load combination has " + FormatD(static_cast<long long>(f.size())) +
                                        " fields where " + fieldsOf_ + " has " +
                                        FormatD(static_cast<long long>(fields_)) +
                                        ": a name with a comma, or a number with thousands separators?",
                                    n));
        }
        const auto load = [&](size_t l) { return FieldNumber(f[static_cast<size_t>(units_.field[l])], n); };
        TFORCE c;
        c.COMB_NAME = f[1];
        c.P = load(0) * units_.P;
        c.MX = load(1) * units_.MX;
        c.MY = load(2) * units_.MY;
        c.LOAD_FRACTION = 0;
        return c;
    }

    LoadFileUnits units_;
    size_t fields_ = 0;
    const char* fieldsOf_ = "";
    bool firstIsCombination_ = false;
    long long blankLine_ = 0; // the first blank line not yet followed by a combination
    std::string blank_;
};

// The combinations a file of `lines` lines holds, the trailing blank ones not
// counted.
long long CombinationCount(long long lines, long long trailingBlanks, bool firstIsCombination)
{
    const long long count = lines - trailingBlanks - (firstIsCombination ? 0 : 1);
    return std::max(0LL, count);
}

void StoreCount(SectionModel& m, long long count)
{
    if (count > INT_MAX - 1)
        throw InputError("A load file holds at most " + FormatD(INT_MAX - 1) + " combinations.");
    m.NFORCE = static_cast<int>(count);
}

// Reads the combinations of a load file, line by line from NEXT (false at the
// end), into the model. AFTER_LINE(n, read) is called after each line n is
// fed. A refused line keeps the combinations before it, with the count of the
// whole file (the rest of the file is read to count it), as the import of a
// loaded file always has. Returns how the file was read.
LoadFileUnits ReadForceLines(SectionModel& m, const std::function<bool(std::string&)>& next,
                             const std::function<void(long long, std::vector<TFORCE>&)>& afterLine)
{
    ForceCsvParser parser;
    std::vector<TFORCE> read{TFORCE{}};
    std::string line;
    long long n = 0, trailing = 0;
    const auto nextLine = [&] {
        if (!next(line))
            return false;
        ++n;
        if (n > 1)
            trailing = IsBlank(line) ? trailing + 1 : 0;
        return true;
    };
    std::exception_ptr refused;
    try {
        while (nextLine()) {
            parser.Feed(line, n, read);
            if (afterLine)
                afterLine(n, read);
        }
    } catch (const InputError&) {
        refused = std::current_exception();
    } catch (const ConversionError&) {
        refused = std::current_exception();
    }
    if (refused) {
        while (nextLine())
            if (afterLine)
                afterLine(n, read);
        const long long count = CombinationCount(n, trailing, parser.FirstIsCombination());
        StoreCount(m, count);
        read.resize(static_cast<size_t>(count) + 1);
        m.FORCES = std::move(read);
        std::rethrow_exception(refused);
    }
    StoreCount(m, static_cast<long long>(read.size()) - 1);
    m.FORCES = std::move(read);
    return parser.Units();
}

// The combinations of a load file, line by line from NEXT (false at the
// end), handed to ON_BLOCK in blocks of up to blockSize (entries 1 .. of the
// list; entry 0 unused), in file order; AFTER_LINE(n) follows each line n.
// Nothing else is held: a refused line throws at once. Returns how the file
// was read.
LoadFileUnits StreamForceLines(const std::function<bool(std::string&)>& next, size_t blockSize,
                      const std::function<void(std::vector<TFORCE>&)>& onBlock,
                      const std::function<void(long long)>& afterLine)
{
    ForceCsvParser parser;
    std::vector<TFORCE> block{TFORCE{}};
    std::string line;
    long long n = 0;
    while (next(line)) {
        parser.Feed(line, ++n, block);
        if (block.size() > blockSize) {
            onBlock(block);
            block.resize(1);
        }
        if (afterLine)
            afterLine(n);
    }
    if (block.size() > 1)
        onBlock(block);
    return parser.Units();
}

} // namespace

LoadFileUnits LOAD_FORCE_CSV_FILE(SectionModel& m, const std::vector<std::string>& lines)
{
    size_t i = 0;
    return ReadForceLines(m,
                          [&](std::string& line) {
                              if (i == lines.size())
                                  return false;
                              line = lines[i++];
                              return true;
                          },
                          {});
}

LoadFileUnits IMPORT_FORCE_CSV_FILE(SectionModel& m, const std::string& path, const ImportProgressFn& progress)
{
    TextLineReader reader(path);
    LoadFileUnits units = ReadForceLines(
        m, [&](std::string& line) { return reader.Next(line); },
        [&](long long n, std::vector<TFORCE>& read) {
            if (n % 4096 != 0)
                return;
            // The combinations the file will hold, from its size and its lines
            // so far: the list grows once instead of doubling to twice its need.
            if (n == 4096 && reader.BytesRead() > 0) {
                const double estimate = static_cast<double>(reader.Size()) /
                                        static_cast<double>(reader.BytesRead()) * static_cast<double>(n) * 1.05;
                if (estimate < static_cast<double>(INT_MAX))
                    read.reserve(static_cast<size_t>(estimate));
            }
            if (progress)
                progress(n, reader.BytesRead(), reader.Size());
        });
    if (progress)
        progress(reader.LineNumber(), reader.BytesRead(), reader.Size());
    return units;
}

std::string FORCE_CSV_LINE(const TFORCE& f, long long no)
{
    return FormatD(no) + "," + f.COMB_NAME + "," + FormatF(f.P, 3) + "," + FormatF(f.MX, 3) + "," + FormatF(f.MY, 3) +
           "," + LoadFractionText(f) + "," + Verdict(f) + ",";
}

std::string FORCE_CSV_LINE(const SectionModel& m, int i)
{
    return FORCE_CSV_LINE(m.FORCES.at(static_cast<size_t>(i)), i);
}

std::vector<std::string> SAVE_FORCE_CSV_FILE(const SectionModel& m)
{
    std::vector<std::string> lines{FORCE_CSV_HEADER};
    for (int i = 1; i <= m.NFORCE; ++i)
        lines.push_back(FORCE_CSV_LINE(m, i));
    return lines;
}

std::string Verdict(const TFORCE& f)
{
    switch (f.CHECK) {
    case LoadCheck::Solved:
        return f.LOAD_FRACTION >= 1 ? "OK" : "NG";
    case LoadCheck::Failed:
        return "failed";
    case LoadCheck::NoLoad:
        return "no load";
    case LoadCheck::NotChecked:
        break;
    }
    return "";
}

std::string LoadFractionText(const TFORCE& f)
{
    return f.CHECK == LoadCheck::Solved ? FormatF(f.LOAD_FRACTION, 3) : "";
}

void CheckTally::Add(const TFORCE& f)
{
    switch (f.CHECK) {
    case LoadCheck::Solved:
        ++(f.LOAD_FRACTION >= 1 ? ok : ng);
        break;
    case LoadCheck::Failed:
        ++failed;
        break;
    case LoadCheck::NoLoad:
        ++noLoad;
        break;
    case LoadCheck::NotChecked:
        ++notChecked;
        break;
    }
}

std::string CheckSummary(const CheckTally& t, const TFORCE* critical)
{
    const int count = t.Count();
    if (t.notChecked == count)
        return "";
    std::string s = FormatD(count) + (count == 1 ? " combination: " : " combinations: ") + FormatD(t.ok) + " OK, " +
                    FormatD(t.ng) + " NG";
    if (t.failed > 0)
        s += ", " + FormatD(t.failed) + " failed";
    if (t.noLoad > 0)
        s += ", " + FormatD(t.noLoad) + " no load";
    if (t.notChecked > 0)
        s += ", " + FormatD(t.notChecked) + " not checked";
    if (critical)
        s += "; critical " + critical->COMB_NAME +
             (critical->CHECK == LoadCheck::Failed ? ", " + Verdict(*critical)
                                                   : ", \u03bb = " + LoadFractionText(*critical));
    return s;
}

std::string CheckSummary(const SectionModel& m)
{
    CheckTally t;
    for (int i = 1; i <= m.NFORCE; ++i)
        t.Add(m.FORCES.at(static_cast<size_t>(i)));
    return CheckSummary(t, CriticalCombination(m) ? &m.FORCES[static_cast<size_t>(m.CRIT_FORCE)] : nullptr);
}

namespace {

std::string WithMark(double v, bool raised)
{
    return FormatF(v, 3) + (raised ? "*" : "");
}

} // namespace

std::array<std::string, FC_COUNT> ForceTableHeader()
{
    return {"No.", "LoadComb", "P", "Myy", "Mxx", "LoadFraction", "Verdict"};
}

std::array<std::string, FC_COUNT> ForceTableRow(const SectionModel& m, int i,
                                                const std::optional<CheckMinimums>& solvedWith,
                                                std::array<bool, 3>* raised)
{
    const TFORCE& f = m.FORCES.at(static_cast<size_t>(i));
    SolvedLoad s{f.P, f.MX, f.MY, false};
    if (solvedWith && f.CHECK != LoadCheck::NotChecked)
        s = SolvedCombinationLoad(f, *solvedWith);
    const std::array<bool, 3> up{s.P != f.P, s.MX != f.MX, s.MY != f.MY};
    if (raised)
        *raised = up;
    return {FormatD(i),           f.COMB_NAME,         WithMark(s.P, up[0]), WithMark(s.MX, up[1]),
            WithMark(s.MY, up[2]), LoadFractionText(f), Verdict(f)};
}

ForceTable UPDATE_FORCE_TABLE(const SectionModel& m, const std::optional<CheckMinimums>& solvedWith)
{
    ForceTable t;
    t.countText = FormatD(m.NFORCE);
    t.rows.push_back(ForceTableHeader());
    t.rows.reserve(static_cast<size_t>(m.NFORCE) + 1);
    for (int i = 1; i <= m.NFORCE; ++i) {
        std::array<bool, 3> raised{};
        t.rows.push_back(ForceTableRow(m, i, solvedWith, &raised));
        t.raised.push_back(raised);
    }
    t.summary = CheckSummary(m);
    return t;
}

std::optional<ForceTable> SHOW_FORCE_DATA(const SectionModel& m, const std::optional<CheckMinimums>& solvedWith)
{
    if (m.NFORCE <= 0)
        return std::nullopt;
    return UPDATE_FORCE_TABLE(m, solvedWith);
}

bool EditableForceColumn(int column)
{
    return column >= FC_NAME && column <= FC_MY;
}

namespace {

// The combination's result belongs to a load it no longer has.
void ClearResult(SectionModel& m, TFORCE& f)
{
    f.LOAD_FRACTION = 0;
    f.CHECK = LoadCheck::NotChecked;
    f.LIMIT.clear();
    m.CRIT_FORCE = 0;
}

// The combination list holds one entry per combination after the unused 0th.
void FitForces(SectionModel& m)
{
    m.FORCES.resize(static_cast<size_t>(std::max(m.NFORCE, 0)) + 1);
}

} // namespace

CellEdit SetForceCell(SectionModel& m, int i, int column, const std::string& text)
{
    if (i < 1 || i > m.NFORCE || !EditableForceColumn(column))
        return {};
    FitForces(m);
    TFORCE& f = m.FORCES[static_cast<size_t>(i)];
    if (column == FC_NAME) {
        const bool changed = f.COMB_NAME != text;
        f.COMB_NAME = text;
        return {"", changed};
    }
    double v = 0;
    try {
        v = StrToFloat(text);
    } catch (const ConversionError& e) {
        return {e.message(), false};
    }
    double& target = column == FC_P ? f.P : column == FC_MX ? f.MX : f.MY;
    if (target == v)
        return {};
    target = v;
    ClearResult(m, f);
    return {"", true};
}

std::string CellFaultText(int i, int column, const std::string& fault)
{
    const auto header = ForceTableHeader();
    return "Combination " + FormatD(i) + ", " + (column >= 0 && column < FC_COUNT ? header[static_cast<size_t>(column)] : "") +
           ": " + fault;
}

void InsertCombination(SectionModel& m, int at)
{
    FitForces(m);
    at = std::clamp(at, 1, m.NFORCE + 1);
    TFORCE f;
    f.COMB_NAME = "COMB_" + FormatD(m.NFORCE + 1);
    m.FORCES.insert(m.FORCES.begin() + at, f);
    ++m.NFORCE;
    m.CRIT_FORCE = 0;
}

void DeleteCombinations(SectionModel& m, std::vector<int> numbers)
{
    FitForces(m);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (auto n = numbers.rbegin(); n != numbers.rend(); ++n)
        if (*n >= 1 && *n <= m.NFORCE) {
            m.FORCES.erase(m.FORCES.begin() + *n);
            --m.NFORCE;
            m.CRIT_FORCE = 0;
        }
}

std::vector<std::vector<std::string>> SplitPastedCells(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> cells;
        size_t c = 0;
        for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', c)) {
            cells.push_back(line.substr(c, tab - c));
            c = tab + 1;
        }
        cells.push_back(line.substr(c));
        rows.push_back(std::move(cells));
        start = end + 1;
    }
    return rows;
}

std::vector<CellFault> PasteForceCells(SectionModel& m, int at, int column,
                                       const std::vector<std::vector<std::string>>& cells)
{
    std::vector<CellFault> faults;
    at = std::max(at, 1);
    for (size_t r = 0; r < cells.size(); ++r) {
        const int i = at + static_cast<int>(r);
        while (m.NFORCE < i)
            InsertCombination(m, m.NFORCE + 1);
        for (size_t c = 0; c < cells[r].size(); ++c) {
            const int col = column + static_cast<int>(c);
            if (!EditableForceColumn(col))
                continue;
            const CellEdit e = SetForceCell(m, i, col, Trim(cells[r][c]));
            if (!e.fault.empty())
                faults.push_back({i, col, e.fault});
        }
    }
    return faults;
}

std::optional<CriticalCombTexts> CriticalCombination(const SectionModel& m)
{
    const int c = m.CRIT_FORCE;
    if (c <= 0 || m.NFORCE <= 0 || c > m.NFORCE || static_cast<size_t>(c) >= m.FORCES.size())
        return std::nullopt;
    const TFORCE& f = m.FORCES[static_cast<size_t>(c)];
    const std::string fraction = f.CHECK == LoadCheck::Failed ? Verdict(f) : LoadFractionText(f);
    return CriticalCombTexts{FormatD(c), f.COMB_NAME, fraction, FormatF(f.P, 3), FormatF(f.MX, 3), FormatF(f.MY, 3)};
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
    // A minimum no load reaches is said in powers of ten, not in 300 digits.
    if (std::abs(v) >= 1e12)
        return FormatE(v, 3);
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
    return "P_min " + Short(k.P) + " kN, Min Mxx " + Short(k.MY) + " kNm, Min Myy " + Short(k.MX) + " kNm";
}

std::string RaisedLoadsNote(long long raised, long long count, const CheckMinimums& k)
{
    if (raised == 0)
        return "";
    return FormatD(raised) + " of " + FormatD(count) + " load combinations were raised to the minimums (" +
           MinimumsText(k) + ") before solving; their load fractions are those of the raised loads.";
}

std::string RaisedLoadsNote(const SectionModel& m, const CheckMinimums& k)
{
    return RaisedLoadsNote(RaisedCombinations(m, k), m.NFORCE, k);
}

std::string CheckLoadFile(SectionModel& m, const std::string& path, const MemberCheckForm& form, Notifier& notifier,
                          const ImportProgressFn& reading, const ProgressFn& checking, int workers,
                          LoadFileUnits* units)
{
    const LoadFileUnits read = IMPORT_FORCE_CSV_FILE(m, path, reading);
    if (units)
        *units = read;
    SectionSolver solver(notifier);
    CheckMember(m, solver, form, notifier, checking, workers);
    return RaisedLoadsNote(m, ReadMinimums(form));
}

namespace {

// Whether f takes the critical place from the critical so far (nullptr:
// none yet), by the window's rule: the smallest load fraction, the last of
// equal ones, a failed solve below every load fraction, a no load never.
bool TakesCritical(const TFORCE& f, const TFORCE* current)
{
    if (f.CHECK == LoadCheck::NoLoad)
        return false;
    if (!current)
        return true;
    const bool failed = f.CHECK == LoadCheck::Failed;
    if (failed != (current->CHECK == LoadCheck::Failed))
        return failed;
    return failed || current->LOAD_FRACTION >= f.LOAD_FRACTION;
}

const char* const NO_COMBINATION = "There is no load combination to check: import a CSV file first.";

} // namespace

int CriticalIndex(const SectionModel& m)
{
    int index = 0;
    for (int i = 1; i <= m.NFORCE; ++i)
        if (TakesCritical(m.FORCES.at(static_cast<size_t>(i)),
                          index == 0 ? nullptr : &m.FORCES[static_cast<size_t>(index)]))
            index = i;
    return index;
}

std::string FailedSolveText(long long no, const std::string& name, const std::string& what)
{
    // The solver's sentence goes on this one: "The solver ..." becomes "the
    // solver ...", an acronym ("NaN") stays.
    std::string reason = what;
    const auto isLower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
    const auto wordEnd = std::find_if(reason.begin(), reason.end(),
                                      [](char c) { return !std::isalpha(static_cast<unsigned char>(c)); });
    if (wordEnd - reason.begin() > 1 && std::isupper(static_cast<unsigned char>(reason[0])) &&
        std::all_of(reason.begin() + 1, wordEnd, isLower))
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return "Combination " + FormatD(no) + " (" + name + ") was not solved: " + reason;
}

namespace {

// The results of combinations from .. to of a model, entry At(i) for
// combination i; the combination numbered offset + i in what is said.
struct CheckOutcome {
    CheckOutcome(int first, int last, long long numberOffset)
        : from(first), offset(numberOffset), lambda(Size(first, last), 0.0),
          check(Size(first, last), LoadCheck::NotChecked), messages(Size(first, last)), reason(Size(first, last)),
          limit(Size(first, last))
    {
    }
    static size_t Size(int from, int to) { return static_cast<size_t>(to - from + 1); }
    size_t At(int i) const { return static_cast<size_t>(i - from); }

    int from;
    long long offset;
    std::vector<double> lambda;
    std::vector<LoadCheck> check;
    std::vector<std::vector<std::string>> messages;
    std::vector<std::string> reason; // FailedSolveText of a failed one
    std::vector<std::string> limit;  // LimitNote of a solved one
};

// The messages of one combination's solve, kept until they can be shown in
// combination order.
class CombinationNotifier : public Notifier {
  public:
    explicit CombinationNotifier(std::vector<std::vector<std::string>>& log) : log_(log) {}
    void Message(const std::string& text) override { log_[current].push_back(text); }
    bool Ask(const std::string&) override { return true; }
    size_t current = 0;

  private:
    std::vector<std::vector<std::string>>& log_;
};

// A load with no component left after the minimums has no load fraction:
// there is nothing to scale.
bool IsNoLoad(const TFORCE& f, const CheckMinimums& k)
{
    const SolvedLoad s = SolvedCombinationLoad(f, k);
    return s.P == 0 && s.MX == 0 && s.MY == 0;
}

// Solves combination i into the outcome; false for a no load, which is not
// solved. A failed solve keeps no number, only why it failed.
bool SolveOne(const SectionModel& m, SectionSolver& s, const CheckMinimums& k, int i, CheckOutcome& out)
{
    const TFORCE& f = m.FORCES[static_cast<size_t>(i)];
    const size_t u = out.At(i);
    if (IsNoLoad(f, k)) {
        out.check[u] = LoadCheck::NoLoad;
        return false;
    }
    try {
        out.lambda[u] = s.Solve(m, -f.P, f.MX, f.MY, k.P, k.MX, k.MY);
        out.check[u] = LoadCheck::Solved;
        out.limit[u] = LimitNote(s.governingLimit());
    } catch (const std::exception& e) {
        out.check[u] = LoadCheck::Failed;
        out.reason[u] = FailedSolveText(out.offset + i, f.COMB_NAME, e.what());
    }
    return true;
}

// How many combinations of the range are done so far.
using RangeProgressFn = std::function<void(int done)>;

// Solves the combinations handed out by `next` up to `to`, a few at a time in
// increasing order, with its own solver; touches nothing shared but the
// outcome's entries of the combinations it took. lastSolved is the highest
// combination it solved (a no load is not solved). Each solve starts afresh, so a combination comes
// out the same whichever worker takes it, and a worker that gets less of the
// processor simply takes fewer.
void SolveShare(const SectionModel& m, SectionSolver& s, CombinationNotifier& log, CheckMinimums k, int to,
                std::atomic<long long>& next, CheckOutcome& out, std::atomic<int>& done, int& lastSolved)
{
    constexpr int kChunk = 8;
    SolverBatch batch(s, m);
    for (long long taken = next.fetch_add(kChunk); taken <= to; taken = next.fetch_add(kChunk)) {
        const int first = static_cast<int>(taken);
        const int last = static_cast<int>(std::min<long long>(taken + kChunk - 1, to));
        for (int i = first; i <= last; ++i) {
            log.current = out.At(i);
            if (SolveOne(m, s, k, i, out))
                lastSolved = i;
        }
        done += last - first + 1;
    }
}

int Percent(long long i, long long count)
{
    return RoundHalfEvenInt(static_cast<double>(i) / static_cast<double>(count) * 100);
}

// The workers on combinations from .. to; the calling thread reports
// progress while they run. The solver ends with the state and statistics the
// sequential solves would leave.
void SolveInParallel(const SectionModel& m, SectionSolver& solver, CheckMinimums k, int workers, int from, int to,
                     CheckOutcome& out, const RangeProgressFn& progress)
{
    std::vector<SectionSolver> solvers(static_cast<size_t>(workers), solver);
    std::vector<CombinationNotifier> logs(static_cast<size_t>(workers), CombinationNotifier(out.messages));
    std::vector<std::exception_ptr> errors(static_cast<size_t>(workers));
    std::vector<int> lastSolved(static_cast<size_t>(workers), 0);
    std::atomic<long long> next{from};
    std::atomic<int> done{0}, finished{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        const size_t u = static_cast<size_t>(w);
        solvers[u].SetNotifier(logs[u]);
        solvers[u].stats = SolveStats{};
        threads.emplace_back([&, u] {
            try {
                SolveShare(m, solvers[u], logs[u], k, to, next, out, done, lastSolved[u]);
            } catch (...) {
                errors[u] = std::current_exception();
            }
            ++finished;
        });
    }
    int reported = 0;
    while (progress && finished.load() < workers) {
        const int now = done.load();
        if (now > reported)
            progress(reported = now);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (std::thread& t : threads)
        t.join();
    // The last combinations may end between two looks: the count reaches 100 % all the same.
    if (progress && done.load() > reported)
        progress(done.load());
    for (const std::exception_ptr& e : errors)
        if (e)
            std::rethrow_exception(e);
    // The worker that solved the last combination solved holds the state the sequential solves end with.
    const size_t last = static_cast<size_t>(std::max_element(lastSolved.begin(), lastSolved.end()) - lastSolved.begin());
    if (lastSolved[last] > 0)
        solver.TakeLastSolve(solvers[last]);
    for (const SectionSolver& s : solvers)
        solver.stats.Merge(s.stats);
}

void SolveInOrder(const SectionModel& m, SectionSolver& solver, CheckMinimums k, int from, int to, CheckOutcome& out,
                  Notifier& notifier, const RangeProgressFn& progress)
{
    SolverBatch batch(solver, m);
    for (int i = from; i <= to; ++i) {
        if (progress)
            progress(i - from + 1);
        SolveOne(m, solver, k, i, out);
        if (out.check[out.At(i)] == LoadCheck::Failed)
            notifier.Message(out.reason[out.At(i)]);
    }
}

// Checks combinations from .. to of the model (numbered offset + i) and
// stores their results; the messages reach the notifier in combination
// order, each failed solve's reason after what its solve said. Returns the
// reasons, entry i - from for combination i.
std::vector<std::string> CheckRange(SectionModel& m, SectionSolver& solver, const CheckMinimums& k, int from, int to,
                                    long long offset, int workers, Notifier& notifier, const RangeProgressFn& progress)
{
    CheckOutcome out(from, to, offset);
    workers = std::clamp(workers, 1, std::max(1, to - from + 1));
    if (workers > 1)
        SolveInParallel(m, solver, k, workers, from, to, out, progress);
    else
        SolveInOrder(m, solver, k, from, to, out, notifier, progress); // messages go out as they arise
    for (int i = from; i <= to; ++i) {
        const size_t u = out.At(i);
        if (workers > 1) {
            for (const std::string& text : out.messages[u])
                notifier.Message(text);
            if (out.check[u] == LoadCheck::Failed)
                notifier.Message(out.reason[u]);
        }
        TFORCE& f = m.FORCES[static_cast<size_t>(i)];
        f.LOAD_FRACTION = out.lambda[u];
        f.CHECK = out.check[u];
        f.LIMIT = std::move(out.limit[u]);
    }
    return std::move(out.reason);
}

// The combinations a check solves at a time: what is held besides the
// combinations themselves stays small whatever their count.
constexpr int kCheckBlock = 65536;

} // namespace

ForceTable CheckMember(SectionModel& m, SectionSolver& solver, const MemberCheckForm& form, Notifier& notifier,
                       const ProgressFn& progress, int workers)
{
    if (m.NFORCE <= 0 || static_cast<size_t>(m.NFORCE) >= m.FORCES.size())
        throw InputError(NO_COMBINATION);
    SetSectionKind(m);
    const CheckMinimums k = ReadMinimums(form);
    const int count = m.NFORCE;
    for (int from = 1; from <= count;) {
        const int to = static_cast<int>(std::min<long long>(count, static_cast<long long>(from) + kCheckBlock - 1));
        CheckRange(m, solver, k, from, to, 0, workers, notifier, [&](int done) {
            if (progress)
                progress(Percent(from - 1 + done, count));
        });
        if (to == count)
            break;
        from = to + 1;
    }
    solver.LeaveState(m);
    m.CRIT_FORCE = CriticalIndex(m);
    ForceTable table = UPDATE_FORCE_TABLE(m, k);
    if (progress)
        progress(0);
    return table;
}

std::string StreamedCheck::Summary() const
{
    return CheckSummary(tally, critical > 0 ? &criticalForce : nullptr);
}

StreamedCheck CheckLoadFileInBlocks(SectionModel& m, const std::string& path, const MemberCheckForm& form,
                                    Notifier& notifier, const std::function<void(const CheckedBlock&)>& onBlock,
                                    const ImportProgressFn& reading, const ProgressFn& checking, int workers,
                                    int blockSize)
{
    const size_t block = static_cast<size_t>(std::max(1, blockSize));
    long long count = 0;
    LoadFileUnits units;
    {
        // The whole file is read first: a refused line stops the check before any result is out.
        TextLineReader reader(path);
        units = StreamForceLines(
            [&](std::string& line) { return reader.Next(line); }, block,
            [&](std::vector<TFORCE>& b) { count += static_cast<long long>(b.size()) - 1; },
            [&](long long n) {
                if (reading && n % 4096 == 0)
                    reading(n, reader.BytesRead(), reader.Size());
            });
        if (reading)
            reading(reader.LineNumber(), reader.BytesRead(), reader.Size());
    }
    if (count == 0)
        throw InputError(NO_COMBINATION);
    if (count > INT_MAX - 1)
        throw InputError("A load file holds at most " + FormatD(INT_MAX - 1) + " combinations.");
    const CheckMinimums k = ReadMinimums(form);
    SetSectionKind(m);
    SectionSolver solver(notifier);
    StreamedCheck r;
    r.units = units;
    long long before = 0;
    TextLineReader reader(path);
    StreamForceLines([&](std::string& line) { return reader.Next(line); }, block,
                     [&](std::vector<TFORCE>& b) {
                         // The block stands in the model while it is solved and shown.
                         struct Swap {
                             SectionModel& m;
                             std::vector<TFORCE>& b;
                             int kept;
                             ~Swap()
                             {
                                 m.FORCES.swap(b);
                                 m.NFORCE = kept;
                             }
                         } back{m, b, m.NFORCE};
                         m.FORCES.swap(b);
                         m.NFORCE = static_cast<int>(m.FORCES.size()) - 1;
                         const std::vector<std::string> reasons =
                             CheckRange(m, solver, k, 1, m.NFORCE, before, workers, notifier, [&](int done) {
                                 if (checking)
                                     checking(Percent(before + done, count));
                             });
                         for (int i = 1; i <= m.NFORCE; ++i) {
                             const TFORCE& f = m.FORCES[static_cast<size_t>(i)];
                             r.tally.Add(f);
                             r.raised += SolvedCombinationLoad(f, k).raised ? 1 : 0;
                             if (TakesCritical(f, r.critical > 0 ? &r.criticalForce : nullptr)) {
                                 r.critical = before + i;
                                 r.criticalForce = f;
                             }
                         }
                         onBlock(CheckedBlock{m, before + 1, reasons});
                         before += m.NFORCE;
                     },
                     {});
    solver.LeaveState(m);
    if (checking)
        checking(0);
    return r;
}

} // namespace korsec
