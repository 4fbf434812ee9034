#pragma once
// Where a section's materials reach their ultimate strains: the points whose
// strain a capacity state or a moment-curvature step must keep within the
// laws' limits, and the factor by which a strain plane may be scaled before
// the first of them is reached. Strains positive in compression; points in
// the section frame (mm).
#include "model/LawChoice.h"
#include "model/SectionModel.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace korsec {

enum class LimitOf { CoverConcrete, CoreConcrete, Bar, Steel };

struct LimitPoint {
    double x = 0, y = 0;
    double compression = NO_STRAIN_LIMIT, tension = NO_STRAIN_LIMIT; // magnitudes
    LimitOf of = LimitOf::CoverConcrete;
    int index = 0; // bar number (1-based, as in BARS) or outline vertex (1-based)
};

// The limit points of a meshed section with its laws: the concrete outline's
// vertices at the cover concrete's ultimate compressive strain (0.005 for the
// default law), the core outline's vertices at the core's, every bar's
// centre and the steel outlines' vertices at their steel law's ultimate
// strains in compression and tension (none for the default law). Concrete
// has no tension limit: cracked concrete carries what its law gives. With
// coverSpalls the cover concrete ends nothing (a moment-curvature run of a
// confined section, where the cover spalls and the core carries on). Points
// without any finite limit are left out.
std::vector<LimitPoint> SectionLimitPoints(const SectionModel& m, const SectionLaws& laws, bool coverSpalls = false);

// Appends the vertices of an outline (0-based, input frame) as points of the
// section frame of origin o, numbered from 1, at the strains given; points
// without any finite strain are left out.
void AddOutline(std::vector<LimitPoint>& out, const std::vector<TPOS>& poly, int n, const TPOS& o, double compression,
                double tension, LimitOf of);

// Every bar's centre and the steel outlines' vertices (numbered 1, 2, ... in
// that order, as the limit points number them) at the compression and
// tension strains `strains` gives for their steel law.
std::vector<LimitPoint> SteelPoints(const SectionModel& m, const SectionLaws& laws,
                                    const std::function<std::pair<double, double>(const SteelLaw&)>& strains);

struct GoverningLimit {
    bool found = false;
    LimitPoint point;
    bool tension = false; // the point reached its tension limit
    double limit = 0;     // the strain it reached (signed: compression positive)
};

// The largest factor s > 0 by which the plane A + B x + C y may be scaled
// with every point within its limits, and the point that reaches its limit
// there; +infinity (and found = false) when no point limits the plane.
double LimitScale(const std::vector<LimitPoint>& points, double A, double B, double C, GoverningLimit* governing);

// "cover concrete at vertex 3, compression 0.00350", "bar 7, tension
// 0.05000", "core concrete at vertex 2, compression 0.01523", "steel at
// vertex 5, compression 0.02000".
std::string DescribeLimit(const GoverningLimit& g);

// What a result text says of a point: DescribeLimit where a limit other than
// the cover concrete's compression governed, "" where that one or the default
// rule placed the point (the texts of default sections stay as they were).
std::string LimitNote(const GoverningLimit& g);

// The line before a text's notes, which follow its table.
inline constexpr const char* LIMIT_NOTES_HEADING = "Governing strain limits other than the concrete's compression:";

// "  <prefix>point i: <note>" for the points first .. last of limits that
// have a note (indices beyond the list have none).
std::vector<std::string> LimitNoteLines(const std::vector<GoverningLimit>& limits, int first, int last,
                                        const std::string& prefix = "");

} // namespace korsec
