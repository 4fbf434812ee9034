#include "builders/TypicalSection.h"

#include "builders/SectionWrites.h"
#include "model/Geometry.h"
#include "model/SectionLimits.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <vector>

namespace korsec {

const std::array<const char*, TYPICAL_SHAPE_COUNT> TYPICAL_SHAPE_ITEMS = {"Rectangle Column",
                                                                          "Rectangle Beam",
                                                                          "Circular Column",
                                                                          "I Section[3]",
                                                                          "T Section[4]",
                                                                          "Channel Section[5]",
                                                                          "Angle Section[6]",
                                                                          "Taper Section[7]",
                                                                          "Ellipse Section[8]",
                                                                          "General I Section[9]",
                                                                          "Taper T Section[10]",
                                                                          "Taper Angle Section[11]",
                                                                          "Taper I Section[12]",
                                                                          "Recto Circular Section[13]",
                                                                          "Recto Circular Ellipse[14]"};

namespace {

using Field = double TypicalSectionParams::*;

struct Dimension {
    const char* label;
    Field field;
    const char* text; // default
};

using P_ = TypicalSectionParams;

const std::vector<Dimension> RECT = {{"Section Dim B", &P_::B, "800"}, {"Section Dim H", &P_::H, "1000"}};
const std::vector<Dimension> CIRCLE = {{"Section Dia D(mm)", &P_::D, "800"}};
const std::vector<Dimension> I_LIKE = {{"Overall depth(D)", &P_::D, "1000"},
                                       {"Flange width(W)", &P_::W, "1000"},
                                       {"Flange thickness(T)", &P_::T, "200"},
                                       {"Web thickness(t)", &P_::t, "200"}};
const std::vector<Dimension> TAPER = {
    {"Depth(D)", &P_::D, "1000"}, {"Top width(Wt)", &P_::Wt, "600"}, {"Bottom thickness(Wb)", &P_::Wb, "400"}};
const std::vector<Dimension> ELLIPSE = {{"Depth(D)", &P_::D, "1000"}, {"Width(W)", &P_::W, "600"}};
const std::vector<Dimension> GENERAL_I = {
    {"Overall depth(D)", &P_::D, "2000"},      {"Flange width Top(Wt)", &P_::Wt, "1200"},
    {"Flange width Bot(Wb)", &P_::Wb, "1600"}, {"Flange thick Top(Tt)", &P_::Tt, "200"},
    {"Flange thick Bot(Tb)", &P_::Tb, "200"},  {"Web thick(t)", &P_::t, "200"}};
const std::vector<Dimension> TAPER_T = {{"Overall depth(D)", &P_::D, "1000"},
                                        {"Flange width(W)", &P_::W, "1000"},
                                        {"Flange thick(T)", &P_::T, "200"},
                                        {"Web thick Top(tt)", &P_::tt, "400"},
                                        {"Web thick Bot(tb)", &P_::tb, "300"}};
const std::vector<Dimension> TAPER_I = {
    {"Overall depth(D)", &P_::D, "1000"},     {"Flange width Top(Wt)", &P_::Wt, "1000"},
    {"Flange width Bot(Wb)", &P_::Wb, "800"}, {"Flange thick Top(Tt)", &P_::Tt, "200"},
    {"Flange thick Bot(Tb)", &P_::Tb, "150"}, {"Web thick Top(tt)", &P_::tt, "300"},
    {"Web thick Bot(tb)", &P_::tb, "250"}};
const std::vector<Dimension> ROUNDED = {{"Depth(D)", &P_::D, "1200"}, {"Width(W)", &P_::W, "600"}};
const std::vector<Dimension> ROUNDED_ELLIPSE = {{"Depth(D)", &P_::D, "1600"},
                                                {"Depth flat(d)", &P_::d, "1400"},
                                                {"Width(W)", &P_::W, "1000"},
                                                {"Width flat(w)", &P_::w, "800"}};

const std::vector<Dimension>& Dimensions(int k)
{
    static const std::array<const std::vector<Dimension>*, TYPICAL_SHAPE_COUNT> rows = {
        &RECT,    &RECT,      &CIRCLE,  &I_LIKE,  &I_LIKE,  &I_LIKE,  &I_LIKE,         &TAPER,
        &ELLIPSE, &GENERAL_I, &TAPER_T, &TAPER_T, &TAPER_I, &ROUNDED, &ROUNDED_ELLIPSE};
    return *rows[static_cast<size_t>(k)];
}

void CheckShape(int k)
{
    if (k < 0 || k >= TYPICAL_SHAPE_COUNT)
        throw InputError("No typical section shape " + FormatD(k) + "; the shapes are 0 to 14.");
}

// Bar group captions and "Number" defaults of the shapes with a bar layout.
void SetBarGroups(TypicalSectionControls& c, int k)
{
    static const char* const captions[3][3] = {{"X-Dir Rebar", "Y-Dir Rebar", "Corner Rebar"},
                                               {"Top Rebar", "Bot Rebar", "Side Rebar"},
                                               {"Main Rebar", "", ""}};
    c.Label5 = captions[k][0];
    c.Label6 = captions[k][1];
    c.Label7 = captions[k][2];
    c.Edit[5] = k == 2 ? "12" : "2";
    c.Edit[8] = "2";
    c.ReinforcementVisible = true;
    for (int i = 7; i <= 9; ++i)
        c.EditVisible[static_cast<size_t>(i)] = k != 2;
    c.EditVisible[10] = c.EditVisible[11] = true;
}

} // namespace

TypicalSectionControls::TypicalSectionControls()
    : KEdit{"", "800", "1200", "800", "1200", "800", "1200", "1200"}, Label5("X-Dir Rebar"), Label6("Y-Dir Rebar"),
      Label7("Corner Rebar"), Edit{"", "", "", "35", "1", "2", "25", "1", "2", "25", "1", "25", "25", "24", "25", "0"}
{
    KLabel.fill("");
    KEditVisible.fill(true);
    EditVisible.fill(true);
}

std::string* TypicalSectionControls::Find(const std::string& name)
{
    if (const int k = ControlNumber(name, "KEdit"); k >= 1 && k <= 7)
        return &KEdit[static_cast<size_t>(k)];
    if (const int e = ControlNumber(name, "Edit"); e >= 3 && e <= 15)
        return &Edit[static_cast<size_t>(e)];
    return Ties.Find(name);
}

void TypicalSectionBuilder::ComboBox1Change()
{
    const int k = controls.ComboBox1;
    CheckShape(k);
    controls.Image1Source = StripPanelOf(k, TYPICAL_PANEL_STEP, -1.0, TYPICAL_STRIP_HEIGHT);
    for (size_t i = 1; i <= 7; ++i) {
        controls.KLabel[i].clear();
        controls.KEditVisible[i] = false;
        controls.KEdit[i] = "0";
    }
    controls.ReinforcementVisible = false;
    const std::vector<Dimension>& dims = Dimensions(k);
    for (size_t i = 0; i < dims.size(); ++i) {
        controls.KLabel[i + 1] = dims[i].label;
        controls.KEditVisible[i + 1] = true;
        controls.KEdit[i + 1] = dims[i].text;
    }
    if (k == 2)
        controls.KEdit[2] = "1000"; // the circle keeps a hidden second dimension
    if (k <= 2)
        SetBarGroups(controls, k);
}

void TypicalSectionBuilder::Button1Click(SectionModel& m, WindowSize window)
{
    const int k = controls.ComboBox1;
    CheckShape(k);
    if (controls.Ties.Confine && k != 0 && k != 2)
        throw InputError("A confined core is generated for the rectangular and circular columns only, not the " +
                         std::string(TYPICAL_SHAPE_ITEMS[static_cast<size_t>(k)]) + ".");
    CLEAR_MODEL(m);
    if (k <= 2) {
        typical::INPUT_SECTION_RECT(controls, params);
        typical::CheckLayoutDiameters(k, controls, params);
        const TieValues ties = ReadTies(controls.Ties, k == 0);
        if (k == 0)
            typical::FORM_FIBER_RECT_COL(m, params, window);
        else if (k == 1)
            typical::FORM_FIBER_RECT_BEAM(m, params, window);
        else
            typical::FORM_FIBER_CIRCLE(m, params, window);
        typical::FORM_REBAR_SECTION(m, k, params);
        if (k == 0)
            WriteRectangularCore(m, params.B, params.H, ties, grades);
        else if (k == 2)
            WriteCircularCore(m, params.D, ties, grades);
    } else {
        typical::INPUT_SECTION(k, controls, params);
        typical::FORM_FIBER_SECTION(m, k, params);
        typical::FORM_REBAR_SECTION(m, k, params);
        typical::FORM_REBAR_POINT(m, controls, params);
    }
    CALC_POLY_ZONE(m, window.width, window.height);
    CheckSectionReadsBack(m, "The section");
}

namespace typical {

namespace {

// The caption a dimension edit shows, or its control name while it shows none.
std::string KCaption(const TypicalSectionControls& c, size_t i)
{
    return c.KLabel[i].empty() ? "KEdit" + FormatD(static_cast<long long>(i)) : c.KLabel[i];
}

// The caption of a bar group's edit as the window shows it: the group's row
// label and the column heading ("Y-Dir Rebar Diameter").
std::string BarCaption(const std::string& group, const char* column)
{
    return group + " " + column;
}

} // namespace

void CheckLayoutDiameters(int KSEC, const TypicalSectionControls& c, const TypicalSectionParams& P)
{
    CheckGroupDiameter(P.first, BarCaption(c.Label5, "Diameter"));
    if (KSEC == 2)
        return;
    CheckGroupDiameter(P.second, BarCaption(c.Label6, "Diameter"));
    if (KSEC == 0)
        CheckBundleDiameter(P.third.number, P.third.dia, BarCaption(c.Label7, "Number"),
                            BarCaption(c.Label7, "Diameter"));
    else
        CheckGroupDiameter({1, P.third.number, P.third.dia}, BarCaption(c.Label7, "Diameter"));
}

void INPUT_SECTION_RECT(const TypicalSectionControls& c, TypicalSectionParams& P)
{
    const double first = ReadLength(c.KEdit[1], KCaption(c, 1));
    P.B = P.D = first; // B of the rectangles, D of the circle
    P.H = ReadLength(c.KEdit[2], KCaption(c, 2));
    P.meshNum = StrToInt(c.Edit[13]);
    P.typicalDia = ReadDiameter(c.Edit[14], "Typical Rebar Diameter");
    P.s = ReadLength(c.Edit[12], "Row Spacer");
    P.d1 = ReadLength(c.Edit[3], "Rebar Distance d1(mm)");
    P.first.rows = StrToInt(c.Edit[4]);
    P.first.number = StrToInt(c.Edit[5]);
    P.first.dia = ReadDiameter(c.Edit[6], BarCaption(c.Label5, "Diameter"));
    P.second.rows = StrToInt(c.Edit[7]);
    P.second.number = StrToInt(c.Edit[8]);
    P.second.dia = ReadDiameter(c.Edit[9], BarCaption(c.Label6, "Diameter"));
    P.third.dia = ReadDiameter(c.Edit[11], BarCaption(c.Label7, "Diameter"));
    P.third.number = StrToInt(c.Edit[10]);
}

void INPUT_SECTION(int KSEC, const TypicalSectionControls& c, TypicalSectionParams& P)
{
    CheckShape(KSEC);
    P.d1 = ReadLength(c.Edit[3], "Rebar Distance d1(mm)");
    const std::vector<Dimension>& dims = Dimensions(KSEC);
    for (size_t i = 0; i < dims.size(); ++i)
        P.*(dims[i].field) = ReadLength(c.KEdit[i + 1], dims[i].label);
}

// The centred B x H rectangle with the given bars (laid out before anything
// is written, so a refused layout leaves the model as it was).
static void FormRectangle(SectionModel& m, const TypicalSectionParams& P, WindowSize window,
                          const std::vector<TBAR>& bars)
{
    WriteConcreteOutline(m, ConcreteRectangle(P.B, P.H));
    SetCentredConcrete(m);
    CALC_POLY_ZONE(m, window.width, window.height);
    WriteBars(m, bars);
}

void FORM_FIBER_RECT_COL(SectionModel& m, const TypicalSectionParams& P, WindowSize window)
{
    FormRectangle(m, P, window,
                  ColumnBars(P.B, P.H, P.d1, P.s, P.first, P.second, P.third.number, P.third.dia));
}

void FORM_FIBER_RECT_BEAM(SectionModel& m, const TypicalSectionParams& P, WindowSize window)
{
    FormRectangle(m, P, window, BeamBars(P.B, P.H, P.d1, P.s, P.first, P.second, P.third.number, P.third.dia));
}

void FORM_FIBER_CIRCLE(SectionModel& m, const TypicalSectionParams& P, WindowSize window)
{
    // "Circle Section Mesh Num" does not change the outline: always 24 points.
    const std::vector<TBAR> bars = CircleBars(P.D, P.d1, P.s, P.first);
    WriteConcreteOutline(m, CircleFromFirstStep(P.D, 24));
    SetCentredConcrete(m);
    CALC_POLY_ZONE(m, window.width, window.height);
    WriteBars(m, bars);
}

void FORM_FIBER_SECTION(SectionModel& m, int KSEC, const TypicalSectionParams& P)
{
    WriteConcreteOutline(m, Outline(KSEC, P));
    CALC_POLY_CENTER_POINT(m);
}

void FORM_REBAR_SECTION(SectionModel& m, int KSEC, const TypicalSectionParams& P)
{
    WriteRebarPolyline(m, RebarPolyline(KSEC, P));
}

void FORM_REBAR_POINT(SectionModel& m, const TypicalSectionControls& c, TypicalSectionParams& P)
{
    P.typicalDia = ReadDiameter(c.Edit[14], "Typical Rebar Diameter");
    if (m.NREBAR_POINT > 0)
        CheckBarDiameter(P.typicalDia, "\"Typical Rebar Diameter\" is");
    std::vector<TBAR> bars(static_cast<size_t>(m.NREBAR_POINT));
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].X = m.REBAR_POLY[i].X;
        bars[i].Y = m.REBAR_POLY[i].Y;
        bars[i].DB = P.typicalDia;
    }
    WriteBars(m, bars);
}

} // namespace typical
} // namespace korsec
