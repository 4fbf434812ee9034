#pragma once
// The import from a running CAD application: the user picks objects there;
// lightweight polylines on layer "POLY" become the concrete outline (the
// last one picked), those on "STEEL" the steel outlines, every circle a bar.
#include "cad/CadAutomation.h"
#include "model/SectionFile.h"
#include "model/SectionModel.h"

namespace korsec {

extern const char* const CAD_SELECTION_SET;    // "SSET"
extern const char* const CAD_SELECTION_PROMPT; // "SELECT THE PILE TEXT ... ... ..."

// The import sequence. Connecting comes first. The model is cleared only
// when a polyline on "POLY" is picked; the steel outlines and the bars are
// always replaced by the pick's. Each outline carries its closing point
// explicitly. The model changes only when the whole pick was read and passes
// CheckSectionReadsBack: when no application is running, a call fails or a
// property has an unexpected type (CadError), or a picked outline or circle
// would not be kept by a section file (InputError naming the object by its
// place in the selection), the model is unchanged.
void ImportFromCad(SectionModel& m, CadAutomation& cad, WindowSize window = {});

} // namespace korsec
