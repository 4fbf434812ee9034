#include "model/SectionLimits.h"

#include "model/SectionFile.h"
#include "util/Errors.h"
#include "util/Format.h"
#include "util/TextFile.h"

#include <charconv>
#include <cmath>

namespace korsec {

const char* const BAR_DIAMETER_RULE = "must be greater than 0 and at most 1000 mm";
const char* const COORDINATE_RULE = "must lie between -1000000000 and 1000000000 mm";
const char* const POSITIVE_RULE = "must be greater than 0";

double AsKept(double value)
{
    if (!std::isfinite(value))
        return value;
    return StrToFloat(FormatF(value, 5));
}

bool BarDiameterAccepted(double value)
{
    return value > 0 && value <= MAX_BAR_DIAMETER;
}

bool CoordinateAccepted(double value)
{
    return std::fabs(value) <= MAX_COORDINATE; // false for NaN too
}

bool PositiveAccepted(double value)
{
    return value > 0 && std::isfinite(value);
}

std::string LengthText(double mm)
{
    const double size = std::fabs(mm);
    if (std::isfinite(mm) && (size == 0 || (size >= 1e-4 && size < 1e15))) {
        std::string s = FormatF(mm, 5);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.')
            s.pop_back();
        return s;
    }
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, mm);
    return std::string(buf, r.ptr);
}

std::string BarDiameterFault(double db)
{
    if (db >= 1e-5 && db <= MAX_BAR_DIAMETER)
        return ""; // five decimals keep it within the bounds
    const double kept = AsKept(db);
    if (BarDiameterAccepted(kept))
        return "";
    std::string why = LengthText(db) + " mm";
    if (BarDiameterAccepted(db))
        why += ", which the section file keeps as " + FormatF(kept, 5) + " mm";
    return why + ": a bar diameter " + BAR_DIAMETER_RULE;
}

std::string PointFault(double x, double y)
{
    if (CoordinateAccepted(x) && CoordinateAccepted(y))
        return "";
    return "(" + LengthText(x) + ", " + LengthText(y) + ") mm: a coordinate " + COORDINATE_RULE;
}

// ---------------------------------------------------------------- the model

namespace {

using Part = SectionFault::Part;

// The points the writer writes of a list of n points: slots 0..n.
SectionFault PointsFault(const std::vector<TPOS>& pts, int n, Part part, int outline = 0)
{
    for (int i = 0; i <= n && i < static_cast<int>(pts.size()); ++i) {
        const TPOS& p = pts[static_cast<size_t>(i)];
        if (std::string why = PointFault(p.X, p.Y); !why.empty())
            return {part, outline, i, "lies at " + why};
    }
    return {};
}

SectionFault BarsFault(const SectionModel& m)
{
    for (int i = 1; i <= m.NBAR && i < static_cast<int>(m.BARS.size()); ++i) {
        const TBAR& b = m.BARS[static_cast<size_t>(i)];
        if (std::string why = PointFault(b.X, b.Y); !why.empty())
            return {Part::Bar, 0, i, "lies at " + why};
        if (std::string why = BarDiameterFault(b.DB); !why.empty())
            return {Part::Bar, 0, i, "has a diameter of " + why};
    }
    return {};
}

struct GradeValue {
    const char* what;
    double TMAT::*field;
};

SectionFault GradesFault(const std::vector<TMAT>& grades, int n, Part part, std::initializer_list<GradeValue> values)
{
    for (int i = 1; i <= n && i < static_cast<int>(grades.size()); ++i) {
        const TMAT& g = grades[static_cast<size_t>(i)];
        for (const GradeValue& v : values)
            if (const double kept = AsKept(g.*(v.field)); !PositiveAccepted(kept))
                return {part, 0, i,
                        "(" + g.NAME + ") has the " + v.what + " " + FormatF(kept, 5) + ", which " + POSITIVE_RULE};
    }
    return {};
}

SectionFault LoadsFault(const SectionModel& m)
{
    for (int i = 1; i <= m.NFORCE && i < static_cast<int>(m.FORCES.size()); ++i) {
        const TFORCE& f = m.FORCES[static_cast<size_t>(i)];
        if (!std::isfinite(f.P) || !std::isfinite(f.MX) || !std::isfinite(f.MY))
            return {Part::Load, 0, i, "(" + f.COMB_NAME + ") has a force that is not a finite number"};
    }
    return {};
}

} // namespace

SectionFault FindSectionFault(const SectionModel& m)
{
    if (SectionFault f = PointsFault(m.CONC_POLY, m.NCONC_POINT, Part::ConcreteOutline))
        return f;
    for (int k = 1; k <= m.NSTEELPOLY && k < static_cast<int>(m.STEEL_POLYS.size()); ++k) {
        const TPOLYSHAPE& s = m.STEEL_POLYS[static_cast<size_t>(k)];
        if (SectionFault f = PointsFault(s.PT, s.NPOINT, Part::SteelOutline, k))
            return f;
    }
    if (m.NREBAR_POINT > 0)
        if (SectionFault f = PointsFault(m.REBAR_POLY, m.NREBAR_POINT, Part::RebarPolyline))
            return f;
    if (SectionFault f = BarsFault(m))
        return f;
    if (SectionFault f = GradesFault(m.CONC_MATS, m.NCONCMAT, Part::ConcreteGrade,
                                     {{"elastic modulus EC", &TMAT::EC},
                                      {"concrete strength FC", &TMAT::FC},
                                      {"strain EPS_0", &TMAT::EPS_0},
                                      {"ultimate strain EPS_CU", &TMAT::EPS_CU}}))
        return f;
    if (SectionFault f = GradesFault(m.STEEL_MATS, m.NSTEELMAT, Part::SteelGrade,
                                     {{"elastic modulus ES", &TMAT::ES}, {"yield stress FY", &TMAT::FY}}))
        return f;
    return LoadsFault(m);
}

std::string SectionFault::Describe() const
{
    const std::string n = FormatD(index);
    switch (part) {
    case Part::ConcreteOutline:
        return "point " + n + " of the concrete outline " + why;
    case Part::SteelOutline:
        return "point " + n + " of steel outline " + FormatD(outline) + " " + why;
    case Part::RebarPolyline:
        return "point " + n + " of the rebar polyline " + why;
    case Part::Bar:
        return "bar " + n + " " + why;
    case Part::ConcreteGrade:
        return "concrete grade " + n + " " + why;
    case Part::SteelGrade:
        return "steel grade " + n + " " + why;
    case Part::Load:
        return "load combination " + n + " " + why;
    case Part::None:
        break;
    }
    return "";
}

namespace {

// The lines as Open reads them from the file Save writes: a line break
// inside a written line (a name that holds one) starts a line of its own.
std::vector<std::string> AsReadBack(std::vector<std::string>& lines)
{
    size_t bytes = 0;
    bool breaks = false;
    for (const std::string& line : lines) {
        bytes += line.size() + 2;
        breaks = breaks || line.find_first_of("\r\n") != std::string::npos;
    }
    if (bytes > MAX_FILE_BYTES)
        throw FileError("the section file would be larger than a section file may be");
    if (!breaks)
        return std::move(lines);
    std::string text;
    text.reserve(bytes);
    for (const std::string& line : lines)
        text.append(line).append("\r\n");
    return SplitLines(text);
}

} // namespace

void CheckSectionKept(const SectionModel& m, const std::string& subject)
{
    if (const SectionFault f = FindSectionFault(m))
        throw InputError(subject + " cannot be kept as made: " + f.Describe() + ".");
}

void CheckSectionReadsBack(const SectionModel& m, const std::string& subject)
{
    const std::string refused = subject + " cannot be kept as made: ";
    CheckSectionKept(m, subject);
    // The file as Save writes it and Open reads it, so a rule of the reader
    // that the check above does not know still holds.
    std::vector<std::string> lines;
    SAVE_KOR_SEC_DATA(m, lines);
    try {
        if (lines.size() > MAX_TEXT_LINES)
            throw FileError("the section file would be longer than a section file may be");
        SectionModel back;
        LOAD_KOR_SEC_DATA(back, AsReadBack(lines));
    } catch (const std::exception& e) {
        throw InputError(refused + "the section file written from it would be refused: " + e.what());
    }
}

} // namespace korsec
