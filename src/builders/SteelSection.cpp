#include "builders/SteelSection.h"

#include "builders/SectionWrites.h"
#include "model/Geometry.h"
#include "model/SectionLimits.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <vector>

namespace korsec {

const std::array<const char*, STEEL_SHAPE_COUNT> STEEL_SHAPE_ITEMS = {
    "Rectangle Section[0]", "Rect Hollow Section[1]", "Circular Section[2]", "I Section[3]",    "T Section[4]",
    "Channel Section[5]",   "Angle Section[6]",       "Cross Section[7]",    "Tube Section[8]", "General I Section[9]"};

namespace {

using Field = double SteelSectionParams::*;
using S_ = SteelSectionParams;

struct Dimension {
    const char* label;
    Field field;
    const char* text;
};

// The rectangle's first value, captioned "Section Dim B", is its extent along
// y (D) and the second, "Section Dim H", its extent along x (W).
const std::vector<Dimension> RECT = {{"Section Dim B", &S_::D, "1000"}, {"Section Dim H", &S_::W, "1000"}};
const std::vector<Dimension> FOUR = {{"Overall depth(D)", &S_::D, "700"},
                                     {"Flange width(W)", &S_::W, "500"},
                                     {"Flange thickness(T)", &S_::T, "50"},
                                     {"Web thickness(t)", &S_::t, "50"}};
const std::vector<Dimension> CIRCLE = {{"Section Dia D(mm)", &S_::D, "800"}};
const std::vector<Dimension> TUBE = {{"Depth(D)", &S_::D, "1000"}, {"Thick(T)", &S_::T, "50"}};
const std::vector<Dimension> GENERAL_I = {
    {"Overall depth(D)", &S_::D, "1000"},     {"Flange width Top(Wt)", &S_::Wt, "800"},
    {"Flange width Bot(Wb)", &S_::Wb, "800"}, {"Flange thick Top(Tt)", &S_::Tt, "40"},
    {"Flange thick Bot(Tb)", &S_::Tb, "40"},  {"Web thick(t)", &S_::t, "40"}};

const std::vector<Dimension>& Dimensions(int k)
{
    static const std::array<const std::vector<Dimension>*, STEEL_SHAPE_COUNT> rows = {
        &RECT, &FOUR, &CIRCLE, &FOUR, &FOUR, &FOUR, &FOUR, &FOUR, &TUBE, &GENERAL_I};
    return *rows[static_cast<size_t>(k)];
}

void CheckShape(int k)
{
    if (k < 0 || k >= STEEL_SHAPE_COUNT)
        throw InputError("No steel section shape " + FormatD(k) + "; the shapes are 0 to 9.");
}

} // namespace

SteelSectionControls::SteelSectionControls()
{
    KLabel.fill("");
    KEdit.fill("0");
    KEdit[0].clear();
    KEditVisible.fill(false);
}

std::string* SteelSectionControls::Find(const std::string& name)
{
    if (const int k = ControlNumber(name, "KEdit"); k >= 1 && k <= 7)
        return &KEdit[static_cast<size_t>(k)];
    return nullptr;
}

void SteelSectionBuilder::ComboBox1Change()
{
    const int k = controls.ComboBox1;
    if (k == -1)
        return; // nothing selected: nothing to show
    CheckShape(k);
    // Ten panels of equal width side by side.
    controls.Image1Source = StripPanelOf(k, STEEL_STRIP_WIDTH / 10.0, 0.0, STEEL_STRIP_HEIGHT);
    for (size_t i = 1; i <= 7; ++i) {
        controls.KLabel[i].clear();
        controls.KEditVisible[i] = false;
        controls.KEdit[i] = "0";
    }
    const std::vector<Dimension>& dims = Dimensions(k);
    for (size_t i = 0; i < dims.size(); ++i) {
        controls.KLabel[i + 1] = dims[i].label;
        controls.KEditVisible[i + 1] = true;
        controls.KEdit[i + 1] = dims[i].text;
    }
}

void SteelSectionBuilder::Button1Click(SectionModel& m, WindowSize window)
{
    const int k = controls.ComboBox1;
    if (k != -1) {
        CheckShape(k);
        steel::INPUT_STEEL_SECTION(k, controls, params);
        steel::FORM_STEEL_SECTION(m, k, params);
    }
    CALC_STEEL_SECTION_AREA(m);
    CALC_POLY_ZONE(m, window.width, window.height);
    CheckSectionReadsBack(m, "The section");
}

namespace steel {

void INPUT_STEEL_SECTION(int KSEC, const SteelSectionControls& c, SteelSectionParams& P)
{
    CheckShape(KSEC);
    const std::vector<Dimension>& dims = Dimensions(KSEC);
    for (size_t i = 0; i < dims.size(); ++i)
        P.*(dims[i].field) = ReadLength(c.KEdit[i + 1], dims[i].label);
}

void FORM_STEEL_SECTION(SectionModel& m, int KSEC, const SteelSectionParams& P)
{
    WriteOnlySteelOutline(m, Outline(KSEC, P));
    CALC_POLY_CENTER_POINT(m);
}

Points Outline(int KSEC, const SteelSectionParams& P)
{
    switch (KSEC) {
    case 0:
        return SteelRectangle(P.D, P.W);
    case 1:
        return HollowRectangle(P.D, P.W, P.T, P.t);
    case 2: {
        Points pts;
        AppendArc(pts, 0, 0, P.D / 2, P.D / 2, 0, 15, 24);
        return pts;
    }
    case 3:
        return TaperIShape(P.D, P.W, P.W, P.T, P.T, P.t, P.t);
    case 4:
        return TaperTShape(P.D, P.W, P.T, P.t, P.t);
    case 5:
        return ChannelShape(P.D, P.W, P.T, P.t);
    case 6:
        return TaperAngleShape(P.D, P.W, P.T, P.t, P.t);
    case 7:
        return CrossShape(P.D, P.W, P.T, P.t);
    case 8:
        return TubeRing(P.D, P.T);
    case 9:
        return TaperIShape(P.D, P.Wt, P.Wb, P.Tt, P.Tb, P.t, P.t);
    default:
        throw InputError("No steel section shape " + FormatD(KSEC) + "; the shapes are 0 to 9.");
    }
}

} // namespace steel
} // namespace korsec
