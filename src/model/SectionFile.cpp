#include "model/SectionFile.h"

#include "model/Geometry.h"
#include "model/LawChoice.h"
#include "model/Materials.h"
#include "util/Errors.h"
#include "util/Format.h"
#include "util/TextFile.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

namespace korsec {

const char* const SECTION_FILE_FILTER = "SectionModel|*.sec";
const char* const CLEAR_SECTION_QUESTION = "Are You Sure to clear the Section??";
const char* const PROJECT_BLOCK_START = "PROJECT START";
const char* const PROJECT_BLOCK_END = "PROJECT END";
const char* const LAW_BLOCK_START = "LAW START";
const char* const LAW_BLOCK_END = "LAW END";
const char* const CORE_BLOCK_START = "CORE START";
const char* const CORE_BLOCK_END = "CORE END";
const char* const DEFAULT_LAW_KEY = "DEFAULT";

namespace {
constexpr const char* UTF8_BOM = "\xEF\xBB\xBF";
}

std::vector<std::string> getstr(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (fields.size() < LINE_FIELDS_CAPACITY) {
        const size_t comma = line.find(',', start);
        if (comma == std::string::npos) {
            fields.push_back(Trim(line.substr(start)));
            break;
        }
        fields.push_back(Trim(line.substr(start, comma - start)));
        start = comma + 1;
    }
    return fields;
}

void GET_PARA(int& RS, int& RE, const std::vector<std::string>& DATA, const std::string& RSTR,
              const std::string& ESTR)
{
    RS = RE = 0;
    for (size_t i = 0; i < DATA.size(); ++i) {
        if (DATA[i] == RSTR)
            RS = static_cast<int>(i);
        if (DATA[i] == ESTR)
            RE = static_cast<int>(i);
    }
}

// ---------------------------------------------------------------- writing

namespace {

void AppendPoints(std::vector<std::string>& D, const std::vector<TPOS>& pts, int n)
{
    D.push_back("NPOINT," + FormatD(n));
    for (int i = 0; i <= n; ++i) {
        const TPOS p = i < static_cast<int>(pts.size()) ? pts[static_cast<size_t>(i)] : TPOS{};
        D.push_back("PT," + FormatD(i) + "," + FormatF(p.X, 5) + "," + FormatF(p.Y, 5));
    }
}

template <class T>
const T& At(const std::vector<T>& v, int i)
{
    static const T none{};
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : none;
}

// The project block's records in the order they are written.
struct ProjectRecord {
    const char* key;
    std::string TPROJECT::*text;
};
const ProjectRecord PROJECT_RECORDS[] = {{"PROJECT", &TPROJECT::PROJECT},   {"JOBNO", &TPROJECT::JOB_NO},
                                         {"MEMBER", &TPROJECT::MEMBER},     {"ENGINEER", &TPROJECT::ENGINEER},
                                         {"CHECKER", &TPROJECT::CHECKER}, {"DATE", &TPROJECT::DATE}};

void AppendProject(std::vector<std::string>& D, const TPROJECT& info)
{
    if (info == TPROJECT{})
        return; // a section without project information saves as it always did
    D.push_back(PROJECT_BLOCK_START);
    for (const ProjectRecord& r : PROJECT_RECORDS)
        D.push_back(std::string(r.key) + "," + EscapeProjectText(info.*r.text));
    D.push_back(PROJECT_BLOCK_END);
}

// The law records: the kind, the count of its values, the values and, for
// concrete, the tension branch.
std::string LawFields(const LawSpec& law, bool concrete)
{
    std::string text = std::string(law.kind.empty() ? DEFAULT_LAW_KEY : law.kind) + "," +
                       FormatD(static_cast<long long>(law.values.size()));
    for (double v : law.values)
        text += "," + FormatExact(v);
    if (concrete && !law.tension.empty())
        text += ",TENSION," + law.tension + "," + FormatExact(law.fct);
    return text;
}

void AppendGradeLaws(std::vector<std::string>& D, const std::vector<TMAT>& grades, int n, bool concrete)
{
    const std::string key = concrete ? "CONCLAW" : "STEELLAW", family = concrete ? "C" : "S";
    for (int i = 1; i <= n; ++i) {
        const LawSpec& law = At(grades, i).LAW;
        if (law.IsDefault())
            continue;
        D.push_back(key + "," + FormatD(i) + "," + LawFields(law, concrete));
        for (const LawPoint& p : law.points)
            D.push_back(std::string("LAWPT,") + family + "," + FormatD(i) + "," + FormatExact(p.strain) + "," +
                        FormatExact(p.stress));
    }
}

bool HasLaw(const std::vector<TMAT>& grades, int n)
{
    for (int i = 1; i <= n; ++i)
        if (!At(grades, i).LAW.IsDefault())
            return true;
    return false;
}

// Written only when a grade has a law of its own, so a section on the
// default laws saves exactly as before.
void AppendLaws(std::vector<std::string>& D, const SectionModel& m)
{
    if (!HasLaw(m.CONC_MATS, m.NCONCMAT) && !HasLaw(m.STEEL_MATS, m.NSTEELMAT))
        return;
    D.push_back(LAW_BLOCK_START);
    AppendGradeLaws(D, m.CONC_MATS, m.NCONCMAT, true);
    AppendGradeLaws(D, m.STEEL_MATS, m.NSTEELMAT, false);
    D.push_back(LAW_BLOCK_END);
}

void AppendCore(std::vector<std::string>& D, const SectionModel& m)
{
    if (m.NCORE_POINT <= 0)
        return;
    D.push_back(CORE_BLOCK_START);
    AppendPoints(D, m.CORE_POLY, m.NCORE_POINT);
    if (!m.CORE_LAW.IsDefault()) {
        D.push_back("CORELAW," + LawFields(m.CORE_LAW, true));
        for (const LawPoint& p : m.CORE_LAW.points)
            D.push_back("CORELAWPT," + FormatExact(p.strain) + "," + FormatExact(p.stress));
    }
    D.push_back(CORE_BLOCK_END);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string EscapeProjectText(const std::string& text)
{
    static const char* const HEX = "0123456789ABCDEF";
    // Blanks at either end would be trimmed by the reader's field split.
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool edgeBlank = c == ' ' && (first == std::string::npos || i < first || i > last);
        if (c < 0x20 || c >= 0x7F || c == ',' || c == '%' || edgeBlank) {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool UnescapeProjectText(const std::string& field, std::string& text)
{
    text.clear();
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            text += field[i];
            continue;
        }
        const int hi = i + 2 < field.size() ? HexDigit(field[i + 1]) : -1;
        const int lo = hi >= 0 ? HexDigit(field[i + 2]) : -1;
        if (lo < 0)
            return false;
        text += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

void SAVE_KOR_SEC_DATA(const SectionModel& m, std::vector<std::string>& D)
{
    D.clear();
    if (m.NCONC_POINT != 0) {
        D.push_back("POLY START");
        AppendPoints(D, m.CONC_POLY, m.NCONC_POINT);
        D.push_back("POLY END");
    }
    AppendCore(D, m);
    for (int k = 1; k <= m.NSTEELPOLY; ++k) {
        const TPOLYSHAPE& s = At(m.STEEL_POLYS, k);
        D.push_back("STEELPOLY START");
        AppendPoints(D, s.PT, s.NPOINT);
        D.push_back("STEELPOLY END");
    }
    if (m.NREBAR_POINT > 0) {
        D.push_back("REBARPOLY START");
        AppendPoints(D, m.REBAR_POLY, m.NREBAR_POINT);
        D.push_back("REBARPOLY END");
    }
    D.push_back("REBAR START");
    D.push_back("NBAR," + FormatD(m.NBAR));
    for (int i = 1; i <= m.NBAR; ++i) {
        const TBAR& b = At(m.BARS, i);
        D.push_back("BAR," + FormatD(i) + "," + FormatF(b.X, 5) + "," + FormatF(b.Y, 5) + "," + FormatF(b.DB, 5));
    }
    D.push_back("REBAR END");
    D.push_back("CONC MAT START");
    D.push_back("NCONCMAT," + FormatD(m.NCONCMAT));
    for (int i = 1; i <= m.NCONCMAT; ++i) {
        const TMAT& c = At(m.CONC_MATS, i);
        D.push_back("CONCMAT," + FormatD(i) + "," + c.NAME + "," + FormatF(c.EC, 5) + "," + FormatF(c.FC, 5) + "," +
                    FormatF(c.EPS_0, 5) + "," + FormatF(c.EPS_CU, 5));
    }
    D.push_back("CONC MAT END");
    D.push_back("STEEL MAT START");
    D.push_back("NSTEELMAT," + FormatD(m.NSTEELMAT));
    for (int i = 1; i <= m.NSTEELMAT; ++i) {
        const TMAT& s = At(m.STEEL_MATS, i);
        D.push_back("STEELMAT," + FormatD(i) + "," + s.NAME + "," + FormatF(s.ES, 5) + "," + FormatF(s.FY, 5));
    }
    D.push_back("STEEL MAT END");
    AppendLaws(D, m);
    if (m.NFORCE > 0) {
        D.push_back("CHECKLOADING START");
        D.push_back("NFORCE," + FormatD(m.NFORCE));
        for (int i = 1; i <= m.NFORCE; ++i) {
            const TFORCE& f = At(m.FORCES, i);
            D.push_back("FORCE," + FormatD(i) + "," + FormatF(f.P, 5) + "," + FormatF(f.MX, 5) + "," +
                        FormatF(f.MY, 5) + "," + f.COMB_NAME + ",");
        }
        D.push_back("CHECKLOADING END");
    }
    AppendProject(D, m.PROJECT_INFO);
}

// ---------------------------------------------------------------- reading

namespace {

// One split line and where it came from, with conversions that name the line.
class Record {
public:
    Record(const std::string& line, int index) : fields_(getstr(line)), line_(index + 1) {}

    const std::string& Key() const { return fields_[0]; }
    // Field j counted from 1; a field the line does not have reads as empty.
    std::string Text(size_t j) const { return j >= 1 && j <= fields_.size() ? fields_[j - 1] : std::string(); }
    double Float(size_t j) const { return Convert([&] { return StrToFloat(Text(j)); }); }
    int Int(size_t j) const { return Convert([&] { return StrToInt(Text(j)); }); }
    int LineNumber() const { return line_; }
    size_t FieldCount() const { return fields_.size(); }
    [[noreturn]] void Refuse(const std::string& why) const { throw FileError(WithLine(why, line_)); }

private:
    template <class F>
    auto Convert(F f) const -> decltype(f())
    {
        try {
            return f();
        } catch (const ConversionError& e) {
            throw ConversionError(e.message(), line_);
        }
    }
    std::vector<std::string> fields_;
    int line_;
};

// Reads the lines rs..re of one section: a count line, then records whose
// index must lie in the range the count declares.
struct SectionSpec {
    const char* countKey;
    const char* recordKey;
    int firstIndex; // 0 for point lists, 1 for collections
    int extraSlot; // point lists hold N + 1 points, indices 0..N
    std::function<void(int)> setCount;
    std::function<void(const Record&, int)> store;
};

// The first index of 'first'..'last' that no record gave, or 'last' + 1.
int FirstMissing(const std::vector<char>& given, int first, int last)
{
    for (int i = first; i <= last; ++i)
        if (!given[static_cast<size_t>(i)])
            return i;
    return last + 1;
}

void ReadSection(const std::vector<std::string>& D, int rs, int re, const SectionSpec& spec)
{
    const int lines = re - rs + 1;
    bool haveCount = false, haveRecords = false;
    int count = 0;
    std::vector<char> given;
    for (int i = rs; i <= re && i < static_cast<int>(D.size()); ++i) {
        const Record r(D[static_cast<size_t>(i)], i);
        if (r.Key() == spec.countKey) {
            if (haveRecords)
                r.Refuse(std::string("The count line ") + spec.countKey + " comes after its records");
            count = r.Int(2);
            if (count < 0 || count > lines)
                r.Refuse(std::string(spec.countKey) + " " + FormatD(count) + " does not fit the " +
                         FormatD(lines) + " lines of its section");
            spec.setCount(count);
            given.assign(static_cast<size_t>(count + spec.firstIndex + spec.extraSlot), 0);
            haveCount = true;
        } else if (r.Key() == spec.recordKey) {
            if (!haveCount)
                r.Refuse(std::string("The record ") + spec.recordKey + " comes before its count line " +
                         spec.countKey);
            const int index = r.Int(2);
            const int last = count - 1 + spec.firstIndex + spec.extraSlot;
            if (index < spec.firstIndex || index > last)
                r.Refuse(std::string(spec.recordKey) + " index " + FormatD(index) + " lies outside " +
                         FormatD(spec.firstIndex) + ".." + FormatD(last) + " declared by " + spec.countKey);
            haveRecords = true;
            given[static_cast<size_t>(index)] = 1;
            spec.store(r, index);
        }
    }
    // Every record the count declares must be there (a point list's spare
    // slot may be left out: it holds no vertex). A cut or edited file that
    // lost records would otherwise read them as zeros.
    const int required = count - 1 + spec.firstIndex;
    const int missing = FirstMissing(given, spec.firstIndex, required);
    if (haveCount && missing <= required) {
        const std::string rec = spec.recordKey;
        throw FileError(WithLine(std::string(spec.countKey) + " declares " + rec + " " + FormatD(spec.firstIndex) +
                                     ".." + FormatD(required) + " but " + rec + " " + FormatD(missing) +
                                     " is missing before " + D[static_cast<size_t>(re)],
                                 re + 1));
    }
}

// Field j of a record that the rule `accepted` of SectionLimits.h must accept,
// refused as "<record> <index>: the <what> <text as given> <rule>".
double RuledField(const Record& r, size_t j, const char* what, bool (*accepted)(double), const char* rule)
{
    const double v = r.Float(j);
    if (!accepted(v))
        r.Refuse(r.Key() + " " + r.Text(2) + ": the " + what + " " + r.Text(j) + " " + rule);
    return v;
}

double PositiveField(const Record& r, size_t j, const char* what)
{
    return RuledField(r, j, what, PositiveAccepted, POSITIVE_RULE);
}

double CoordinateField(const Record& r, size_t j, const char* what)
{
    return RuledField(r, j, what, CoordinateAccepted, COORDINATE_RULE);
}

SectionSpec PointSpec(std::vector<TPOS>& pts, int& n)
{
    return {"NPOINT", "PT", 0, 1,
            [&](int c) {
                n = c;
                SetLength(pts, c);
            },
            [&](const Record& r, int i) {
                TPOS& p = pts[static_cast<size_t>(i)];
                p.X = CoordinateField(r, 3, "coordinate X");
                p.Y = CoordinateField(r, 4, "coordinate Y");
            }};
}

// A section found by its last start and end markers. Sections whose markers
// are both missing are skipped (rather than looking at line 0).
bool FindSection(const std::vector<std::string>& D, const char* start, const char* end, int& rs, int& re)
{
    GET_PARA(rs, re, D, start, end);
    const bool found = !D.empty() && (rs != 0 || re != 0 || D[0] == start);
    return found && re >= rs;
}

struct BlockMarkers {
    const char* start;
    const char* end;
};

const BlockMarkers BLOCKS[] = {{"POLY START", "POLY END"},
                               {"STEELPOLY START", "STEELPOLY END"},
                               {"REBARPOLY START", "REBARPOLY END"},
                               {"REBAR START", "REBAR END"},
                               {"CONC MAT START", "CONC MAT END"},
                               {"STEEL MAT START", "STEEL MAT END"},
                               {"CHECKLOADING START", "CHECKLOADING END"},
                               {LAW_BLOCK_START, LAW_BLOCK_END},
                               {CORE_BLOCK_START, CORE_BLOCK_END}};

[[noreturn]] void RefuseOpenBlock(const BlockMarkers& b, size_t startLine)
{
    throw FileError(WithLine(std::string(b.start) + " is not closed by " + b.end + ": the file ends inside its block",
                             static_cast<int>(startLine) + 1));
}

// Each steel outline's start is followed by its end before the next outline
// starts; otherwise both outlines would read the same lines.
void CheckSteelOutlines(const std::vector<std::string>& D, const BlockMarkers& b)
{
    size_t nextEnd = 0;
    for (size_t i = 0; i < D.size(); ++i) {
        if (D[i] != b.start)
            continue;
        nextEnd = std::max(nextEnd, i);
        while (nextEnd < D.size() && D[nextEnd] != b.end)
            ++nextEnd;
        if (nextEnd == D.size())
            RefuseOpenBlock(b, i);
        const auto next = std::find(D.begin() + static_cast<std::ptrdiff_t>(i) + 1, D.end(), b.start);
        if (next != D.end() && next - D.begin() < static_cast<std::ptrdiff_t>(nextEnd))
            throw FileError(
                WithLine("STEELPOLY START has no STEELPOLY END before the next outline", static_cast<int>(i) + 1));
    }
}

// What the writer never leaves, checked before the model is touched: a file
// without any section (an empty file, a picture, a drawing), and a section
// that is opened but never closed (a file cut short).
void CheckStructure(const std::vector<std::string>& D)
{
    bool anyMarker = false;
    for (const BlockMarkers& b : BLOCKS) {
        if (std::string(b.start) == "STEELPOLY START") {
            CheckSteelOutlines(D, b);
            anyMarker = anyMarker || std::find(D.begin(), D.end(), b.start) != D.end();
            continue;
        }
        // The last start and the last end are the section's, as it is read.
        size_t start = D.size(), end = D.size();
        for (size_t i = 0; i < D.size(); ++i) {
            if (D[i] == b.start)
                start = i;
            else if (D[i] == b.end)
                end = i;
        }
        anyMarker = anyMarker || start < D.size() || end < D.size();
        if (start < D.size() && (end == D.size() || end < start))
            RefuseOpenBlock(b, start);
    }
    // The project block is no section of the drawing: a file of it alone
    // still holds no section, but a block cut short is refused all the same.
    const BlockMarkers project{PROJECT_BLOCK_START, PROJECT_BLOCK_END};
    const auto start = std::find(D.rbegin(), D.rend(), project.start);
    const auto end = std::find(D.rbegin(), D.rend(), project.end);
    if (start != D.rend() && (end == D.rend() || end > start))
        RefuseOpenBlock(project, static_cast<size_t>(D.rend() - start) - 1);
    if (!anyMarker)
        throw FileError("The file holds no section: none of its lines is a section marker such as POLY START or "
                        "REBAR START.");
}

void ReadSteelOutlines(SectionModel& m, const std::vector<std::string>& D)
{
    std::vector<int> starts;
    for (size_t i = 0; i < D.size(); ++i)
        if (D[i] == "STEELPOLY START")
            starts.push_back(static_cast<int>(i));
    m.NSTEELPOLY = static_cast<int>(starts.size());
    m.STEEL_POLYS.assign(starts.size() + 1, TPOLYSHAPE{});
    size_t e = 0;
    for (size_t k = 0; k < starts.size(); ++k) {
        const int rs = starts[k];
        int re = -1;
        for (e = std::max(e, static_cast<size_t>(rs)); e < D.size(); ++e)
            if (D[e] == "STEELPOLY END") {
                re = static_cast<int>(e);
                break;
            }
        // CheckStructure made sure each outline is closed before the next.
        TPOLYSHAPE& s = m.STEEL_POLYS[k + 1];
        ReadSection(D, rs, re, PointSpec(s.PT, s.NPOINT));
    }
}

// One record of the project block into its text of INFO; other lines (the
// markers, blank lines, a record of a later program) are passed over.
void ReadProjectRecord(const Record& r, TPROJECT& info)
{
    const auto known = std::find_if(std::begin(PROJECT_RECORDS), std::end(PROJECT_RECORDS),
                                    [&](const ProjectRecord& p) { return r.Key() == p.key; });
    if (known == std::end(PROJECT_RECORDS))
        return;
    if (r.FieldCount() > 2)
        r.Refuse(r.Key() + " holds more than one text: a comma in a text is written %2C");
    std::string text;
    if (!UnescapeProjectText(r.Text(2), text))
        r.Refuse(r.Key() + ": a % in a text is followed by two hex digits (%25 stands for % itself)");
    if (text.size() > MAX_PROJECT_TEXT)
        r.Refuse(r.Key() + ": the text is longer than " + FormatD(static_cast<int>(MAX_PROJECT_TEXT)) + " bytes");
    info.*known->text = std::move(text);
}

// The project information is replaced as a whole: a file without the block
// belongs to no project. (CheckStructure refused a block left open.)
void ReadProject(SectionModel& m, const std::vector<std::string>& D)
{
    TPROJECT info;
    int rs = 0, re = 0;
    GET_PARA(rs, re, D, PROJECT_BLOCK_START, PROJECT_BLOCK_END);
    if (!D.empty() && D[static_cast<size_t>(rs)] == PROJECT_BLOCK_START && re > rs)
        for (int i = rs; i <= re; ++i)
            ReadProjectRecord(Record(D[static_cast<size_t>(i)], i), info);
    m.PROJECT_INFO = std::move(info);
}

// ---------------------------------------------------------------- laws

// A law record as read, validated once its table points are in.
struct ReadLaw {
    LawSpec spec;
    int line = 0;
    std::string name; // "CONCLAW 3", as the messages name it
};

bool IsBlank(const Record& r)
{
    return r.FieldCount() == 1 && r.Key().empty();
}

bool KnownTension(const std::string& key)
{
    const std::vector<LawKind>& kinds = TensionBranchKinds();
    return std::any_of(kinds.begin(), kinds.end(), [&](const LawKind& k) { return key == k.key; });
}

// The fields from FIRST on: KIND,n,v1,...,vn and, for concrete,
// TENSION,<key>,<fct>.
LawSpec LawOfFields(const Record& r, size_t first, bool concrete, const std::string& name)
{
    LawSpec law;
    const std::string kind = r.Text(first);
    if (kind != DEFAULT_LAW_KEY) {
        const LawKind* known = concrete ? FindConcreteKind(kind) : FindSteelKind(kind);
        if (kind.empty() || !known)
            r.Refuse(name + ": the " + (concrete ? "concrete" : "steel") + " law \"" + kind +
                     "\" is not one this program knows");
        law.kind = kind;
    }
    const int n = r.Int(first + 1);
    const size_t values = first + 2;
    const int rest = static_cast<int>(r.FieldCount() + 1) - static_cast<int>(values);
    const bool tension = concrete && n >= 0 && rest == n + 3 && r.Text(values + static_cast<size_t>(n)) == "TENSION";
    if (n < 0 || (rest != n && !tension))
        r.Refuse(name + ": " + FormatD(n) + " values are declared but " + FormatD(rest) + " fields follow the count" +
                 (concrete ? " (a tension branch follows the values as TENSION,<key>,<fct>)" : ""));
    for (size_t j = values; j < values + static_cast<size_t>(n); ++j)
        law.values.push_back(r.Float(j));
    if (tension) {
        const size_t t = values + static_cast<size_t>(n);
        law.tension = r.Text(t + 1);
        if (!KnownTension(law.tension))
            r.Refuse(name + ": the tension branch \"" + law.tension + "\" is not one this program knows");
        law.fct = r.Float(t + 2);
    }
    return law;
}

LawPoint PointOfFields(const Record& r, size_t first, const std::string& name)
{
    if (r.FieldCount() != first + 1)
        r.Refuse(name + ": a table point is a strain and a stress");
    return {r.Float(first), r.Float(first + 1)};
}

// A law without physical sense is refused at its record's line with the
// law's own words.
template <class Make> void CheckLaw(const ReadLaw& law, Make make)
{
    try {
        make();
    } catch (const InputError& e) {
        throw FileError(WithLine(law.name + ": " + e.what(), law.line));
    } catch (const ArithmeticError& e) {
        throw FileError(WithLine(law.name + ": " + e.what(), law.line));
    }
}

void ReadLawRecord(const Record& r, const SectionModel& m, std::map<int, ReadLaw>& conc, std::map<int, ReadLaw>& steel)
{
    const bool concrete = r.Key() == "CONCLAW";
    const int size = static_cast<int>((concrete ? m.CONC_MATS : m.STEEL_MATS).size()) - 1;
    const int count = std::min(concrete ? m.NCONCMAT : m.NSTEELMAT, size);
    const int grade = r.Int(2);
    const std::string name = r.Key() + " " + FormatD(grade);
    if (grade < 1 || grade > count)
        r.Refuse(name + ": the grade lies outside 1.." + FormatD(count) + " declared by " +
                 (concrete ? "NCONCMAT" : "NSTEELMAT"));
    std::map<int, ReadLaw>& laws = concrete ? conc : steel;
    if (laws.count(grade) != 0)
        r.Refuse(name + ": the grade's law is given twice");
    laws[grade] = {LawOfFields(r, 3, concrete, name), r.LineNumber(), name};
}

void ReadLawPoint(const Record& r, std::map<int, ReadLaw>& conc, std::map<int, ReadLaw>& steel)
{
    const std::string family = r.Text(2);
    const std::string name = "LAWPT " + family + " " + r.Text(3);
    if (family != "C" && family != "S")
        r.Refuse(name + ": the family is C (concrete) or S (steel)");
    std::map<int, ReadLaw>& laws = family == "C" ? conc : steel;
    const auto law = laws.find(r.Int(3));
    if (law == laws.end())
        r.Refuse(name + ": the point comes before the law record of its grade");
    law->second.spec.points.push_back(PointOfFields(r, 4, name));
}

// The law block states every grade's law: grades without a record take the
// default law.
void ReadLaws(SectionModel& m, const std::vector<std::string>& D)
{
    int rs = 0, re = 0;
    if (!FindSection(D, LAW_BLOCK_START, LAW_BLOCK_END, rs, re))
        return;
    for (TMAT& g : m.CONC_MATS)
        g.LAW = LawSpec{};
    for (TMAT& g : m.STEEL_MATS)
        g.LAW = LawSpec{};
    std::map<int, ReadLaw> conc, steel;
    for (int i = rs + 1; i < re; ++i) {
        const Record r(D[static_cast<size_t>(i)], i);
        if (r.Key() == "CONCLAW" || r.Key() == "STEELLAW")
            ReadLawRecord(r, m, conc, steel);
        else if (r.Key() == "LAWPT")
            ReadLawPoint(r, conc, steel);
        else if (!IsBlank(r))
            r.Refuse("The record " + r.Key() + " is not one of the law records CONCLAW, STEELLAW and LAWPT");
    }
    for (const auto& entry : conc) {
        const ReadLaw& law = entry.second;
        TMAT& g = m.CONC_MATS[static_cast<size_t>(entry.first)];
        CheckLaw(law, [&] { MakeConcreteLaw(g, law.spec); });
        g.LAW = law.spec;
    }
    for (const auto& entry : steel) {
        const ReadLaw& law = entry.second;
        TMAT& g = m.STEEL_MATS[static_cast<size_t>(entry.first)];
        CheckLaw(law, [&] { MakeSteelLaw(g, law.spec); });
        g.LAW = law.spec;
    }
}

// The grade a core law is checked against: the core's concrete is the grade
// chosen when meshing, so the first grade stands in for it.
TMAT CoreCheckGrade(const SectionModel& m)
{
    if (m.NCONCMAT >= 1 && m.CONC_MATS.size() > 1)
        return m.CONC_MATS[1];
    TMAT g;
    g.FC = g.FCU = 20;
    g.EPS_0 = 0.002;
    g.EC = 25000;
    return g;
}

// The core is always replaced: a file without the block has none.
void ReadCore(SectionModel& m, const std::vector<std::string>& D)
{
    ClearCore(m);
    int rs = 0, re = 0;
    if (!FindSection(D, CORE_BLOCK_START, CORE_BLOCK_END, rs, re))
        return;
    ReadSection(D, rs, re, PointSpec(m.CORE_POLY, m.NCORE_POINT));
    std::optional<ReadLaw> law;
    for (int i = rs + 1; i < re; ++i) {
        const Record r(D[static_cast<size_t>(i)], i);
        if (r.Key() == "NPOINT" || r.Key() == "PT" || IsBlank(r))
            continue;
        if (r.Key() == "CORELAW") {
            if (law)
                r.Refuse("CORELAW: the core's law is given twice");
            law = ReadLaw{LawOfFields(r, 2, true, "CORELAW"), r.LineNumber(), "CORELAW"};
        } else if (r.Key() == "CORELAWPT") {
            if (!law)
                r.Refuse("CORELAWPT: the point comes before CORELAW");
            law->spec.points.push_back(PointOfFields(r, 2, "CORELAWPT"));
        } else {
            r.Refuse("The record " + r.Key() + " is not one of the core records NPOINT, PT, CORELAW and CORELAWPT");
        }
    }
    if (!law)
        return;
    const TMAT grade = CoreCheckGrade(m);
    CheckLaw(*law, [&] { MakeConcreteLaw(grade, law->spec); });
    m.CORE_LAW = law->spec;
}

} // namespace

void LOAD_KOR_SEC_DATA(SectionModel& m, const std::vector<std::string>& D, WindowSize window)
{
    CheckStructure(D);
    int rs = 0, re = 0;
    if (FindSection(D, "POLY START", "POLY END", rs, re))
        ReadSection(D, rs, re, PointSpec(m.CONC_POLY, m.NCONC_POINT));
    ReadSteelOutlines(m, D);
    if (FindSection(D, "REBARPOLY START", "REBARPOLY END", rs, re))
        ReadSection(D, rs, re, PointSpec(m.REBAR_POLY, m.NREBAR_POINT));
    if (FindSection(D, "REBAR START", "REBAR END", rs, re))
        ReadSection(D, rs, re,
                    {"NBAR", "BAR", 1, 0,
                     [&](int c) {
                         m.NBAR = c;
                         SetLength(m.BARS, c);
                     },
                     [&](const Record& r, int i) {
                         TBAR& b = m.BARS[static_cast<size_t>(i)];
                         b.X = CoordinateField(r, 3, "coordinate X");
                         b.Y = CoordinateField(r, 4, "coordinate Y");
                         b.DB = RuledField(r, 5, "bar diameter", BarDiameterAccepted, BAR_DIAMETER_RULE);
                     }});
    if (FindSection(D, "CONC MAT START", "CONC MAT END", rs, re))
        ReadSection(D, rs, re,
                    {"NCONCMAT", "CONCMAT", 1, 0,
                     [&](int c) {
                         m.NCONCMAT = c;
                         SetLength(m.CONC_MATS, c);
                     },
                     [&](const Record& r, int i) {
                         TMAT& g = m.CONC_MATS[static_cast<size_t>(i)];
                         g.NAME = r.Text(3);
                         g.EC = PositiveField(r, 4, "elastic modulus EC");
                         g.FC = PositiveField(r, 5, "concrete strength FC");
                         g.EPS_0 = PositiveField(r, 6, "strain EPS_0");
                         g.EPS_CU = PositiveField(r, 7, "ultimate strain EPS_CU");
                         g.LAW = LawSpec{}; // the law block, if any, gives it
                     }});
    if (FindSection(D, "STEEL MAT START", "STEEL MAT END", rs, re))
        ReadSection(D, rs, re,
                    {"NSTEELMAT", "STEELMAT", 1, 0,
                     [&](int c) {
                         m.NSTEELMAT = c;
                         SetLength(m.STEEL_MATS, c);
                     },
                     [&](const Record& r, int i) {
                         TMAT& g = m.STEEL_MATS[static_cast<size_t>(i)];
                         g.NAME = r.Text(3);
                         g.ES = PositiveField(r, 4, "elastic modulus ES");
                         const double fy = PositiveField(r, 5, "yield stress FY");
                         if (fy != g.FY) // modified before it was saved: FY1 follows as Modify sets it
                             g.FY1 = DesignYield(fy);
                         g.FY = fy;
                         g.LAW = LawSpec{}; // the law block, if any, gives it
                     }});
    if (FindSection(D, "CHECKLOADING START", "CHECKLOADING END", rs, re))
        ReadSection(D, rs, re,
                    {"NFORCE", "FORCE", 1, 0,
                     [&](int c) {
                         m.NFORCE = c;
                         SetLength(m.FORCES, c);
                     },
                     [&](const Record& r, int i) {
                         TFORCE& f = m.FORCES[static_cast<size_t>(i)];
                         f.P = r.Float(3);
                         f.MX = r.Float(4);
                         f.MY = r.Float(5);
                         f.COMB_NAME = r.Text(6);
                         f.LOAD_FRACTION = 0;
                     }});
    ReadLaws(m, D);
    ReadCore(m, D);
    ReadProject(m, D);
    CALC_POLY_CENTER_POINT(m);
    CALC_STEEL_SECTION_AREA(m);
    CALC_POLY_ZONE(m, window.width, window.height);
}

bool NewSection(SectionModel& m, Notifier& notifier)
{
    if (!notifier.Ask(CLEAR_SECTION_QUESTION))
        return false;
    CLEAR_MODEL(m);
    m.PROJECT_INFO = TPROJECT{}; // a new section belongs to no project yet
    return true;
}

void OpenSection(SectionModel& m, const std::string& path, WindowSize window)
{
    std::vector<std::string> lines = ReadTextLines(path);
    // A byte-order mark from an editor that saved the file as UTF-8 is not
    // part of the first line (it would hide that line's marker).
    if (!lines.empty() && lines[0].rfind(UTF8_BOM, 0) == 0)
        lines[0].erase(0, std::string_view(UTF8_BOM).size());
    m.SEC_LINES = std::move(lines);
    LOAD_KOR_SEC_DATA(m, m.SEC_LINES, window);
    CALC_STEEL_SECTION_AREA(m);
    CALC_POLY_ZONE(m, window.width, window.height);
}

void SaveSection(SectionModel& m, const std::string& path)
{
    SAVE_KOR_SEC_DATA(m, m.SEC_LINES);
    WriteTextLines(path, m.SEC_LINES);
}

} // namespace korsec
