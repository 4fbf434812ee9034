#include "mesh/MeshSection.h"

#include "mesh/CoreRegion.h"
#include "mesh/Fibers.h"
#include "mesh/Geometer.h"
#include "mesh/MeshNodes.h"
#include "model/Geometry.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace korsec {
namespace {

double ReadMeshSize(const std::string& text)
{
    const double h = StrToFloat(text);
    if (!(h > 0))
        throw InputError("The mesh size must be greater than 0 (it is " + Trim(text) + ").");
    return h;
}

void CheckOutline(int npoint, size_t slots, const std::string& name)
{
    if (npoint < 0 || static_cast<size_t>(npoint) > slots)
        throw InputError("The " + name + " has more points than it stores.");
    if (npoint < 3)
        throw InputError("The " + name + " has " + FormatD(npoint) + " points; at least 3 are needed to mesh it.");
}

std::string EdgeName(int i, int n)
{
    return "edge from point " + FormatD(i) + " to point " + FormatD(i + 1 < n ? i + 1 : 0);
}

// An outline that crosses itself, encloses nothing or winds twice would give
// fibers that are not the section's (or none at all).
void CheckOutlineShape(const std::vector<TPOS>& pts, int n, const std::string& name)
{
    const OutlineFault f = FindOutlineFault(ToPoints(pts, n));
    switch (f.kind) {
    case OutlineFault::CROSSING:
        throw InputError("The " + name + " crosses itself: its " + EdgeName(f.first, n) + " crosses its " +
                         EdgeName(f.second, n) + ". An outline must go once around the section without crossing.");
    case OutlineFault::NO_AREA:
        throw InputError("The " + name +
                         " encloses no area: it runs back along itself. An outline must go once "
                         "around the section.");
    case OutlineFault::WINDING:
        throw InputError("The " + name + " goes around part of the section twice or the other way, beside its " +
                         EdgeName(f.first, n) + ". An outline must go once around the section.");
    case OutlineFault::NONE:
        break;
    }
}

void CheckOutlines(const SectionModel& m)
{
    if (m.NCONC_POINT != 0)
        CheckOutline(m.NCONC_POINT, m.CONC_POLY.size(), "concrete outline");
    if (m.NSTEELPOLY < 0 || static_cast<size_t>(m.NSTEELPOLY) >= m.STEEL_POLYS.size())
        throw InputError("The steel outline count exceeds the stored outlines.");
    for (int j = 1; j <= m.NSTEELPOLY; ++j) {
        const TPOLYSHAPE& s = m.STEEL_POLYS[static_cast<size_t>(j)];
        CheckOutline(s.NPOINT, s.PT.size(), "steel outline " + FormatD(j));
    }
    if (m.NBAR < 0 || static_cast<size_t>(m.NBAR) >= m.BARS.size())
        throw InputError("The bar count exceeds the stored bars.");
    const bool anyOutline = m.NCONC_POINT > 0 || m.NSTEELPOLY > 0;
    if (anyOutline && (!(m.ZONE_XMAX > m.ZONE_XMIN) || !(m.ZONE_YMAX > m.ZONE_YMIN)))
        throw InputError("The section outline has zero width or height; it cannot be meshed.");
}

// After the counts: the shape checks' cost grows with the vertices.
void CheckOutlineShapes(const SectionModel& m)
{
    if (m.NCONC_POINT > 0)
        CheckOutlineShape(m.CONC_POLY, m.NCONC_POINT, "concrete outline");
    for (int j = 1; j <= m.NSTEELPOLY; ++j) {
        const TPOLYSHAPE& s = m.STEEL_POLYS[static_cast<size_t>(j)];
        CheckOutlineShape(s.PT, s.NPOINT, "steel outline " + FormatD(j));
    }
}

// Bars are meshed where they are, but one outside the concrete usually is a
// typing error: say so once, naming the first.
void WarnBarsOutsideConcrete(const SectionModel& m, Notifier& notifier)
{
    if (m.NCONC_POINT <= 0)
        return;
    const std::vector<TGPointF> outline = ToPoints(m.CONC_POLY, m.NCONC_POINT);
    const EdgeBands bands(outline);
    int outside = 0, first = 0;
    for (int i = 1; i <= m.NBAR; ++i) {
        const TBAR& b = m.BARS[static_cast<size_t>(i)];
        if (PointInPolygon(outline, bands, {b.X, b.Y}) != PIP_OUTSIDE)
            continue;
        first = first == 0 ? i : first;
        ++outside;
    }
    if (outside == 0)
        return;
    const TBAR& b = m.BARS[static_cast<size_t>(first)];
    const std::string where = "bar " + FormatD(first) + " at (" + FormatF(b.X, 1) + ", " + FormatF(b.Y, 1) + ")";
    notifier.Message(outside == 1 ? "The " + where + " lies outside the concrete outline; it is analysed where it is."
                                  : FormatD(outside) + " bars lie outside the concrete outline, the first is " + where +
                                        "; they are analysed where they are.");
}

void CheckGrade(int item, int count, const char* box)
{
    if (item < 0 || item + 1 > count)
        throw InputError(std::string("The ") + box + " item " + FormatD(item) + " selects no grade: the grade list has " +
                         FormatD(count) + " grades.");
}

void CheckGrades(const SectionModel& m, const MeshSettings& s)
{
    if (m.NCONC_POINT > 0)
        CheckGrade(s.concreteGradeItem, std::min<int>(m.NCONCMAT, static_cast<int>(m.CONC_MATS.size()) - 1),
                   "\"Concrete Grade\"");
    if (m.NSTEELPOLY > 0)
        CheckGrade(s.steelGradeItem, std::min<int>(m.NSTEELMAT, static_cast<int>(m.STEEL_MATS.size()) - 1),
                   "\"Steel Grade\"");
    if (m.NBAR > 0)
        CheckGrade(s.rebarGradeItem, std::min<int>(m.NSTEELMAT, static_cast<int>(m.STEEL_MATS.size()) - 1),
                   "\"Rebar Grade\"");
}


// A number for a message: `digits` significant digits, plain or with an
// exponent, whichever is shorter ("400", "0.41", "1e+20"); locale-free.
std::string Short(double v, int digits)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    double rounded = v;
    std::from_chars(buf, r.ptr, rounded);
    r = std::to_chars(buf, buf + sizeof buf, rounded);
    return std::string(buf, r.ptr);
}

// The smallest mesh size from h up that keeps the estimate within the limit,
// rounded up to two significant digits; 0 when no finite size does.
double SmallestMeshSize(const SectionModel& m, double h)
{
    double lo = h, hi = h;
    for (int i = 0; !(MeshNodeEstimate(m, hi) <= MAX_MESH_NODES); ++i) {
        if (i > 2100 || !std::isfinite(hi))
            return 0;
        lo = hi;
        hi *= 2;
    }
    for (int i = 0; i < 64; ++i) {
        const double mid = lo + (hi - lo) / 2;
        (MeshNodeEstimate(m, mid) <= MAX_MESH_NODES ? hi : lo) = mid;
    }
    const double unit = std::pow(10.0, std::floor(std::log10(hi)) - 1);
    return std::ceil(hi / unit) * unit;
}

// Every outline vertex is a node and every edge adds at least one more, so
// past a vertex count no mesh size fits; otherwise the extent decides, and
// the message names it (a coordinate typed in the wrong unit shows there).
void CheckNodeCount(const SectionModel& m, double h, const std::string& sizeText)
{
    if (MeshNodeEstimate(m, h) <= MAX_MESH_NODES)
        return;
    const std::string most = FormatD(static_cast<long long>(MAX_MESH_NODES));
    long long vertices = std::max(m.NCONC_POINT, 0);
    for (int j = 1; j <= m.NSTEELPOLY; ++j)
        vertices += std::max(m.STEEL_POLYS[static_cast<size_t>(j)].NPOINT, 0);
    if (9 + 2 * static_cast<double>(vertices) > MAX_MESH_NODES)
        throw InputError("The section outlines have " + FormatD(vertices) +
                         " vertices, too many to mesh: with their edges they need more than the " + most +
                         " mesh nodes that can be meshed, whatever the mesh size. Use outlines with fewer vertices.");
    const double width = m.ZONE_XMAX - m.ZONE_XMIN, height = m.ZONE_YMAX - m.ZONE_YMIN;
    const double smallest = SmallestMeshSize(m, h);
    if (!std::isfinite(width) || !std::isfinite(height) || !(smallest > 0))
        throw InputError("The section outlines span more than can be meshed (x from " + Short(m.ZONE_XMIN, 4) +
                         " to " + Short(m.ZONE_XMAX, 4) + " mm, y from " + Short(m.ZONE_YMIN, 4) + " to " +
                         Short(m.ZONE_YMAX, 4) + " mm). Check the outline coordinates.");
    throw InputError("Mesh size " + Trim(sizeText) + " is too fine for this section, which spans " +
                     Short(width, 4) + " mm by " + Short(height, 4) + " mm: it would need more than " + most +
                     " mesh nodes, the most that can be meshed. Choose a mesh size of at least " +
                     Short(smallest, 2) + ", or check the outline coordinates.");
}
} // namespace

double CheckedMeshSize(const SectionModel& m, const std::string& text)
{
    const double h = ReadMeshSize(text);
    CheckNodeCount(m, h, text);
    return h;
}

void MeshSection(SectionModel& m, const MeshSettings& s, Notifier& notifier, WindowSize window)
{
    CLEAR_MESH(m);
    const double h = ReadMeshSize(s.meshSizeText);
    m.MESH_SIZE = h;
    m.MESH_STEP = h;
    CALC_POLY_ZONE(m, window.width, window.height);
    CheckOutlines(m);
    CheckGrades(m, s);
    CheckNodeCount(m, h, s.meshSizeText);
    CheckOutlineShapes(m);
    WarnBarsOutsideConcrete(m, notifier);
    if (const std::string fault = CoreFault(m); !fault.empty())
        notifier.Message("The confined core " + fault +
                         "; the section is meshed without it, all its concrete as cover concrete. Generate or "
                         "import the section again to confine it.");
    GenerateMeshNodes(m);
    GEN_MESH_TRIANGLE(m, notifier);
    SPLIT_CORE_SHELLS(m);
    CALC_TRI_AREA(m);
    CHECK_MESH_AREA(m, s.concreteGradeItem + 1, s.steelGradeItem + 1);
    GEN_USER_DEFINE_SECTION(m, s.rebarGradeItem + 1);
    GEN_FIB_MAT(m);
    CALC_AREA_RATIO(m);
    m.MESH_REV = ++m.SECTION_REV;
}

bool MeshAgainIfChanged(SectionModel& m, const MeshSettings& s, Notifier& notifier, WindowSize window)
{
    if (!MeshOutOfDate(m))
        return false;
    MeshSection(m, s, notifier, window);
    return true;
}

void OutlineAreaRatio(SectionModel& m)
{
    const std::vector<TGPointF> concrete = ToPoints(m.CONC_POLY, m.NCONC_POINT);
    double concreteArea = 0, steelArea = 0, rebarArea = 0;
    if (!concrete.empty())
        concreteArea = std::fabs(IntegratePolygon(m.CONC_POLY, m.NCONC_POINT).A);
    for (int k = 1; k <= m.NSTEELPOLY && k < static_cast<int>(m.STEEL_POLYS.size()); ++k) {
        const TPOLYSHAPE& p = m.STEEL_POLYS[static_cast<size_t>(k)];
        const PolygonIntegrals g = IntegratePolygon(p.PT, p.NPOINT);
        if (!(g.A != 0) || !std::isfinite(g.A))
            continue;
        steelArea += std::fabs(g.A);
        const std::vector<TGPointF> steel = ToPoints(p.PT, p.NPOINT);
        const bool inConcrete = !concrete.empty() && std::none_of(steel.begin(), steel.end(), [&](TGPointF q) {
            return PointInPolygon(concrete.data(), static_cast<int>(concrete.size()), q) == PIP_OUTSIDE;
        });
        if (inConcrete)
            concreteArea -= std::fabs(g.A); // steel takes the place of the concrete it lies in
    }
    for (int j = 1; j <= m.NBAR && j < static_cast<int>(m.BARS.size()); ++j)
        rebarArea += BarArea(m.BARS[static_cast<size_t>(j)].DB);
    SetAreaRatio(m, concreteArea, steelArea, rebarArea);
}

namespace {

// The items of the grade boxes, in box order.
std::vector<std::string> ConcreteItems()
{
    std::vector<std::string> items;
    for (int fcu = 20; fcu <= 100; fcu += 5)
        items.push_back("C" + FormatD(fcu));
    return items;
}

std::vector<std::string> SteelItems() { return {"STEEL1", "STEEL2", "STEEL3", "STEEL4", "STEEL5"}; }

int ItemIndex(const std::string& name, const std::vector<std::string>& items, const char* box)
{
    const std::string wanted = Trim(name);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == wanted)
            return static_cast<int>(i);
    std::string list;
    for (const auto& item : items)
        list += (list.empty() ? "" : ", ") + item;
    throw InputError("Unknown " + std::string(box) + " \"" + name + "\"; choose one of " + list + ".");
}

} // namespace

MeshSettings MeshSettingsOf(const MeshNames& o)
{
    return {o.meshSize, ItemIndex(o.concreteGrade, ConcreteItems(), "concrete grade"),
            ItemIndex(o.rebarGrade, SteelItems(), "rebar grade"), ItemIndex(o.steelGrade, SteelItems(), "steel grade")};
}

SectionModel OpenAndMesh(const std::string& path, const MeshSettings& s, Notifier& notifier)
{
    SectionModel m;
    StartUp(m);
    OpenSection(m, path);
    MeshSection(m, s, notifier);
    return m;
}

} // namespace korsec
