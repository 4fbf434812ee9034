#pragma once
// Where the analysis windows print their reports and save their text files.
// A report opens in a print preview first; from there it goes into a PDF file
// the user names (A4 landscape, 1200 dpi, written in one step), or to the
// printer chosen in the printer dialog or the "Printer Setting" window. The
// status bar then names the file written or the printer.
#include "util/Notifier.h"

#include <QPagedPaintDevice>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace korsec::ui {

extern const char* const PDF_FILTER;       // "PDF File|*.pdf"
extern const char* const CURVE_CSV_FILTER; // "csv_File|*.csv", the analysis windows' "Export CSV"

// Prints one report. PREPARE runs the analyses the report shows (before the
// preview), PRINT draws the pages (in the preview, then on the target the
// user chose there: see FileDialogs::PreviewReport). An error of either is
// shown and nothing is written. MAIN is the main window; PARENT the window
// asking. True when the report was printed; false when the preview was
// closed or the report stopped with a message.
bool PrintReport(QWidget* main, QWidget* parent, Notifier& notifier, const std::function<void()>& prepare,
                 const std::function<void(QPagedPaintDevice&)>& print);

// Writes the lines LINES gives into a file the user names with FILTER; an
// error is shown. Nothing happens when the name is cancelled.
void SaveTextLines(QWidget* main, QWidget* parent, Notifier& notifier, const char* filter,
                   const std::function<std::vector<std::string>()>& lines);

} // namespace korsec::ui
