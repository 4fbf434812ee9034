#pragma once
// What the program keeps between runs besides the recent files: the folder
// each kind of file dialog was last used in, the main window's "Mesh Size",
// the step counts of "General Setting ", the switches of "Display Setting"
// and the printer of "Printer Setting". Every value read back is checked as
// the window would check it typed; a value missing, or spoiled by a hand
// edit or a damaged file, leaves the window's own value (at start-up its
// default) as it is.
#include "analysis/InteractionCurves.h"

#include <QString>

#include <array>

class QPrinter;

namespace korsec::ui {

// The settings key of the dialogs that show FILTER ("SectionModel|*.sec"):
// open and save of one kind of file share it, each kind has its own.
QString LastFolderKey(const char* filter);
// The folder a dialog with FILTER starts in: where a file of that kind was
// last chosen, or empty (the desktop's choice) when none was or that folder
// is gone.
QString LastFolder(const char* filter);
// FILE was chosen in a dialog with FILTER: its folder is the kind's next
// start. An empty name (the dialog cancelled) keeps the folder as it was.
void KeepLastFolder(const char* filter, const QString& file);

// The "Mesh Size" text last typed that meshes (a number above 0); CURRENT
// when none was kept or the kept text is no such number.
QString KeptMeshSize(const QString& current);
// Keeps TEXT when it is a mesh size the mesher takes; other texts are not kept.
void KeepMeshSize(const QString& text);

// The step counts last stored by "Okay", or CURRENT when the kept ones are
// missing or are counts "Okay" refuses (the two are kept as a pair).
GeneralSettingsForm KeptGeneralSettings(const GeneralSettingsForm& current);
void KeepGeneralSettings(const GeneralSettingsForm& form);

// The six display switches (flag 1 first) as last clicked; a switch missing
// or not true or false keeps its value in CURRENT.
using DisplaySwitches = std::array<bool, 6>;
DisplaySwitches KeptDisplaySwitches(const DisplaySwitches& current);
void KeepDisplaySwitches(const DisplaySwitches& switches);

// The report printer as "Printer Setting" left it: the printer (or the PDF
// file), paper, orientation and resolution. A printer no longer installed,
// a PDF file whose folder is gone, an unknown paper or a resolution out of
// range leaves that part of PRINTER as it is (the program's default).
void RestoreKeptPrinter(QPrinter& printer);
void KeepPrinter(const QPrinter& printer);

} // namespace korsec::ui
