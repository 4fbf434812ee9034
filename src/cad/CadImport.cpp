#include "cad/CadImport.h"

#include "model/Geometry.h"
#include "model/SectionLimits.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <cmath>

namespace korsec {

const char* const CAD_SELECTION_SET = "SSET";
const char* const CAD_SELECTION_PROMPT = "SELECT THE PILE TEXT ... ... ...";

namespace {

const char* const POLYLINE_CLASS = "AcDbPolyline";
const char* const CIRCLE_CLASS = "AcDbCircle";

// The platform's texts for a value of the wrong type or an array too short.
const char* const BAD_VARIANT = "Invalid variant type conversion";
const char* const BAD_INDEX = "Variant or safe array index out of bounds";

std::string Text(CadApplication& app, std::int32_t i, const char* name)
{
    const CadValue v = app.ObjectProperty(i, name);
    if (const auto* s = std::get_if<std::string>(&v))
        return *s;
    throw CadError(BAD_VARIANT);
}

std::vector<double> Reals(CadApplication& app, std::int32_t i, const char* name)
{
    CadValue v = app.ObjectProperty(i, name);
    auto* a = std::get_if<std::vector<double>>(&v);
    if (!a)
        throw CadError(BAD_VARIANT);
    for (double x : *a)
        if (!std::isfinite(x))
            throw CadError(BAD_VARIANT);
    return std::move(*a);
}

double Real(CadApplication& app, std::int32_t i, const char* name)
{
    const CadValue v = app.ObjectProperty(i, name);
    if (const auto* d = std::get_if<double>(&v); d && std::isfinite(*d))
        return *d;
    if (const auto* n = std::get_if<std::int32_t>(&v))
        return *n;
    throw CadError(BAD_VARIANT);
}

bool IsPolylineOn(CadApplication& app, std::int32_t i, const char* layer)
{
    return Text(app, i, "objectname") == POLYLINE_CLASS && Text(app, i, "LAYER") == layer;
}

// A picked object as a message names it: "The picked circle (object 2 of 5)".
std::string Picked(const char* what, std::int32_t i, int count)
{
    return std::string("The picked ") + what + " (object " + FormatD(i + 1) + " of " + FormatD(count) + ")";
}

// Refuses a picked outline with a point that a section file would not keep.
void CheckOutline(const std::vector<TPOS>& pts, const char* what, std::int32_t i, int count)
{
    for (const TPOS& p : pts)
        if (const std::string why = PointFault(p.X, p.Y); !why.empty())
            throw InputError(Picked(what, i, count) + " has a point at " + why + ".");
}

// The picked polyline's n vertices followed by vertex 0 again, and the
// integrals of the closed polygon over its n edges.
std::vector<TPOS> ClosedOutline(CadApplication& app, std::int32_t i, PolygonIntegrals& g)
{
    const std::vector<double> c = Reals(app, i, "Coordinates");
    std::vector<TPOS> pts;
    for (size_t j = 0; j + 1 < c.size(); j += 2)
        pts.push_back({c[j], c[j + 1]});
    g = IntegratePolygon(pts, static_cast<int>(pts.size()));
    if (!pts.empty())
        pts.push_back(pts[0]);
    return pts;
}

// Centroid of the integrals; the origin when the outline has no area.
TPOS CentroidOf(const PolygonIntegrals& g)
{
    if (g.A == 0 || !std::isfinite(g.Sx / g.A) || !std::isfinite(g.Sy / g.A))
        return {};
    return {g.Sx / g.A, g.Sy / g.A};
}

void ReadConcrete(SectionModel& m, CadApplication& app, int count)
{
    for (std::int32_t i = 0; i < count; ++i) {
        if (!IsPolylineOn(app, i, "POLY"))
            continue;
        CLEAR_MODEL(m);
        PolygonIntegrals g;
        std::vector<TPOS> pts = ClosedOutline(app, i, g);
        CheckOutline(pts, "polyline on layer POLY", i, count);
        m.NCONC_POINT = static_cast<int>(pts.size());
        pts.push_back(TPOS{});
        m.CONC_POLY = std::move(pts);
        const TPOS c = CentroidOf(g);
        m.CONC_CX = c.X;
        m.CONC_CY = c.Y;
    }
}

void ReadSteel(SectionModel& m, CadApplication& app, int count)
{
    m.NSTEELPOLY = 0;
    SetLength(m.STEEL_POLYS, 0);
    for (std::int32_t i = 0; i < count; ++i) {
        if (!IsPolylineOn(app, i, "STEEL"))
            continue;
        PolygonIntegrals g;
        TPOLYSHAPE s;
        s.PT = ClosedOutline(app, i, g);
        CheckOutline(s.PT, "polyline on layer STEEL", i, count);
        s.NPOINT = static_cast<int>(s.PT.size());
        s.PT.push_back(TPOS{});
        const TPOS c = CentroidOf(g);
        s.CX = c.X;
        s.CY = c.Y;
        s.GAREA = std::isfinite(g.A) ? std::fabs(g.A) : 0;
        m.STEEL_POLYS.push_back(std::move(s));
        ++m.NSTEELPOLY;
    }
}

void ReadBars(SectionModel& m, CadApplication& app, int count)
{
    m.NBAR = 0;
    SetLength(m.BARS, 0);
    for (std::int32_t i = 0; i < count; ++i) {
        if (Text(app, i, "objectname") != CIRCLE_CLASS)
            continue;
        const std::vector<double> c = Reals(app, i, "Center");
        if (c.size() < 2)
            throw CadError(BAD_INDEX);
        TBAR b;
        b.X = c[0];
        b.Y = c[1];
        b.DB = Real(app, i, "Diameter");
        if (const std::string why = PointFault(b.X, b.Y); !why.empty())
            throw InputError(Picked("circle", i, count) + " has its centre at " + why + ".");
        if (const std::string why = BarDiameterFault(b.DB); !why.empty())
            throw InputError(Picked("circle", i, count) + " has a diameter of " + why + ".");
        m.BARS.push_back(b);
        ++m.NBAR;
    }
}

} // namespace

void ImportFromCad(SectionModel& m, CadAutomation& cad, WindowSize window)
{
    const std::unique_ptr<CadApplication> app = cad.GetActiveApplication(m.ACAD_PROGID);
    // Every named selection set of the drawing goes, so "SSET" can be added.
    const int sets = app->SelectionSetCount();
    for (int k = 0; k < sets; ++k)
        app->DeleteSelectionSet(0);
    app->AddSelectionSet(CAD_SELECTION_SET);
    app->ClearSelection();
    app->Prompt(CAD_SELECTION_PROMPT);
    app->SelectOnScreen();
    const int count = app->SelectedCount();
    SectionModel built = m;
    ReadConcrete(built, *app, count);
    ReadSteel(built, *app, count);
    ReadBars(built, *app, count);
    // The reference point follows the new outlines before the view is fitted.
    CALC_POLY_CENTER_POINT(built);
    CALC_POLY_ZONE(built, window.width, window.height);
    CheckSectionReadsBack(built, "The picked section");
    m = std::move(built);
}

} // namespace korsec
