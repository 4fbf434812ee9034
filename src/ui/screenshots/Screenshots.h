#pragma once
// A developer's run of the desktop program that saves a picture of each of
// its windows and quits: KORSEC_SCREENSHOTS=DIR korsec [FILE.sec].
//
// Without a file it saves the empty main window, every small window that
// exists and the help page; with a file (opened as at start-up) it meshes the
// section as "Fiber Section Mesh" does and saves the main window with the
// suffix of KORSEC_SCREENSHOT_VARIANT ("meshed" when that is not set; then
// also with a selection band, the selected bars and both zooms). With the
// variant "windows" it meshes at 50 instead and runs the scenes of
// ScreenshotScenes.h, which drive the other windows and save their pictures.
#include "util/Notifier.h"

#include <QString>

class QWidget;

namespace korsec::ui {

class MainWindow;

// The file name of a window's picture: CAPTION in lower case, every run of
// characters other than letters and digits one dash, no dash at either end,
// then "-VARIANT" if VARIANT is given, then ".png".
// "General Setting " -> "general-setting.png".
QString ScreenshotName(const QString& caption, const QString& variant = {});

// Saves the picture of WINDOW into DIR under ScreenshotName(its title,
// VARIANT) and prints the path; false (and a line on standard error) if the
// file could not be written.
bool SaveScreenshot(QWidget& window, const QString& dir, const QString& variant = {});

// Lets the windows lay themselves out and paint before they are grabbed.
void SettleEvents();

// The directory of KORSEC_SCREENSHOTS; empty when the program runs normally.
QString ScreenshotDirectory();

// What the windows say during a screenshot run: messages go to standard
// error, questions are answered No, so nothing waits for a person.
class ScreenshotNotifier : public Notifier {
public:
    void Message(const std::string& text) override;
    bool Ask(const std::string& question) override;
};

// Takes the pictures into DIR once the message loop runs, then ends the
// program (exit code 1 if a picture could not be saved). HAS_SECTION: a
// section file was given on the command line.
void ScheduleScreenshots(MainWindow& window, const QString& dir, bool hasSection);

} // namespace korsec::ui
