#pragma once
// The typical section builder ("Build Typical Section"): fifteen concrete
// shapes, the rectangular and circular ones with an editable bar layout, the
// others with a bar at each vertex of their rebar polyline. Generating
// replaces the whole section.
#include "builders/BuilderControls.h"
#include "builders/ConfinedCore.h"
#include "builders/RebarLayout.h"
#include "builders/ShapeOutlines.h"
#include "model/SectionFile.h"
#include "model/SectionModel.h"

#include <array>
#include <string>

namespace korsec {

constexpr int TYPICAL_SHAPE_COUNT = 15;

// The window's controls as they stand: captions, texts and visibility.
struct TypicalSectionControls {
    TypicalSectionControls();
    int ComboBox1 = 0;                 // shape index
    std::array<std::string, 8> KLabel; // KLabel1..KLabel7 captions (element 0 unused)
    std::array<std::string, 8> KEdit;  // KEdit1..KEdit7 texts
    std::array<bool, 8> KEditVisible{};
    bool ReinforcementVisible = true;   // the "Reinforcement " group
    std::string Label5, Label6, Label7; // bar group captions
    std::array<std::string, 16> Edit;   // Edit3..Edit15 texts (elements 0-2 unused)
    std::array<bool, 16> EditVisible{};
    StripPanel Image1Source; // panel of the diagram strip shown
    TieControls Ties;        // the "Confined core" group of the columns (shapes 0 and 2)
    // The text of the edit named "KEdit1".."KEdit7", "Edit3".."Edit15" or a
    // tie edit ("TieDia" ...); null for any other name.
    std::string* Find(const std::string& name);
};

// The combo box items, in index order.
extern const std::array<const char*, TYPICAL_SHAPE_COUNT> TYPICAL_SHAPE_ITEMS;
// Size of the diagram strip and the width of one panel in it.
constexpr int TYPICAL_STRIP_WIDTH = 3343;
constexpr int TYPICAL_STRIP_HEIGHT = 172;
constexpr double TYPICAL_PANEL_STEP = 222.866;

// The parameter set read from the edits and kept between generations (mm).
struct TypicalSectionParams {
    double B = 0, H = 0, D = 0, W = 0, T = 0, t = 0, Wt = 0, Wb = 0, Tt = 0, Tb = 0, tt = 0, tb = 0, d = 0, w = 0;
    double d1 = 0;          // cover to the bar centre line
    double s = 0;           // row spacing
    int meshNum = 0;        // "Circle Section Mesh Num": read, without effect
    BarGroup first, second; // "X-Dir"/"Top"/"Main", "Y-Dir"/"Bot"
    BarGroup third;         // "Corner"/"Side": number and diameter (rows unused)
    double typicalDia = 0;  // bars of shapes 3-14
};

namespace typical {

// Reading the edits. Each value is stored as soon as it is read, so a text
// that does not convert (ConversionError) leaves the ones before it in P.
void INPUT_SECTION_RECT(const TypicalSectionControls& c, TypicalSectionParams& P);
void INPUT_SECTION(int KSEC, const TypicalSectionControls& c, TypicalSectionParams& P);

// The bar diameters of shapes 0, 1 and 2 that their layout writes, refused
// by the caption of their edit (InputError) before anything is written.
void CheckLayoutDiameters(int KSEC, const TypicalSectionControls& c, const TypicalSectionParams& P);

// Outline and bars of shapes 0, 1 and 2, with the concrete centroid at the
// origin and the extent recomputed.
void FORM_FIBER_RECT_COL(SectionModel& m, const TypicalSectionParams& P, WindowSize window);
void FORM_FIBER_RECT_BEAM(SectionModel& m, const TypicalSectionParams& P, WindowSize window);
void FORM_FIBER_CIRCLE(SectionModel& m, const TypicalSectionParams& P, WindowSize window);
// Outline of shapes 3-14 and its centroid.
void FORM_FIBER_SECTION(SectionModel& m, int KSEC, const TypicalSectionParams& P);
// Rebar polyline of any shape.
void FORM_REBAR_SECTION(SectionModel& m, int KSEC, const TypicalSectionParams& P);
// Bars of shapes 3-14, one per rebar polyline vertex; reads "Typical Rebar Diameter" first.
void FORM_REBAR_POINT(SectionModel& m, const TypicalSectionControls& c, TypicalSectionParams& P);

// The vertex lists themselves.
Points Outline(int KSEC, const TypicalSectionParams& P);
Points RebarPolyline(int KSEC, const TypicalSectionParams& P);

} // namespace typical

// The window's behaviour without the window.
class TypicalSectionBuilder {
  public:
    TypicalSectionControls controls;
    TypicalSectionParams params;
    CoreGrades grades; // the grades a confined core's law takes its strengths from

    // Restores the current shape's captions and defaults.
    void FormShow() { ComboBox1Change(); }
    // Relabels, shows and refills the edits for the shape in ComboBox1.
    void ComboBox1Change();
    // "Gen Section": clears the model and generates the shape; the window
    // closes when this returns. Throws ConversionError on a bad text (the
    // model then holds what was written before it), InputError on a shape
    // index or bar layout it cannot make, on a value a section file would not
    // keep (a bar diameter not above 0 or above MAX_BAR_DIAMETER, a length
    // beyond MAX_COORDINATE), naming its edit, and on a section that would not
    // read back (CheckSectionReadsBack). With "Confined core" ticked the
    // rectangular and circular columns also get their core (see
    // WriteRectangularCore); any other shape refuses confinement.
    void Button1Click(SectionModel& m, WindowSize window = {});
};

} // namespace korsec
