#pragma once
// The steel section builder ("Build Steel Section"): ten structural steel
// shapes. Generating replaces the steel outlines by the one shape and leaves
// the concrete outline, the rebar polyline, the bars and the fibers alone.
#include "builders/BuilderControls.h"
#include "builders/ShapeOutlines.h"
#include "model/SectionFile.h"
#include "model/SectionModel.h"

#include <array>
#include <string>

namespace korsec {

constexpr int STEEL_SHAPE_COUNT = 10;
constexpr int STEEL_STRIP_WIDTH = 2263;
constexpr int STEEL_STRIP_HEIGHT = 172;

extern const std::array<const char*, STEEL_SHAPE_COUNT> STEEL_SHAPE_ITEMS;

struct SteelSectionControls {
    SteelSectionControls();
    int ComboBox1 = 0;                 // shape index; -1 when none is selected
    std::array<std::string, 8> KLabel; // KLabel1..KLabel7 (element 0 unused)
    std::array<std::string, 8> KEdit;
    std::array<bool, 8> KEditVisible{};
    StripPanel Image1Source;
    // The text of "KEdit1".."KEdit7"; null for any other name.
    std::string* Find(const std::string& name);
};

// Dimensions read from the edits (mm): D along y, W along x.
struct SteelSectionParams {
    double D = 0, W = 0, T = 0, t = 0, Wt = 0, Wb = 0, Tt = 0, Tb = 0;
};

namespace steel {

// Reads the shape's edits in label order; each value is kept as soon as read.
void INPUT_STEEL_SECTION(int KSEC, const SteelSectionControls& c, SteelSectionParams& P);
// Replaces the steel outlines by shape KSEC and recomputes the centroids.
void FORM_STEEL_SECTION(SectionModel& m, int KSEC, const SteelSectionParams& P);
Points Outline(int KSEC, const SteelSectionParams& P);

} // namespace steel

class SteelSectionBuilder {
  public:
    SteelSectionControls controls;
    SteelSectionParams params;

    void FormShow() { ComboBox1Change(); }
    void ComboBox1Change();
    // "Gen Section"; the window closes when this returns. With no shape
    // selected only the recomputation runs.
    void Button1Click(SectionModel& m, WindowSize window = {});
};

} // namespace korsec
