#include "reports/CurveText.h"

#include "util/Format.h"

namespace korsec {

namespace {

// Points 1 .. 2n + 2 of the last P-M run (none before the first run).
int PMPointCount(const InteractionCurves& c)
{
    return c.PM_P.empty() ? 0 : static_cast<int>(c.PM_P.size()) - 1;
}

double At(const std::vector<double>& v, int i)
{
    return v[static_cast<size_t>(i)];
}

std::string Num(int width, int value)
{
    return ALIGN_RIGHT(width, FormatD(value));
}

std::string Fixed(int width, double value, const std::string& suffix = "")
{
    return ALIGN_RIGHT(width, FormatF(value, 3) + suffix);
}

// The notes of the points that a limit other than the concrete's compression
// placed, after the table; nothing where there are none.
void AppendNotes(std::vector<std::string>& data, const std::vector<std::string>& notes)
{
    if (notes.empty())
        return;
    data.push_back(LIMIT_NOTES_HEADING);
    data.insert(data.end(), notes.begin(), notes.end());
}

} // namespace

void GEN_PM_CURVE_TEXT(const InteractionCurves& c, std::vector<std::string>& DATA)
{
    DATA.clear();
    DATA.push_back(ALIGN_RIGHT(12, "Axial_Force,") + ALIGN_RIGHT(12, "Moment_M,"));
    for (int i = 1; i <= PMPointCount(c); ++i)
        DATA.push_back(Fixed(12, At(c.PM_P, i), ",") + Fixed(12, At(c.PM_M, i), ","));
    AppendNotes(DATA, LimitNoteLines(c.PM_LIMIT, 1, PMPointCount(c)));
}

void GEN_MM_CURVE_TEXT(const InteractionCurves& c, std::vector<std::string>& DATA)
{
    DATA.clear();
    DATA.push_back(ALIGN_RIGHT(12, "Moment_Myy") + ALIGN_RIGHT(12, "Moment_Mxx"));
    for (size_t j = 0; j < c.MM_MX.size(); ++j)
        DATA.push_back(Fixed(12, c.MM_MX[j]) + Fixed(12, c.MM_MY[j]));
    AppendNotes(DATA, LimitNoteLines(c.MM_LIMIT, 0, static_cast<int>(c.MM_MX.size()) - 1));
}

void GEN_PM_analysis_result(const InteractionCurves& c, double ANG, std::vector<std::string>& data)
{
    const std::string R(62, '-');
    data.clear();
    data.push_back("P-M Curve:");
    data.push_back("P-M Angle = " + FormatF(ANG, 1));
    data.push_back(R);
    data.push_back("  Num     Axial_P    Moment_M      Num     Axial_P    Moment_M");
    data.push_back(R);
    const int half = PMPointCount(c) / 2; // N + 1
    for (int i = 1; i <= half; ++i) {
        const int k = half + i;
        data.push_back(Num(5, i) + Fixed(12, At(c.PM_P, i)) + Fixed(12, At(c.PM_M, i)) + "    " + Num(5, k) +
                       Fixed(12, At(c.PM_P, k)) + Fixed(12, At(c.PM_M, k)));
    }
    data.push_back(R);
    AppendNotes(data, LimitNoteLines(c.PM_LIMIT, 1, PMPointCount(c)));
}

void GEN_MM_analysis_result(const InteractionCurves& c, double AXIAL, std::vector<std::string>& data)
{
    const std::string r(29, '-');
    data.clear();
    data.push_back("Myy-Mxx Curve:");
    data.push_back("Axial Force = " + FormatF(AXIAL, 1));
    data.push_back(r);
    data.push_back("  Num  Moment_Myy  Moment_Mxx");
    data.push_back(r);
    for (size_t j = 0; j < c.MM_MX.size(); ++j)
        data.push_back(Num(5, static_cast<int>(j)) + Fixed(12, c.MM_MX[j]) + Fixed(12, c.MM_MY[j]));
    data.push_back(r);
    AppendNotes(data, LimitNoteLines(c.MM_LIMIT, 0, static_cast<int>(c.MM_MX.size()) - 1));
}

} // namespace korsec
