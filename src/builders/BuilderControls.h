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
// otherwise) that is not negative (InputError naming the edit by its caption).
double ReadLength(const std::string& text, const std::string& caption);

} // namespace korsec
