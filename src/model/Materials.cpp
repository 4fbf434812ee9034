#include "model/Materials.h"

#include "model/LawChoice.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace korsec {

void GEN_MAT(SectionModel& m)
{
    m.NCONCMAT = DEFAULT_CONC_GRADES;
    m.NSTEELMAT = DEFAULT_STEEL_GRADES;
    m.CONC_MATS.assign(DEFAULT_CONC_GRADES + 1, TMAT{});
    m.STEEL_MATS.assign(DEFAULT_STEEL_GRADES + 1, TMAT{});
    // The relations are evaluated in extended precision and stored as doubles.
    for (int i = 1; i <= DEFAULT_CONC_GRADES; ++i) {
        TMAT& c = m.CONC_MATS[static_cast<size_t>(i)];
        const long double fcu = 5.0L * i + 15.0L;
        const long double ec = (3.46L * std::sqrt(fcu / 1.5L) + 3.21L) * 1000.0L;
        c.FCU = static_cast<double>(fcu);
        c.NAME = "C" + FormatD(static_cast<long long>(fcu));
        c.EC = static_cast<double>(ec);
        c.FC = static_cast<double>(0.67L * fcu / 1.5L);
        c.EPS_0 = static_cast<double>(1.34L * fcu / 1.5L / ec);
        c.EPS_CU = fcu > 60.0L ? static_cast<double>(0.0035L - 6e-5L * std::sqrt(fcu - 60.0L)) : 0.0035;
    }
    for (int i = 1; i <= DEFAULT_STEEL_GRADES; ++i) {
        TMAT& s = m.STEEL_MATS[static_cast<size_t>(i)];
        s.NAME = "STEEL" + FormatD(i);
        s.ES = 200000.0;
        s.FY = 460.0;
        s.FY1 = 400.2;
    }
}

double DesignYield(double FY)
{
    return static_cast<double>(static_cast<long double>(FY) / 1.15L);
}

namespace material_dialog {

const char* const CAPTION = "Concrete and Steel Material";

namespace {

constexpr int CORE_TYPE = 2;
const char* const CORE_ITEM = "Confined Core";
// The core's default law is its concrete grade's own.
const char* const CORE_DEFAULT_CAPTION = "Same as the concrete grade";
const char* const NO_TENSION = "None";
const char* const FCT_LABEL = "Cracking strength fct (MPa)";

bool IsConcrete(const MaterialDialog& d) { return d.typeIndex == 0; }
bool IsCore(const MaterialDialog& d) { return d.typeIndex == CORE_TYPE; }
bool IsSteel(const MaterialDialog& d) { return d.typeIndex == 1; }

// The grade the selected item stands for, or nullptr when there is none.
template <class Model>
auto SelectedGrade(const MaterialDialog& d, Model& m) -> decltype(&m.CONC_MATS[0])
{
    if (d.gradeIndex < 0 || d.gradeIndex >= static_cast<int>(d.gradeItems.size()))
        return nullptr;
    const int k = d.gradeIndex + 1;
    if (!IsSteel(d))
        return k <= m.NCONCMAT && k < static_cast<int>(m.CONC_MATS.size()) ? &m.CONC_MATS[static_cast<size_t>(k)] : nullptr;
    return k <= m.NSTEELMAT && k < static_cast<int>(m.STEEL_MATS.size()) ? &m.STEEL_MATS[static_cast<size_t>(k)] : nullptr;
}

const std::vector<LawKind>& Kinds(const MaterialDialog& d)
{
    return IsSteel(d) ? SteelLawKinds() : ConcreteLawKinds();
}

const LawKind& SelectedKind(const MaterialDialog& d)
{
    const std::vector<LawKind>& kinds = Kinds(d);
    return kinds[static_cast<size_t>(std::clamp(d.lawIndex, 0, static_cast<int>(kinds.size()) - 1))];
}

// A stored value as it reads back exactly.
std::string Exact(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// A suggested value to six significant digits, as an engineer would type it.
std::string Rounded(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
    return std::string(text, end);
}

// The default concrete kind of the core stands for its grade's law: no
// parameters and no tension branch of its own.
bool CoreFollowsGrade(const MaterialDialog& d) { return IsCore(d) && d.lawIndex == 0; }

void ShowParameters(MaterialDialog& d, const LawSpec& spec, std::string (*format)(double))
{
    const LawKind& kind = SelectedKind(d);
    d.parameterLabels.clear();
    d.parameterTexts.clear();
    for (size_t i = 0; i < kind.parameters.size(); ++i) {
        d.parameterLabels.push_back(kind.parameters[i].label);
        d.parameterTexts.push_back(i < spec.values.size() ? format(spec.values[i]) : std::string());
    }
    d.tableVisible = kind.table;
    d.tableTexts.clear();
    for (const LawPoint& p : spec.points)
        d.tableTexts.push_back({format(p.strain), format(p.stress)});
    d.tensionVisible = !IsSteel(d) && !CoreFollowsGrade(d);
}

void ShowLaw(MaterialDialog& d, const LawSpec& spec)
{
    const std::vector<LawKind>& kinds = Kinds(d);
    d.lawItems.clear();
    d.lawIndex = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
        d.lawItems.push_back(kinds[i].caption);
        if (spec.kind == kinds[i].key)
            d.lawIndex = static_cast<int>(i);
    }
    if (IsCore(d))
        d.lawItems[0] = CORE_DEFAULT_CAPTION;
    ShowParameters(d, spec, Exact);
    d.tensionItems = {NO_TENSION};
    d.tensionIndex = 0;
    for (size_t i = 0; i < TensionBranchKinds().size(); ++i) {
        d.tensionItems.push_back(TensionBranchKinds()[i].caption);
        if (spec.tension == TensionBranchKinds()[i].key)
            d.tensionIndex = static_cast<int>(i) + 1;
    }
    d.fctText = spec.tension.empty() ? std::string() : Exact(spec.fct);
}

// A number of the law controls; a text that is not one is refused with its field.
double LawNumber(const std::string& field, const std::string& text)
{
    try {
        return StrToFloat(text);
    } catch (const ConversionError& e) {
        throw InputError(field + ": " + e.message());
    }
}

// The selected grade with the edits the engineer changed and that convert:
// the law is formed, checked and drawn with the values the grade is about to
// take. An edit still showing the grade's value keeps the value unrounded.
TMAT EditedGrade(const MaterialDialog& d, const TMAT& grade)
{
    TMAT g = grade;
    if (!d.gradeEditable)
        return g;
    const auto take = [](const std::string& text, int decimals, double& value) {
        if (text == FormatF(value, decimals))
            return false;
        try {
            value = StrToFloat(text);
            return true;
        } catch (const ConversionError&) {
            return false;
        }
    };
    if (IsConcrete(d)) {
        take(d.edit2, 2, g.EC);
        take(d.edit3, 2, g.FC);
        take(d.edit4, 5, g.EPS_0);
        take(d.edit5, 5, g.EPS_CU);
    } else if (IsSteel(d)) {
        take(d.edit2, 2, g.ES);
        if (take(d.edit3, 2, g.FY))
            g.FY1 = DesignYield(g.FY);
    }
    return g;
}

// The law of the controls, checked against the grade as edited (InputError
// naming the field). The default law has nothing to check: the grade's own
// values are taken as they always were.
LawSpec CheckedLaw(const MaterialDialog& d, const TMAT& grade)
{
    const LawSpec spec = DialogLaw(d);
    if (spec.IsDefault())
        return spec;
    const TMAT g = EditedGrade(d, grade);
    if (IsSteel(d))
        MakeSteelLaw(g, spec);
    else
        MakeConcreteLaw(g, spec);
    return spec;
}

} // namespace

void FormShow(MaterialDialog& d, const SectionModel& m)
{
    d.typeItems = {"Concrete", "Steel"};
    if (m.NCORE_POINT > 0)
        d.typeItems.push_back(CORE_ITEM);
    if (d.typeIndex < 0 || d.typeIndex >= static_cast<int>(d.typeItems.size()))
        d.typeIndex = 0;
    ComboBox1Change(d, m);
}

void ComboBox1Change(MaterialDialog& d, const SectionModel& m)
{
    d.gradeItems.clear();
    const bool concrete = !IsSteel(d);
    const auto& mats = concrete ? m.CONC_MATS : m.STEEL_MATS;
    const int listed = concrete ? DEFAULT_CONC_GRADES : DEFAULT_STEEL_GRADES;
    const int count = concrete ? m.NCONCMAT : m.NSTEELMAT;
    for (int i = 1; i <= listed && i <= count && i < static_cast<int>(mats.size()); ++i)
        d.gradeItems.push_back(mats[static_cast<size_t>(i)].NAME);
    d.concretePicture = concrete;
    d.steelPicture = !concrete;
    d.gradeIndex = d.gradeItems.empty() ? -1 : 0;
    if (IsCore(d) && d.concreteGradeChoice >= 0 && d.concreteGradeChoice < static_cast<int>(d.gradeItems.size()))
        d.gradeIndex = d.concreteGradeChoice;
    d.gradeEditable = !IsCore(d);
    ComboBox2Change(d, m);
}

void ComboBox2Change(MaterialDialog& d, const SectionModel& m)
{
    const TMAT* g = SelectedGrade(d, m);
    if (!g)
        return;
    d.edit1 = g->NAME;
    d.label4 = "Yield Strain eps_0";
    d.label5 = "Ultimate Strain eps_cu";
    if (!IsSteel(d)) {
        d.edit2 = FormatF(g->EC, 2);
        d.edit3 = FormatF(g->FC, 2);
        d.edit4 = FormatF(g->EPS_0, 5);
        d.edit5 = FormatF(g->EPS_CU, 5);
        d.label3 = "Yield Stress Fc(MPa)";
        d.strainVisible = true;
    } else {
        d.edit2 = FormatF(g->ES, 2);
        d.edit3 = FormatF(g->FY, 2);
        d.label3 = "Yield Stress Fy(MPa)";
        d.strainVisible = false;
    }
    ShowLaw(d, IsCore(d) ? m.CORE_LAW : g->LAW);
}

void LawKindChange(MaterialDialog& d, const SectionModel& m)
{
    const TMAT* g = SelectedGrade(d, m);
    if (!g)
        return;
    const TMAT grade = EditedGrade(d, *g);
    const std::string key = SelectedKind(d).key;
    ShowParameters(d, IsSteel(d) ? SuggestedSteelLaw(key, grade) : SuggestedConcreteLaw(key, grade), Rounded);
}

void TensionChange(MaterialDialog& d, const SectionModel& m)
{
    const TMAT* g = SelectedGrade(d, m);
    if (g && d.tensionIndex > 0 && Trim(d.fctText).empty())
        d.fctText = Rounded(SuggestedCrackingStrength(EditedGrade(d, *g)));
}

void Button1Click(const MaterialDialog& d, SectionModel& m)
{
    TMAT* g = SelectedGrade(d, m);
    if (!g)
        return;
    const LawSpec law = CheckedLaw(d, *g);
    if (IsCore(d)) {
        m.CORE_LAW = law;
        return;
    }
    if (IsConcrete(d)) {
        g->EC = StrToFloat(d.edit2);
        g->FC = StrToFloat(d.edit3);
        g->EPS_0 = StrToFloat(d.edit4);
        g->EPS_CU = StrToFloat(d.edit5);
    } else {
        g->ES = StrToFloat(d.edit2);
        g->FY = StrToFloat(d.edit3);
        g->FY1 = DesignYield(g->FY);
    }
    g->LAW = law;
}

LawSpec DialogLaw(const MaterialDialog& d)
{
    LawSpec spec;
    if (CoreFollowsGrade(d))
        return spec;
    const LawKind& kind = SelectedKind(d);
    spec.kind = kind.key;
    for (size_t i = 0; i < kind.parameters.size(); ++i)
        spec.values.push_back(
            LawNumber(kind.parameters[i].label, i < d.parameterTexts.size() ? d.parameterTexts[i] : std::string()));
    if (kind.table)
        for (size_t r = 0; r < d.tableTexts.size(); ++r) {
            const std::string row = "Table row " + std::to_string(r + 1);
            spec.points.push_back(
                {LawNumber(row + " strain", d.tableTexts[r][0]), LawNumber(row + " stress", d.tableTexts[r][1])});
        }
    const auto& branches = TensionBranchKinds();
    if (d.tensionVisible && d.tensionIndex > 0 && d.tensionIndex <= static_cast<int>(branches.size())) {
        spec.tension = branches[static_cast<size_t>(d.tensionIndex - 1)].key;
        spec.fct = LawNumber(FCT_LABEL, d.fctText);
    }
    return spec;
}

LawCurve LawPreview(const MaterialDialog& d, const SectionModel& m)
{
    LawCurve curve;
    const TMAT* g = SelectedGrade(d, m);
    if (!g) {
        curve.message = "No grade is selected.";
        return curve;
    }
    try {
        const LawSpec spec = DialogLaw(d);
        const TMAT grade = EditedGrade(d, *g);
        if (IsSteel(d))
            curve = SteelCurve(MakeSteelLaw(grade, spec));
        else
            curve = ConcreteCurve(MakeConcreteLaw(grade, CoreFollowsGrade(d) ? grade.LAW : spec));
    } catch (const std::exception& e) { // whatever the texts, the plot says why it has no curve
        curve = LawCurve{};
        curve.message = e.what();
    }
    const std::string caption = d.lawItems.empty() ? std::string() : d.lawItems[static_cast<size_t>(
                                                                          std::clamp(d.lawIndex, 0, static_cast<int>(d.lawItems.size()) - 1))];
    curve.title = (IsCore(d) ? "Confined core of " + g->NAME : g->NAME) + ": " + caption;
    return curve;
}

} // namespace material_dialog
} // namespace korsec
