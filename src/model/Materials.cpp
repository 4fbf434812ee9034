#include "model/Materials.h"

#include "util/Format.h"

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

bool IsConcrete(const MaterialDialog& d) { return d.typeIndex == 0; }

// The grade the selected item stands for, or nullptr when there is none.
template <class Model>
auto SelectedGrade(const MaterialDialog& d, Model& m) -> decltype(&m.CONC_MATS[0])
{
    if (d.gradeIndex < 0 || d.gradeIndex >= static_cast<int>(d.gradeItems.size()))
        return nullptr;
    const int k = d.gradeIndex + 1;
    if (IsConcrete(d))
        return k <= m.NCONCMAT && k < static_cast<int>(m.CONC_MATS.size()) ? &m.CONC_MATS[static_cast<size_t>(k)] : nullptr;
    return k <= m.NSTEELMAT && k < static_cast<int>(m.STEEL_MATS.size()) ? &m.STEEL_MATS[static_cast<size_t>(k)] : nullptr;
}

} // namespace

void FormShow(MaterialDialog& d, const SectionModel& m) { ComboBox1Change(d, m); }

void ComboBox1Change(MaterialDialog& d, const SectionModel& m)
{
    d.gradeItems.clear();
    const bool concrete = IsConcrete(d);
    const auto& mats = concrete ? m.CONC_MATS : m.STEEL_MATS;
    const int listed = concrete ? DEFAULT_CONC_GRADES : DEFAULT_STEEL_GRADES;
    const int count = concrete ? m.NCONCMAT : m.NSTEELMAT;
    for (int i = 1; i <= listed && i <= count && i < static_cast<int>(mats.size()); ++i)
        d.gradeItems.push_back(mats[static_cast<size_t>(i)].NAME);
    d.concretePicture = concrete;
    d.steelPicture = !concrete;
    d.gradeIndex = d.gradeItems.empty() ? -1 : 0;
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
    if (IsConcrete(d)) {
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
}

void Button1Click(const MaterialDialog& d, SectionModel& m)
{
    TMAT* g = SelectedGrade(d, m);
    if (!g)
        return;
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
}

} // namespace material_dialog
} // namespace korsec
