#include "cad/DxfImport.h"

#include "mesh/CoreRegion.h"
#include "model/Geometry.h"
#include "model/SectionLimits.h"
#include "util/Errors.h"
#include "util/Format.h"
#include "util/TextFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <unordered_set>

namespace korsec {

const char* const DXF_FILE_FILTER = "AutoCAD_DXF|*.dxf";

namespace {

const char* const CONCRETE_LAYER = "POLY";
const char* const STEEL_LAYER = "STEEL";
const char* const CORE_LAYER = "CORE";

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

// How the drawing's coordinates became millimetres, for a message about them.
std::string ScaledNote(const DxfUnits& units)
{
    return units.scale == 1 ? std::string()
                            : " (the drawing is in " + std::string(units.name) + ", scaled by " +
                                  LengthText(units.scale) + " to millimetres)";
}

// A polyline's points in millimetres, each within what a section file keeps.
std::vector<TPOS> ReadOutline(const DxfDrawing& dwg, const DxfEntityRef& e, const DxfUnits& units)
{
    std::vector<TPOS> pts = ReadDxfPolyline(dwg, e);
    for (TPOS& p : pts) {
        p = {p.X * units.scale, p.Y * units.scale};
        if (const std::string why = PointFault(p.X, p.Y); !why.empty())
            throw FileError(WithLine("The " + DxfEntityName(dwg, e) + " on layer " + EscapeControlBytes(e.layer) +
                                         " has a point at " + why + ScaledNote(units),
                                     DxfEntityLine(dwg, e)));
    }
    return pts;
}

// A circle's bar in millimetres, its centre and diameter within what a
// section file keeps.
TBAR ReadBar(const DxfDrawing& dwg, const DxfEntityRef& e, const DxfUnits& units)
{
    TBAR b = ReadDxfCircle(dwg, e);
    b.X *= units.scale;
    b.Y *= units.scale;
    b.DB *= units.scale;
    if (const std::string why = PointFault(b.X, b.Y); !why.empty())
        throw FileError(WithLine("The " + DxfEntityName(dwg, e) + " has its centre at " + why + ScaledNote(units),
                                 DxfEntityLine(dwg, e)));
    if (const std::string why = BarDiameterFault(b.DB); !why.empty()) {
        const std::string radius = DxfEntityText(dwg, e, 40);
        throw FileError(WithLine("The " + DxfEntityName(dwg, e) + " (radius " +
                                     (radius.empty() ? "0" : EscapeControlBytes(radius)) + ") makes a bar of " + why +
                                     ScaledNote(units),
                                 DxfEntityLine(dwg, e, 40)));
    }
    return b;
}

} // namespace

void GET_CONC_POLY_INFO_DXF(SectionModel& m, const DxfDrawing& dwg, const DxfUnits& units)
{
    const DxfEntityRef* last = nullptr;
    for (const DxfEntityRef& e : dwg.polylines)
        if (OnLayer(e, CONCRETE_LAYER))
            last = &e;
    std::vector<TPOS> pts;
    if (last)
        pts = ReadOutline(dwg, *last, units);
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

void GET_CORE_POLY_INFO_DXF(SectionModel& m, const DxfDrawing& dwg, const DxfUnits& units)
{
    const DxfEntityRef* last = nullptr;
    for (const DxfEntityRef& e : dwg.polylines)
        if (OnLayer(e, CORE_LAYER))
            last = &e;
    ClearCore(m);
    if (!last)
        return;
    std::vector<TPOS> pts = ReadOutline(dwg, *last, units);
    const std::string flags = DxfEntityText(dwg, *last, 70);
    const bool flagged = !flags.empty() && (StrToInt(flags) & 1) != 0;
    const bool returns = pts.size() > 1 && pts.front().X == pts.back().X && pts.front().Y == pts.back().Y;
    const std::string name = "The " + DxfEntityName(dwg, *last) + " on layer " + EscapeControlBytes(last->layer);
    if (!flagged && !returns)
        throw FileError(WithLine(name + " is not closed: the confined core's outline must be a closed polyline",
                                 DxfEntityLine(dwg, *last)));
    if (returns)
        pts.pop_back();
    SectionModel core;
    core.CONC_POLY = m.CONC_POLY;
    core.NCONC_POINT = m.NCONC_POINT;
    core.NCORE_POINT = static_cast<int>(pts.size());
    core.CORE_POLY = WithSpareSlot(pts);
    if (const std::string fault = CoreFault(core); !fault.empty())
        throw FileError(WithLine(name + ", the confined core's outline, " + fault + ScaledNote(units),
                                 DxfEntityLine(dwg, *last)));
    m.NCORE_POINT = core.NCORE_POINT;
    m.CORE_POLY = std::move(core.CORE_POLY);
}

void GET_STEEL_POLY_INFO_DXF(SectionModel& m, const DxfDrawing& dwg, const DxfUnits& units)
{
    m.NSTEELPOLY = 0;
    SetLength(m.STEEL_POLYS, 0);
    for (const DxfEntityRef& e : dwg.polylines) {
        if (!OnLayer(e, STEEL_LAYER))
            continue;
        TPOLYSHAPE s;
        s.PT = ReadOutline(dwg, e, units);
        s.NPOINT = static_cast<int>(s.PT.size());
        s.PT.push_back(TPOS{});
        m.STEEL_POLYS.push_back(std::move(s));
        ++m.NSTEELPOLY;
    }
}

void GET_REBAR_INFO_DXF(SectionModel& m, const DxfDrawing& dwg, const DxfUnits& units)
{
    m.NBAR = 0;
    SetLength(m.BARS, 0);
    for (const DxfEntityRef& e : dwg.circles) {
        m.BARS.push_back(ReadBar(dwg, e, units));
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
    const auto cores = std::count_if(dwg.polylines.begin(), dwg.polylines.end(),
                                     [](const DxfEntityRef& e) { return OnLayer(e, CORE_LAYER); });
    if (cores > 1)
        notifier.Message("The drawing has " + FormatD(cores) +
                         " polylines on layer CORE: the last one is the confined core, the others are not imported.");
    else if (cores == 1)
        notifier.Message("The polyline on layer CORE is the confined core; its concrete follows the concrete "
                         "grade's own law until a confined law is chosen for it.");
    if (outlines == 0 && steel == 0 && dwg.circles.empty())
        throw FileError("The drawing holds no section: no polyline on layer POLY or STEEL and no circle.");
}

void ReadDrawing(SectionModel& m, const DxfDrawing& dwg, const DxfUnits& units, WindowSize window)
{
    GET_CONC_POLY_INFO_DXF(m, dwg, units);
    GET_CORE_POLY_INFO_DXF(m, dwg, units);
    GET_STEEL_POLY_INFO_DXF(m, dwg, units);
    GET_REBAR_INFO_DXF(m, dwg, units);
    REMOVE_REP_REBAR(m);
    CALC_POLY_CENTER_POINT(m);
    // The drawing gives no steel areas; the steel centroid and the view fit
    // need them.
    CALC_STEEL_SECTION_AREA(m);
    CALC_POLY_ZONE(m, window.width, window.height);
}

// The larger side of the box around the outlines and bars (mm).
double SpanOf(const SectionModel& m)
{
    double xmin = INFINITY, xmax = -INFINITY, ymin = INFINITY, ymax = -INFINITY;
    const auto take = [&](double x, double y, double r) {
        xmin = std::min(xmin, x - r);
        xmax = std::max(xmax, x + r);
        ymin = std::min(ymin, y - r);
        ymax = std::max(ymax, y + r);
    };
    for (int i = 0; i < m.NCONC_POINT; ++i)
        take(m.CONC_POLY[static_cast<size_t>(i)].X, m.CONC_POLY[static_cast<size_t>(i)].Y, 0);
    for (int k = 1; k <= m.NSTEELPOLY; ++k)
        for (int i = 0; i < m.STEEL_POLYS[static_cast<size_t>(k)].NPOINT; ++i)
            take(m.STEEL_POLYS[static_cast<size_t>(k)].PT[static_cast<size_t>(i)].X,
                 m.STEEL_POLYS[static_cast<size_t>(k)].PT[static_cast<size_t>(i)].Y, 0);
    for (int i = 1; i <= m.NBAR; ++i)
        take(m.BARS[static_cast<size_t>(i)].X, m.BARS[static_cast<size_t>(i)].Y, m.BARS[static_cast<size_t>(i)].DB / 2);
    return xmax >= xmin ? std::max(xmax - xmin, ymax - ymin) : 0;
}

// Says how the drawing's coordinates became millimetres: scaled by the units
// its header gives, or, without units, taken as millimetres, with a warning
// when the section's size says otherwise.
void ReportUnits(const SectionModel& m, const DxfDrawing& dwg, const DxfUnits& units, Notifier& notifier)
{
    const double span = SpanOf(m);
    const bool unlikely = span < MIN_LIKELY_SPAN || span > MAX_LIKELY_SPAN;
    if (units.scale != 1) {
        notifier.Message("The drawing is in " + std::string(units.name) + "; its coordinates were scaled by " +
                         LengthText(units.scale) + " to millimetres." +
                         (unlikely ? " Its section then spans " + LengthText(span) +
                                         " mm: the units the drawing gives may not be the ones it is drawn in."
                                   : std::string()));
        return;
    }
    if (dwg.insunits == 0 && unlikely)
        notifier.Message("The drawing does not give its units and was read as millimetres, and its section then "
                         "spans " +
                         LengthText(span) +
                         " mm: the drawing may not be in millimetres (give it its units, $INSUNITS, in the CAD "
                         "program to have them scaled).");
}

} // namespace

DxfUnits DxfDrawingUnits(const DxfDrawing& dwg)
{
    // $INSUNITS as AutoCAD lists it; 17 to 20 (gigametres, astronomical
    // units, light years, parsecs) measure no cross-section.
    static const DxfUnits known[] = {{"unitless", 1},
                                     {"inches", 25.4},
                                     {"feet", 304.8},
                                     {"miles", 1609344},
                                     {"millimetres", 1},
                                     {"centimetres", 10},
                                     {"metres", 1000},
                                     {"kilometres", 1e6},
                                     {"microinches", 25.4e-6},
                                     {"mils", 0.0254},
                                     {"yards", 914.4},
                                     {"angstroms", 1e-7},
                                     {"nanometres", 1e-6},
                                     {"micrometres", 1e-3},
                                     {"decimetres", 100},
                                     {"decametres", 1e4},
                                     {"hectometres", 1e5},
                                     {"gigametres", 0},
                                     {"astronomical units", 0},
                                     {"light years", 0},
                                     {"parsecs", 0},
                                     {"US survey feet", 1200e3 / 3937},
                                     {"US survey inches", 100e3 / 3937},
                                     {"US survey yards", 3600e3 / 3937},
                                     {"US survey miles", 6336e6 / 3937}};
    const int code = dwg.insunits;
    const std::string named = "The drawing's units, $INSUNITS " + FormatD(code);
    const char* remedy = ": set the drawing's units to millimetres (4), or to unitless (0) to import its "
                         "coordinates as millimetres";
    if (code < 0 || code >= static_cast<int>(std::size(known)))
        throw FileError(WithLine(named + ", are not units the import knows (0 to 24)" + remedy, dwg.insunitsLine));
    const DxfUnits& units = known[code];
    if (units.scale == 0)
        throw FileError(
            WithLine(named + " (" + units.name + "), are not a cross-section's" + remedy, dwg.insunitsLine));
    return units;
}

void ImportDxfFile(SectionModel& m, const std::string& path, Notifier& notifier, WindowSize window)
{
    const std::string text = DecodeDxfText(ReadFileBytes(path));
    SectionModel fresh = m;
    CLEAR_MODEL(fresh);
    fresh.SEC_LINES.clear();
    ImportDxfText(fresh, text, notifier, window);
    m = std::move(fresh);
}

void ImportDxfText(SectionModel& m, std::string_view text, Notifier& notifier, WindowSize window)
{
    const DxfDrawing dwg = ScanDxfDrawing(text);
    const DxfUnits units = DxfDrawingUnits(dwg);
    CheckDrawing(dwg, notifier);
    SectionModel built = m;
    ReadDrawing(built, dwg, units, window);
    CheckSectionKept(built, "The imported section");
    m = std::move(built);
    ReportUnits(m, dwg, units, notifier);
}

} // namespace korsec
