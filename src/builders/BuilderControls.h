#pragma once
// Pieces the builder windows share: the source rectangle of a diagram strip
// and lookup of an edit box by its control name.
#include <string>

namespace korsec {

// The part of a builder's diagram strip copied into the window's image, in
// strip pixels (right and bottom exclusive).
struct StripPanel {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Panel k of a strip of `count` diagrams side by side in a strip of the given
// size, each panel stretched over width / count pixels from x = k·step + shift.
StripPanel StripPanelOf(int k, double step, double shift, int height);

// "Edit12" -> 12 for prefix "Edit"; 0 when the name is not prefix + a number.
int ControlNumber(const std::string& name, const std::string& prefix);

// A length (mm) typed in a builder's edit: a number (ConversionError
// otherwise) that is not negative and at most MAX_COORDINATE, the largest
// coordinate a section file keeps (InputError naming the edit by its caption).
double ReadLength(const std::string& text, const std::string& caption);
// A bar diameter typed in an edit: a number that is not negative, as
// ReadLength reads it; its range is checked where the bars are made.
double ReadDiameter(const std::string& text, const std::string& caption);

// Refuses (InputError) a bar diameter that the section file would not keep:
// "<subject> 1001 mm: a bar diameter must be greater than 0 and at most
// 1000 mm.", the subject naming the edit ("\"Main Rebar Diameter\" is").
void CheckBarDiameter(double dia, const std::string& subject);

} // namespace korsec
