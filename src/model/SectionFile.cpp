#include "model/SectionFile.h"

#include "model/Geometry.h"
#include "model/Materials.h"
#include "util/Errors.h"
#include "util/Format.h"
#include "util/TextFile.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace korsec {

const char* const SECTION_FILE_FILTER = "SectionModel|*.sec";
const char* const CLEAR_SECTION_QUESTION = "Are You Sure to clear the Section??";
const char* const PROJECT_BLOCK_START = "PROJECT START";
const char* const PROJECT_BLOCK_END = "PROJECT END";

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
                               {"CHECKLOADING START", "CHECKLOADING END"}};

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
