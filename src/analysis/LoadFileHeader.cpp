// The header of a load file: its units and the order of its load columns.
#include "analysis/LoadFileHeader.h"

#include "util/Errors.h"
#include "util/Format.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace korsec {

namespace {

// 1 kip = 1000 lbf = 4.4482216152605 kN exactly (NIST SP 811, B.8); a foot
// is 0.3048 m and an inch 0.0254 m, so 1 kip-ft = 1.3558179483314004 kNm and
// 1 kip-in = 0.1129848290276167 kNm (the exact products, rounded once).
constexpr double KIP = 4.4482216152605, KIP_FT = 1.3558179483314004, KIP_IN = 0.1129848290276167;

struct LoadUnit {
    const char* key;   // as UnitKey spells it
    const char* shown; // as the sentences write it
    bool moment;
    double toKilo; // to kN or kNm
};

const LoadUnit LOAD_FILE_UNITS[] = {
    {"n", "N", false, 0.001},
    {"kn", "kN", false, 1},
    {"kip", "kip", false, KIP},
    {"kips", "kip", false, KIP},
    {"nmm", "N·mm", true, 0.001 * 0.001},
    {"nm", "N·m", true, 0.001},
    {"knmm", "kN·mm", true, 0.001},
    {"knm", "kNm", true, 1},
    {"kipft", "kip-ft", true, KIP_FT},
    {"ftkip", "kip-ft", true, KIP_FT},
    {"kipin", "kip-in", true, KIP_IN},
    {"inkip", "kip-in", true, KIP_IN},
};
const char* const FORCE_UNITS_EXPECTED = "N, kN or kip";
const char* const MOMENT_UNITS_EXPECTED = "N·mm, N·m, kNm, kN·mm, kip-ft or kip-in";
const char* const UNITS_EXAMPLE = "P(kN), Mx(kNm), My(kNm)";

// A unit as compared: ASCII letters in lower case (kN and KN are one unit;
// N and kN stay apart), without blanks, dots, dashes, stars and middle dots,
// so that kN·m, kN-m, kN.m and kN m are all kNm.
std::string UnitKey(const std::string& text)
{
    std::string key;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == '-' || c == '.' || c == '*' || c == 0xB7)
            continue; // 0xB7: the middle dot of Windows-1252
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xB7) {
            ++i; // U+00B7 MIDDLE DOT
            continue;
        }
        if (text.compare(i, 3, "\xE2\x8B\x85") == 0) {
            i += 2; // U+22C5 DOT OPERATOR
            continue;
        }
        key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return key;
}

const LoadUnit* FindUnit(const std::string& text)
{
    const std::string key = UnitKey(text);
    for (const LoadUnit& u : LOAD_FILE_UNITS)
        if (key == u.key)
            return &u;
    return nullptr;
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The loads in the order the model keeps them, and their names in a header.
enum { LOAD_P, LOAD_MX, LOAD_MY };
const char* const LOAD_NAMES[] = {"P", "Mx", "My"};

// A header field read as a load column: which load it names (P, Mx, My in
// any case; -1 for any other word) and the unit it gives, in brackets
// ("P(kN)", "Mx [kN·m]", "Axial (kN)") or after a load's name and a
// separator ("P_kN", "P-kN", "P kN", "P/kN").
struct HeaderField {
    int load = -1;
    std::string unit; // "" when it gives none
};

int LoadNamed(const std::string& name)
{
    for (int l = LOAD_P; l <= LOAD_MY; ++l)
        if (EqualNoCase(name, LOAD_NAMES[l]))
            return l;
    return -1;
}

HeaderField ReadHeaderField(std::string text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = Trim(text.substr(1, text.size() - 2));
    HeaderField h;
    const size_t open = text.find_first_of("([");
    if (open != std::string::npos) {
        const size_t close = text.find(text[open] == '(' ? ')' : ']', open + 1);
        h.load = LoadNamed(Trim(text.substr(0, open)));
        h.unit = Trim(text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
        return h;
    }
    for (int l = LOAD_P; l <= LOAD_MY; ++l) {
        const size_t n = std::string(LOAD_NAMES[l]).size();
        if (text.size() > n && EqualNoCase(text.substr(0, n), LOAD_NAMES[l]) &&
            std::string(" _-/").find(text[n]) != std::string::npos) {
            h.load = l;
            h.unit = Trim(text.substr(n + 1));
            return h;
        }
    }
    h.load = LoadNamed(text);
    return h;
}

// A unit other than N and N mm that a header field names as a word
// ("Loads in kN"). N and N mm are left out: the loads are read in them
// anyway, and N is the axial force's usual name.
std::string UnitWordIn(const std::string& text)
{
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            word += c;
            continue;
        }
        const LoadUnit* u = FindUnit(word);
        if (u && u->toKilo != (u->moment ? 0.001 * 0.001 : 0.001))
            return word;
        word.clear();
    }
    return "";
}

std::string HeaderColumn(const std::vector<std::string>& f, size_t i)
{
    return "Column " + FormatD(static_cast<long long>(i) + 1) + " of the header ('" + f[i] + "')";
}

InputError HeaderError(const std::string& message)
{
    return InputError(WithLine(message, 1));
}

std::string LoadOrder(const std::array<int, 3>& field)
{
    std::array<const char*, 3> inFile{};
    for (int l = LOAD_P; l <= LOAD_MY; ++l)
        inFile[static_cast<size_t>(field[static_cast<size_t>(l)] - 2)] = LOAD_NAMES[l];
    return std::string("columns ") + inFile[0] + ", " + inFile[1] + ", " + inFile[2];
}

// "Loads read in kN and kNm, columns P, Mx, My."; WHY follows the units.
std::string UnitsSaid(const std::array<std::string, 3>& shown, const std::array<int, 3>& field, const std::string& why)
{
    const std::string units = shown[1] == shown[2] ? shown[0] + " and " + shown[1]
                                                   : shown[0] + " (P), " + shown[1] + " (Mx) and " + shown[2] + " (My)";
    return "Loads read in " + units + (why.empty() ? "" : " (" + why + ")") + ", " + LoadOrder(field) + ".";
}

LoadFileUnits ExportUnits()
{
    LoadFileUnits u;
    u.P = u.MX = u.MY = 1;
    u.said = UnitsSaid({"kN", "kNm", "kNm"}, u.field, "this program's export");
    return u;
}

// Which load each of the fields 3 to 5 holds. A header that names them all
// (P, Mx, My in any order) gives their order; one that names some leaves
// the others where they are read by default, and is refused where that
// would read one load twice or where it names a load in another field.
std::array<int, 3> HeaderOrder(const std::vector<std::string>& f, const std::array<HeaderField, 3>& at)
{
    for (size_t i = 0; i < f.size(); ++i) {
        if (i >= 2 && i <= 4)
            continue;
        const HeaderField h = ReadHeaderField(f[i]);
        if (h.load >= 0 && (h.unit.empty() || FindUnit(h.unit)))
            throw HeaderError(HeaderColumn(f, i) + " names " + LOAD_NAMES[h.load] +
                              ", but the loads are read from columns 3 to 5 (No, LoadComb, then P, Mx and My in "
                              "any order).");
    }
    std::array<int, 3> field{-1, -1, -1};
    for (size_t p = 0; p < 3; ++p) {
        const int l = at[p].load;
        if (l < 0)
            continue;
        if (field[static_cast<size_t>(l)] >= 0)
            throw HeaderError("The header names " + std::string(LOAD_NAMES[l]) + " twice, in columns " +
                              FormatD(field[static_cast<size_t>(l)] + 1) + " and " +
                              FormatD(static_cast<long long>(p) + 3) + ".");
        field[static_cast<size_t>(l)] = static_cast<int>(p) + 2;
    }
    for (size_t p = 0; p < 3; ++p) {
        if (at[p].load >= 0)
            continue;
        if (field[p] >= 0) // its load, read here by default, is named elsewhere
            throw HeaderError(
                (p + 2 < f.size() ? HeaderColumn(f, p + 2)
                                  : "Column " + FormatD(static_cast<long long>(p) + 3) + " of the header") +
                " names none of P, Mx and My, and " + LOAD_NAMES[p] + ", read there by default, is named in column " +
                FormatD(field[p] + 1) + ": name all three load columns, or keep them in the order P, Mx, My.");
        field[p] = static_cast<int>(p) + 2;
    }
    return field;
}

} // namespace

LoadFileUnits NoHeaderUnits()
{
    LoadFileUnits u;
    u.said = UnitsSaid({"N", "N·mm", "N·mm"}, u.field, "the file has no header");
    return u;
}

LoadFileUnits HeaderUnits(const std::vector<std::string>& f)
{
    static const char* const exportHeader[] = {"No", "LoadComb", "P", "Mx", "My", "Load_Fraction"};
    if (f.size() >= 6 && std::equal(std::begin(exportHeader), std::end(exportHeader), f.begin()))
        return ExportUnits();
    std::array<HeaderField, 3> at;
    for (size_t p = 0; p < 3 && p + 2 < f.size(); ++p)
        at[p] = ReadHeaderField(f[p + 2]);
    LoadFileUnits u;
    u.field = HeaderOrder(f, at);
    std::array<double*, 3> factor{&u.P, &u.MX, &u.MY};
    std::array<std::string, 3> shown;
    std::vector<std::string> given, missing;
    for (int l = LOAD_P; l <= LOAD_MY; ++l) {
        const size_t i = static_cast<size_t>(u.field[static_cast<size_t>(l)]);
        const std::string unit = at[i - 2].unit;
        if (unit.empty()) {
            missing.push_back(LOAD_NAMES[l]);
            continue;
        }
        const LoadUnit* found = FindUnit(unit);
        const bool moment = l != LOAD_P;
        if (!found)
            throw HeaderError(HeaderColumn(f, i) + " gives " + LOAD_NAMES[l] + " the unit '" + unit +
                              "', which this program does not read: a force is in " + FORCE_UNITS_EXPECTED +
                              ", a moment in " + MOMENT_UNITS_EXPECTED + ".");
        if (found->moment != moment)
            throw HeaderError(HeaderColumn(f, i) + " gives the " + (moment ? "moment " : "force ") + LOAD_NAMES[l] +
                              " the " + (moment ? "force" : "moment") + " unit " + found->shown + ": a " +
                              (moment ? "moment" : "force") + " is in " +
                              (moment ? MOMENT_UNITS_EXPECTED : FORCE_UNITS_EXPECTED) + ".");
        *factor[static_cast<size_t>(l)] = found->toKilo;
        shown[static_cast<size_t>(l)] = found->shown;
        given.push_back(std::string(LOAD_NAMES[l]) + " (" + found->shown + ")");
    }
    if (given.empty()) {
        for (const std::string& field : f)
            if (const std::string word = UnitWordIn(field); !word.empty())
                throw HeaderError("The header mentions " + word + " ('" + field +
                                  "') but gives no load column a unit: write the units after the column names, as " +
                                  UNITS_EXAMPLE + ", or leave them out for loads in N and N·mm.");
        u.said = UnitsSaid({"N", "N·mm", "N·mm"}, u.field, "the header names no units");
        return u;
    }
    if (!missing.empty()) {
        const auto list = [](const std::vector<std::string>& v) {
            std::string s = v[0];
            for (size_t i = 1; i < v.size(); ++i)
                s += (i + 1 == v.size() ? " and " : ", ") + v[i];
            return s;
        };
        throw HeaderError("The header gives the unit of " + list(given) + " but not of " + list(missing) +
                          ": give all three load columns their units, as " + UNITS_EXAMPLE +
                          ", or none for loads in N and N·mm.");
    }
    u.said = UnitsSaid(shown, u.field, "");
    return u;
}

} // namespace korsec
