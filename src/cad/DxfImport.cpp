#include "cad/DxfImport.h"

#include "model/Geometry.h"
#include "util/Errors.h"
#include "util/Format.h"
#include "util/TextFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace korsec {

const char* const DXF_FILE_FILTER = "AutoCAD_DXF|*.dxf";

namespace {

const char* const CONCRETE_LAYER = "POLY";
const char* const STEEL_LAYER = "STEEL";

bool OnLayer(const DxfEntityRef& e, const char* layer)
{
    return SameDxfName(e.layer, layer);
}

// Point list of N vertices in N + 1 slots.
std::vector<TPOS> WithSpareSlot(std::vector<TPOS> pts)
{
    pts.push_back(TPOS{});
    return pts;
}

} // namespace

void GET_CONC_POLY_INFO_DXF(SectionModel& m, const DxfDrawing& dwg)
{
    const DxfEntityRef* last = nullptr;
    for (const DxfEntityRef& e : dwg.polylines)
        if (OnLayer(e, CONCRETE_LAYER))
            last = &e;
    std::vector<TPOS> pts;
    if (last)
        pts = ReadDxfPolyline(dwg, *last);
    const int n = static_cast<int>(pts.size());
    m.CONC_POLY = WithSpareSlot(std::move(pts));
    m.NCONC_POINT = n;
    // No outline, or one without area, has no centroid: the origin stands in.
    m.CONC_CX = m.CONC_CY = 0;
    const PolygonIntegrals g = IntegratePolygon(m.CONC_POLY, n);
    if (g.A != 0 && std::isfinite(g.Sx / g.A) && std::isfinite(g.Sy / g.A)) {
        m.CONC_CX = g.Sx / g.A;
        m.CONC_CY = g.Sy / g.A;
    }
}

void GET_STEEL_POLY_INFO_DXF(SectionModel& m, const DxfDrawing& dwg)
{
    m.NSTEELPOLY = 0;
    SetLength(m.STEEL_POLYS, 0);
    for (const DxfEntityRef& e : dwg.polylines) {
        if (!OnLayer(e, STEEL_LAYER))
            continue;
        TPOLYSHAPE s;
        s.PT = ReadDxfPolyline(dwg, e);
        s.NPOINT = static_cast<int>(s.PT.size());
        s.PT.push_back(TPOS{});
        m.STEEL_POLYS.push_back(std::move(s));
        ++m.NSTEELPOLY;
    }
}

void GET_REBAR_INFO_DXF(SectionModel& m, const DxfDrawing& dwg)
{
    m.NBAR = 0;
    SetLength(m.BARS, 0);
    for (const DxfEntityRef& e : dwg.circles) {
        m.BARS.push_back(ReadDxfCircle(dwg, e));
        ++m.NBAR;
    }
}

namespace {

// Exact position equality, with -0 and +0 the same as == has it.
struct PositionKey {
    std::uint64_t x, y;
    bool operator==(const PositionKey&) const = default;
};
struct PositionHash {
    size_t operator()(const PositionKey& k) const
    {
        return std::hash<std::uint64_t>{}(k.x * 0x9E3779B97F4A7C15ULL ^ k.y);
    }
};
PositionKey KeyOf(const TBAR& b)
{
    return {std::bit_cast<std::uint64_t>(b.X + 0.0), std::bit_cast<std::uint64_t>(b.Y + 0.0)};
}

} // namespace

void REMOVE_REP_REBAR(SectionModel& m)
{
    // A hash of the kept positions keeps drawings with many circles linear.
    std::unordered_set<PositionKey, PositionHash> kept;
    std::vector<TBAR> bars(1);
    const int n = std::min(m.NBAR, static_cast<int>(m.BARS.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        const TBAR& b = m.BARS[static_cast<size_t>(i)];
        if (!kept.insert(KeyOf(b)).second)
            continue;
        TBAR copy;
        copy.X = b.X;
        copy.Y = b.Y;
        copy.DB = b.DB;
        bars.push_back(copy);
    }
    m.BARS = std::move(bars);
    m.NBAR = static_cast<int>(m.BARS.size()) - 1;
}

namespace {

// Refuses a drawing with nothing the import reads, after saying what it
// leaves out.
void CheckDrawing(const DxfDrawing& dwg, Notifier& notifier)
{
    const auto outlines = std::count_if(dwg.polylines.begin(), dwg.polylines.end(),
                                        [](const DxfEntityRef& e) { return OnLayer(e, CONCRETE_LAYER); });
    const auto steel = std::count_if(dwg.polylines.begin(), dwg.polylines.end(),
                                     [](const DxfEntityRef& e) { return OnLayer(e, STEEL_LAYER); });
    if (outlines == 2)
        notifier.Message("The drawing has 2 polylines on layer POLY: the last one is the concrete outline, the "
                         "other one is not imported.");
    else if (outlines > 2)
        notifier.Message("The drawing has " + FormatD(outlines) +
                         " polylines on layer POLY: the last one is the concrete outline, the other " +
                         FormatD(outlines - 1) + " are not imported.");
    if (dwg.circlesInBlocks == 1)
        notifier.Message("1 circle inside a block is not imported as a bar: explode the block to import it.");
    else if (dwg.circlesInBlocks > 1)
        notifier.Message(FormatD(static_cast<long long>(dwg.circlesInBlocks)) +
                         " circles inside blocks are not imported as bars: explode the blocks to import them.");
    if (outlines == 0 && steel == 0 && dwg.circles.empty())
        throw FileError("The drawing holds no section: no polyline on layer POLY or STEEL and no circle.");
}

void ReadDrawing(SectionModel& m, const DxfDrawing& dwg, WindowSize window)
{
    GET_CONC_POLY_INFO_DXF(m, dwg);
    GET_STEEL_POLY_INFO_DXF(m, dwg);
    GET_REBAR_INFO_DXF(m, dwg);
    REMOVE_REP_REBAR(m);
    CALC_POLY_CENTER_POINT(m);
    // The drawing gives no steel areas; the steel centroid and the view fit
    // need them.
    CALC_STEEL_SECTION_AREA(m);
    CALC_POLY_ZONE(m, window.width, window.height);
}

} // namespace

void ImportDxfFile(SectionModel& m, const std::string& path, Notifier& notifier, WindowSize window)
{
    const std::string text = DecodeDxfText(ReadFileBytes(path));
    const DxfDrawing dwg = ScanDxfDrawing(text);
    CheckDrawing(dwg, notifier);
    CLEAR_MODEL(m);
    m.SEC_LINES.clear();
    ReadDrawing(m, dwg, window);
}

void ImportDxfText(SectionModel& m, std::string_view text, Notifier& notifier, WindowSize window)
{
    const DxfDrawing dwg = ScanDxfDrawing(text);
    CheckDrawing(dwg, notifier);
    ReadDrawing(m, dwg, window);
}

} // namespace korsec
