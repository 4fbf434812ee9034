#include "builders/CompositeSection.h"

#include "builders/RebarLayout.h"
#include "builders/SectionWrites.h"
#include "model/Geometry.h"
#include "model/SectionLimits.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <cmath>

namespace korsec {

const std::array<const char*, COMPOSITE_TYPE_COUNT> COMPOSITE_TYPE_ITEMS = {
    "Rect RC Column", "Cir RC Column", "Rect RC Beam", "Rect SRC Column",  "Cir SRC Column",
    "Rect SRC Beam",  "Rect CFT",      "Cir CFT",      "Rect SRC w/ Tube", "Cir SRC w/ Tube"};

namespace {

bool IsCircular(int TY)
{
    return TY == 1 || TY == 4 || TY == 7 || TY == 9;
}
bool HasColumnBars(int TY)
{
    return TY == 0 || TY == 3 || TY == 8;
}
bool HasBeamBars(int TY)
{
    return TY == 2 || TY == 5;
}

void CheckType(int TY)
{
    if (TY < 0 || TY >= COMPOSITE_TYPE_COUNT)
        throw InputError("No composite section type " + FormatD(TY) + "; the types are 0 to 9.");
}

BarGroup XDir(const CompositeSectionParams& P)
{
    return {P.LX, P.NX, P.DBX};
}
BarGroup YDir(const CompositeSectionParams& P)
{
    return {P.LY, P.NY, P.DBY};
}

void ReadBars(const CompositeSectionControls& c, CompositeSectionParams& P, int TY)
{
    P.LX = StrToInt(c.Edit[3]);
    P.NX = StrToInt(c.Edit[4]);
    P.DBX = ReadDiameter(c.Edit[5], "X-Dir Rebar Dia");
    if (IsCircular(TY))
        return;
    P.LY = StrToInt(c.Edit[6]);
    P.NY = StrToInt(c.Edit[7]);
    P.DBY = ReadDiameter(c.Edit[8], "Y-Dir Rebar Dia");
    if (HasColumnBars(TY)) {
        P.NC = StrToInt(c.Edit[19]);
        P.DC = ReadDiameter(c.Edit[20], "Corner Rebar Dia");
    }
}

void ReadSteel(const CompositeSectionControls& c, CompositeSectionParams& P, int TY)
{
    if (TY == 3 || TY == 4 || TY == 5) {
        P.W1 = ReadLength(c.Edit[9], "Steel Section 1 Sec Width");
        P.H1 = ReadLength(c.Edit[10], "Steel Section 1 Sec Height");
        P.TF1 = ReadLength(c.Edit[11], "Steel Section 1 Flange Thick");
        P.TW1 = ReadLength(c.Edit[12], "Steel Section 1 Web Thick");
    }
    if (TY == 3 || TY == 4) {
        P.W2 = ReadLength(c.Edit[13], "Steel Section 2 Sec Width");
        P.H2 = ReadLength(c.Edit[14], "Steel Section 2 Sec Height");
        P.TF2 = ReadLength(c.Edit[15], "Steel Section 2 Flange Thick");
        P.TW2 = ReadLength(c.Edit[16], "Steel Section 2 Web Thick");
    }
    if (TY == 8 || TY == 9) {
        P.W1 = ReadLength(c.Edit[9], "Steel Section 1 Sec Width");
        P.TF1 = ReadLength(c.Edit[11], "Steel Section 1 Flange Thick");
    }
}

} // namespace

CompositeSectionControls::CompositeSectionControls()
    : Edit{"",   "1000", "800", "1",   "4",  "25", "1",  "4",  "25", "400", "600",
           "25", "20",   "400", "600", "25", "20", "35", "30", "1",  "25"}
{
    // As type 0 shows them: no steel groups.
    EditVisible.fill(true);
}

std::string* CompositeSectionControls::Find(const std::string& name)
{
    if (const int e = ControlNumber(name, "Edit"); e >= 1 && e <= 20)
        return &Edit[static_cast<size_t>(e)];
    return Ties.Find(name);
}

bool CompositeHasTies(int TY)
{
    return HasColumnBars(TY) || TY == 1 || TY == 4 || TY == 9;
}

void CompositeSectionBuilder::ComboBox1Change()
{
    const int TY = controls.ComboBox1;
    CheckType(TY);
    for (size_t e = 9; e <= 12; ++e)
        controls.EditVisible[e] = true;
    controls.Steel1Visible = TY >= 3;
    controls.Steel2Visible = TY == 3 || TY == 4;
    if (TY == 6) // the tube takes the concrete size
        controls.EditVisible[9] = controls.EditVisible[10] = false;
    if (TY == 7) // only the tube wall
        controls.EditVisible[9] = controls.EditVisible[10] = controls.EditVisible[12] = false;
    if (TY == 8 || TY == 9) // tube diameter and wall
        controls.EditVisible[10] = controls.EditVisible[12] = false;
    Button3Click();
}

void CompositeSectionBuilder::Button3Click()
{
    composite::INPUT_DATA(controls, params);
    taken = true;
    sketch = composite::SketchOf(params, image);
}

namespace {

// The bar diameters the type writes, as the last "Input Data" took them over.
void CheckBarDiameters(const CompositeSectionParams& P)
{
    const int TY = P.TY;
    const std::string is = ", as the last \"Input Data\" took it over, is";
    if (HasColumnBars(TY) || HasBeamBars(TY) || TY == 1 || TY == 4 || TY == 9)
        CheckGroupDiameter(XDir(P), "X-Dir Rebar Dia", is);
    if (HasColumnBars(TY) || HasBeamBars(TY))
        CheckGroupDiameter(YDir(P), "Y-Dir Rebar Dia", is);
    if (HasColumnBars(TY))
        CheckBundleDiameter(P.NC, P.DC, "Corner Rebar Num", "Corner Rebar Dia", is);
}

} // namespace

void CompositeSectionBuilder::Button2Click(SectionModel& m, WindowSize window)
{
    if (!taken)
        throw InputError("Press \"Input Data\" first: \"Gen Section\" builds from the values it takes over from "
                         "the fields, and none were taken over yet.");
    const CompositeSectionParams& P = params;
    const int TY = P.TY;
    CheckBarDiameters(P);
    const TieValues ties = CompositeHasTies(TY) ? ReadTies(controls.Ties, !IsCircular(TY)) : TieValues{};
    if (HasColumnBars(TY))
        composite::FORM_FIBER_RECT_COL(m, P.B, P.H, 1, P);
    else if (TY == 1 || TY == 4 || TY == 9)
        composite::FORM_FIBER_CIRCLE(m, P.D, 1, P);
    else if (HasBeamBars(TY))
        composite::FORM_FIBER_RECT_BEAM(m, P);
    else if (TY == 6)
        composite::FORM_FIBER_RECT_COL(m, P.B - 2 * P.TW1, P.H - 2 * P.TF1, 0, P);
    else if (TY == 7)
        composite::FORM_FIBER_CIRCLE(m, P.D - 2 * P.TF1, 0, P);
    static constexpr int steelShape[COMPOSITE_TYPE_COUNT] = {0, 0, 0, 13, 13, 3, 1, 8, 9, 9};
    if (TY >= 0 && TY < COMPOSITE_TYPE_COUNT && steelShape[TY] != 0)
        composite::FORM_STEEL_SECTION(m, steelShape[TY], P);
    if (HasColumnBars(TY))
        WriteRectangularCore(m, P.B, P.H, ties, grades);
    else if (TY == 1 || TY == 4 || TY == 9)
        WriteCircularCore(m, P.D, ties, grades);
    else
        ClearCore(m);
    CALC_STEEL_SECTION_AREA(m);
    CALC_POLY_ZONE(m, window.width, window.height);
    CheckSectionReadsBack(m, "The section");
}

namespace composite {

void INPUT_DATA(const CompositeSectionControls& c, CompositeSectionParams& P)
{
    const int TY = c.ComboBox1;
    CheckType(TY);
    P.TY = TY;
    if (IsCircular(TY)) {
        P.H = ReadLength(c.Edit[2], "Sec Height");
        P.D = P.B = P.H;
    } else {
        P.B = ReadLength(c.Edit[1], "Sec Width");
        P.H = ReadLength(c.Edit[2], "Sec Height");
    }
    if (TY == 6 || TY == 7) {
        P.TF1 = ReadLength(c.Edit[11], "Steel Section 1 Flange Thick");
        P.TW1 = ReadLength(c.Edit[12], "Steel Section 1 Web Thick");
        return;
    }
    ReadBars(c, P, TY);
    P.COV = ReadLength(c.Edit[17], "Cover Thk");
    P.s = ReadLength(c.Edit[18], "Spacer");
    ReadSteel(c, P, TY);
}

void FORM_FIBER_RECT_COL(SectionModel& m, double B, double H, int TY, const CompositeSectionParams& P)
{
    std::vector<TBAR> bars;
    if (TY == 1)
        bars = ColumnBars(B, H, P.COV, P.s, XDir(P), YDir(P), P.NC, P.DC);
    WriteConcreteOutline(m, ConcreteRectangle(B, H));
    SetCentredConcrete(m);
    WriteBars(m, bars);
}

void FORM_FIBER_CIRCLE(SectionModel& m, double B, int TY, const CompositeSectionParams& P)
{
    std::vector<TBAR> bars;
    if (TY == 1)
        bars = CircleBars(B, P.COV, P.s, XDir(P));
    WriteConcreteOutline(m, CircleFromFirstStep(B, 24));
    SetCentredConcrete(m);
    WriteBars(m, bars);
}

void FORM_FIBER_RECT_BEAM(SectionModel& m, const CompositeSectionParams& P)
{
    // No side bars in this builder's beam.
    const std::vector<TBAR> bars = BeamBars(P.B, P.H, P.COV, P.s, XDir(P), YDir(P), 0, 0);
    WriteConcreteOutline(m, ConcreteRectangle(P.B, P.H));
    SetCentredConcrete(m);
    WriteBars(m, bars);
}

void FORM_STEEL_SECTION(SectionModel& m, int KSEC, const CompositeSectionParams& P)
{
    WriteOnlySteelOutline(m, SteelOutline(KSEC, P));
    CALC_POLY_CENTER_POINT(m);
}

Points SteelOutline(int KSEC, const CompositeSectionParams& P)
{
    switch (KSEC) {
    case 1:
        return HollowRectangle(P.H, P.B, P.TF1, P.TW1);
    case 3:
        return TaperIShape(P.H1, P.W1, P.W1, P.TF1, P.TF1, P.TW1, P.TW1);
    case 8:
        return TubeRing(P.H, P.TF1);
    case 9:
        return TubeRing(P.W1, P.TF1);
    case 13:
        return CrossedIShapes(P.W1, P.H1, P.TF1, P.TW1, P.W2, P.H2, P.TF2, P.TW2);
    default:
        throw InputError("No composite steel shape " + FormatD(KSEC) + ".");
    }
}

} // namespace composite
} // namespace korsec
