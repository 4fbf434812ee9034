#pragma once
// What a section file keeps. The reader applies these rules to every record
// it reads; the builders and importers apply them to what they are about to
// write, so that a section they make reads back as it was made. Reals are
// written with five decimals, so a value is judged as the file keeps it: a
// bar of 1e-9 mm is written as 0.00000 and read back as no bar at all.
#include "model/SectionModel.h"

#include <string>

namespace korsec {

// The largest bar diameter a section file may give (mm).
constexpr double MAX_BAR_DIAMETER = 1000.0;

// The largest coordinate magnitude a section file may give (mm): ten integer
// digits and the file's five decimals are the fifteen significant digits a
// double keeps exactly. No cross-section lies 1000 km from its origin.
constexpr double MAX_COORDINATE = 1e9;

// The value as the section file keeps it: written with five decimals and
// read back. A value that is not finite stays as it is.
double AsKept(double value);

// The rules on a value as read: a bar diameter lies in (0, MAX_BAR_DIAMETER],
// a coordinate in [-MAX_COORDINATE, MAX_COORDINATE], a grade's modulus,
// strength or strain above 0. Each phrase completes "the <what> <value> ...".
bool BarDiameterAccepted(double value);
bool CoordinateAccepted(double value);
bool PositiveAccepted(double value);
extern const char* const BAR_DIAMETER_RULE; // "must be greater than 0 and at most 1000 mm"
extern const char* const COORDINATE_RULE;   // "must lie between -1000000000 and 1000000000 mm"
extern const char* const POSITIVE_RULE;     // "must be greater than 0"

// A length or coordinate for a message: up to five decimals without trailing
// zeros ("1131.37085", "1001"), very small or large values in exponent form
// ("1e-09", "1e+300").
std::string LengthText(double mm);

// Why a bar of this diameter would not read back, or "" when it would:
// "1001 mm: a bar diameter must be greater than 0 and at most 1000 mm",
// "1e-09 mm, which the section file keeps as 0.00000 mm: a bar diameter ...".
std::string BarDiameterFault(double db);
// Likewise for a point at (x, y): "(0, 1e+300) mm: a coordinate must lie ...".
std::string PointFault(double x, double y);

// The first part of a model that the reader would refuse once it is written.
struct SectionFault {
    enum class Part { None, ConcreteOutline, SteelOutline, RebarPolyline, Bar, ConcreteGrade, SteelGrade, Load };
    Part part = Part::None;
    int outline = 0; // steel outline, from 1
    int index = 0;   // point of an outline (from 0); bar, grade or load (from 1)
    std::string why; // the fault of the value, as BarDiameterFault gives it
    explicit operator bool() const { return part != Part::None; }
    // "bar 3 has a diameter of 1001 mm: a bar diameter must be ..."
    std::string Describe() const;
};
SectionFault FindSectionFault(const SectionModel& m);

// Throws InputError "<subject> cannot be kept as made: <the fault>" when
// FindSectionFault finds one.
void CheckSectionKept(const SectionModel& m, const std::string& subject);
// The last guard of the builders and the CAD pick before they write or
// replace a section: CheckSectionKept, then its lines, written and read back
// in memory, must read, so that a rule of the reader the check does not know
// still holds. (The DXF import keeps to CheckSectionKept: writing and reading
// a drawing of a million points once more would cost more than its import;
// its fuzz harness holds it to reading back.)
void CheckSectionReadsBack(const SectionModel& m, const std::string& subject);

} // namespace korsec
