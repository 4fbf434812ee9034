#pragma once
// The grade library: 17 concrete grades C20 ... C100 and 5 steel grades, and
// the material dialog ("Concrete and Steel Material") as commands on a plain
// mirror of its controls.
#include "model/SectionModel.h"

#include <string>
#include <vector>

namespace korsec {

constexpr int DEFAULT_CONC_GRADES = 17;
constexpr int DEFAULT_STEEL_GRADES = 5;

// Fills CONC_MATS 1..17 and STEEL_MATS 1..5 with the default values:
// FCU = 5i + 15, EC = (3.46 sqrt(FCU / 1.5) + 3.21) x 1000, FC = 0.67 FCU / 1.5,
// EPS_0 = 1.34 FCU / 1.5 / EC, EPS_CU = 0.0035 up to C60 and
// 0.0035 - 6e-5 sqrt(FCU - 60) above; steel ES 200000, FY 460, FY1 400.2.
void GEN_MAT(SectionModel& m);

// The design yield strength FY1 of a steel grade whose yield stress is set
// to FY: FY / 1.15, evaluated in extended precision.
double DesignYield(double FY);

// The dialog's controls as they stand.
struct MaterialDialog {
    int typeIndex = 0; // "Material Type": 0 "Concrete", 1 "Steel"
    std::vector<std::string> gradeItems; // "Material Name" list
    int gradeIndex = -1;
    std::string edit1, edit2, edit3, edit4, edit5; // name, E, yield stress, eps_0, eps_cu
    std::string label2 = "Elastic Mudulus E (MPa)";
    std::string label3 = "Yield Stress Fc(MPa)";
    std::string label4 = "Yield Strain eps_0";
    std::string label5 = "Ultimate Strain eps_cu";
    bool strainVisible = true; // eps_0 and eps_cu labels and edits
    bool concretePicture = true;
    bool steelPicture = false;
};

namespace material_dialog {

extern const char* const CAPTION; // "Concrete and Steel Material"

void FormShow(MaterialDialog& d, const SectionModel& m);
// Type changed: the grade list of that type (17 or 5 names, fewer when the
// model has fewer), item 0 selected and shown.
void ComboBox1Change(MaterialDialog& d, const SectionModel& m);
// Grade changed: the edits show the grade's values.
void ComboBox2Change(MaterialDialog& d, const SectionModel& m);
// "Modify": stores the edits into the selected grade, converted in order
// (concrete EC, FC, EPS_0, EPS_CU; steel ES, FY, then FY1 = FY / 1.15). A
// field that does not convert throws ConversionError; the fields before it
// keep their new values.
void Button1Click(const MaterialDialog& d, SectionModel& m);

} // namespace material_dialog

} // namespace korsec
