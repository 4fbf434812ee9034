#include "reports/DataTables.h"

#include "analysis/LoadCombinations.h"
#include "util/Format.h"

#include <algorithm>

namespace korsec {
namespace {

struct Entry {
    const char* text;
    const char* sheet;
};

const Entry ENTRIES[TABLE_ENTRIES] = {
    {"Section Model", nullptr},
    {"Concrete Section Information", "Concrete_Section"},
    {"Steel Section Information", "Steel_Section"},
    {"Rebars Properties", "Rebars_Information"},
    {"Mesh Information", "Mehs_Information"},
    {"Material", nullptr},
    {"Concrete", "Concrete_Material"},
    {"Steel", "Steel_Material"},
    {"Loading", "Loading"},
    {"Analysis Result", nullptr},
    {"P-Mx Curve", "P_Mx_Curve"},
    {"P-My Curve", "P_My_Curve"},
    {"P-M(ang)Curve", "P_Ma_Curve"},
    {"Mx-My Curve", "Mx_My_Curve"},
};

void Start(TableGrid& g, std::vector<std::string> headings, std::vector<int> nameColumns = {})
{
    g.cells.assign(1, std::move(headings));
    g.nameColumns = std::move(nameColumns);
}

void Row(TableGrid& g, std::vector<std::string> cells) { g.cells.push_back(std::move(cells)); }

std::string F3(double v) { return FormatF(v, 3); }

double At(const std::vector<double>& v, int i)
{
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : 0.0;
}

} // namespace

const char* TableEntryText(int KI) { return KI >= 0 && KI < TABLE_ENTRIES ? ENTRIES[KI].text : ""; }
const char* TableSheetName(int KI) { return KI >= 0 && KI < TABLE_ENTRIES ? ENTRIES[KI].sheet : nullptr; }
bool TableIsGroup(int KI) { return TableSheetName(KI) == nullptr; }

void CLEAR_TABLE(TableGrid& g) { Start(g, {" ", " ", " "}); }

void SHOW_CONC_SECTION_INFO(TableGrid& g, const SectionModel& m)
{
    Start(g, {"NUM", "X", "Y"});
    for (int i = 0; i < m.NCONC_POINT && i < static_cast<int>(m.CONC_POLY.size()); ++i) {
        const TPOS& p = m.CONC_POLY[static_cast<size_t>(i)];
        Row(g, {FormatD(i), F3(p.X), F3(p.Y)});
    }
}

void SHOW_STEEL_SECTION_INFO(TableGrid& g, const SectionModel& m)
{
    Start(g, {"SEC", "NUM", "X", "Y"});
    for (int k = 1; k <= m.NSTEELPOLY; ++k) {
        const TPOLYSHAPE& s = m.STEEL_POLYS[static_cast<size_t>(k)];
        for (int i = 0; i < s.NPOINT && i < static_cast<int>(s.PT.size()); ++i) {
            const TPOS& p = s.PT[static_cast<size_t>(i)];
            Row(g, {FormatD(k), FormatD(i), F3(p.X), F3(p.Y)});
        }
    }
}

void SHOW_REBAR_SECTION_INFO(TableGrid& g, const SectionModel& m)
{
    Start(g, {"NUM", "X", "Y", "Dia"});
    for (int i = 1; i <= m.NBAR; ++i) {
        const TBAR& b = m.BARS[static_cast<size_t>(i)];
        Row(g, {FormatD(i), F3(b.X), F3(b.Y), FormatF(b.DB, 2)});
    }
}

void SHOW_MESH_FIBER_INFO(TableGrid& g, const SectionModel& m)
{
    Start(g, {"NUM", "X", "Y", "Area", "Type", "Mat"});
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIBS[static_cast<size_t>(i)];
        Row(g, {FormatD(i), F3(f.X), F3(f.Y), FormatF(f.AREA, 2), FormatD(f.TY), FormatD(f.MAT)});
    }
}

void SHOW_CONC_MAT_INFO(TableGrid& g, const SectionModel& m)
{
    Start(g, {"NUM", "Name", "Ec", "fc", "eps_0", "eps_cu"}, {1});
    for (int i = 1; i <= m.NCONCMAT; ++i) {
        const TMAT& c = m.CONC_MATS[static_cast<size_t>(i)];
        Row(g, {FormatD(i), c.NAME, FormatF(c.EC, 0), FormatF(c.FC, 2), FormatF(c.EPS_0, 5), FormatF(c.EPS_CU, 5)});
    }
}

void SHOW_STEEL_MAT_INFO(TableGrid& g, const SectionModel& m)
{
    Start(g, {"NUM", "Name", "Es", "fy"}, {1});
    for (int i = 1; i <= m.NSTEELMAT; ++i) {
        const TMAT& s = m.STEEL_MATS[static_cast<size_t>(i)];
        Row(g, {FormatD(i), s.NAME, FormatF(s.ES, 0), FormatF(s.FY, 1)});
    }
}

void SHOW_LOADING_INFO(TableGrid& g, const SectionModel& m)
{
    Start(g, {"NUM", "LoadComb", "P", "Myy", "Mxx", "LoadFraction", "Verdict"}, {1, 6});
    for (int i = 1; i <= m.NFORCE; ++i) {
        const TFORCE& f = m.FORCES[static_cast<size_t>(i)];
        // A load fraction and verdict of an earlier revision of the section are left out.
        const bool current = CheckIsCurrent(m);
        Row(g, {FormatD(i), f.COMB_NAME, F3(f.P), F3(f.MX), F3(f.MY), current ? LoadFractionText(f) : "",
                current ? Verdict(f) : ""});
    }
}

void SHOW_PM_CURVE_INFO(TableGrid& g, const std::vector<double>& P, const std::vector<double>& M, int N)
{
    Start(g, {"NUM", "Axial(P)", "Moment(M)"});
    for (int i = 1; i <= 2 * N + 2; ++i)
        Row(g, {FormatD(i), F3(At(P, i)), F3(At(M, i))});
}

void SHOW_MM_CURVE_INFO(TableGrid& g, const std::vector<double>& MX, const std::vector<double>& MY, int N)
{
    Start(g, {"NUM", "Moment(Myy)", "Moment(Mxx)"});
    for (int j = 0; j <= N; ++j)
        Row(g, {FormatD(j), F3(At(MX, j)), F3(At(MY, j))});
}

long long TableRowCount(const SectionModel& m, int KI)
{
    const auto count = [](long long n) { return std::max(n, 0LL); };
    switch (KI) {
    case 1: return 1 + std::min(count(m.NCONC_POINT), static_cast<long long>(m.CONC_POLY.size()));
    case 2: {
        long long points = 0;
        for (int k = 1; k <= m.NSTEELPOLY; ++k) {
            const TPOLYSHAPE& s = m.STEEL_POLYS[static_cast<size_t>(k)];
            points += std::min(count(s.NPOINT), static_cast<long long>(s.PT.size()));
        }
        return 1 + points;
    }
    case 3: return 1 + count(m.NBAR);
    case 4: return 1 + count(m.NFIB);
    case 6: return 1 + count(m.NCONCMAT);
    case 7: return 1 + count(m.NSTEELMAT);
    case 8: return 1 + count(m.NFORCE);
    case 10:
    case 11:
    case 12: return 1 + 2 * count(m.PM_NSTEP) + 2;
    case 13: return 1 + count(m.MM_NSTEP) + 1;
    default: return 1; // group entries: the cleared grid
    }
}

std::vector<int> AllTableEntries()
{
    std::vector<int> entries;
    for (int KI = TABLE_ENTRIES - 1; KI >= 1; --KI)
        if (!TableIsGroup(KI))
            entries.push_back(KI);
    return entries;
}

std::vector<SheetRows> AllTableRows(const SectionModel& m)
{
    std::vector<SheetRows> sheets;
    for (int KI : AllTableEntries())
        sheets.push_back({TableSheetName(KI), TableRowCount(m, KI)});
    return sheets;
}

std::vector<std::string> TableCsvLines(const TableGrid& g)
{
    std::vector<std::string> lines;
    for (const auto& row : g.cells) {
        std::string line;
        for (const auto& cell : row)
            line += cell + ",";
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace korsec
