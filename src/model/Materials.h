#pragma once
// The grade library: 17 concrete grades C20 ... C100 and 5 steel grades, and
// the material dialog ("Concrete and Steel Material") as commands on a plain
// mirror of its controls.
#include "model/LawCurve.h"
#include "model/SectionModel.h"

#include <array>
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
    int typeIndex = 0; // "Material Type": 0 "Concrete", 1 "Steel", 2 "Confined Core"
    // "Confined Core" is offered while the section has a core.
    std::vector<std::string> typeItems = {"Concrete", "Steel"};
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
    // The confined core shows its concrete grade's values without editing
    // them: the grade is modified as "Concrete".
    bool gradeEditable = true;
    // The main window's "Concrete Grade" item: the grade the core's concrete
    // belongs to, selected when "Confined Core" is chosen.
    int concreteGradeChoice = 0;

    // The stress-strain law of the grade (or of the core).
    std::vector<std::string> lawItems; // the kinds' captions, the default first
    int lawIndex = 0;
    std::vector<std::string> parameterLabels, parameterTexts; // the kind's parameters
    bool tableVisible = false;                                // a table kind: its points instead
    std::vector<std::array<std::string, 2>> tableTexts;       // strain, stress (MPa)
    bool tensionVisible = true;                               // concrete: the tension branch
    std::vector<std::string> tensionItems;                    // "None", then the branches
    int tensionIndex = 0;
    std::string fctText; // the cracking strength fct (MPa)
};

namespace material_dialog {

extern const char* const CAPTION; // "Concrete and Steel Material"

void FormShow(MaterialDialog& d, const SectionModel& m);
// Type changed: the grade list of that type (17 or 5 names, fewer when the
// model has fewer), item 0 selected and shown.
void ComboBox1Change(MaterialDialog& d, const SectionModel& m);
// Grade changed: the edits show the grade's values.
void ComboBox2Change(MaterialDialog& d, const SectionModel& m);
// The law kind changed: the kind's parameters as the grade (with the edits
// as they stand) suggests them; the tension branch stays.
void LawKindChange(MaterialDialog& d, const SectionModel& m);
// The tension branch changed: a branch without a cracking strength gets the
// grade's suggested one.
void TensionChange(MaterialDialog& d, const SectionModel& m);
// "Modify": first forms the law of the law controls and checks it (an
// InputError naming the field, nothing stored); then stores the edits into
// the selected grade, converted in order (concrete EC, FC, EPS_0, EPS_CU;
// steel ES, FY, then FY1 = FY / 1.15), and the law. A field that does not
// convert throws ConversionError; the fields before it keep their new values
// and the law is not stored. The confined core stores its law only.
void Button1Click(const MaterialDialog& d, SectionModel& m);

// The law the law controls form. Throws InputError naming the field for a
// text that is not a number.
LawSpec DialogLaw(const MaterialDialog& d);
// The stress-strain curve of the law being edited, or the message why the
// controls form no law.
LawCurve LawPreview(const MaterialDialog& d, const SectionModel& m);

} // namespace material_dialog

} // namespace korsec
