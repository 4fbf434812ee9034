#pragma once
// The pictures of the screenshot run's "windows" variant: the main window has
// examples/column800x1000.sec open and meshed at 50. Each scene drives its
// windows as an engineer would (choose, type, press "Run"), saves their
// pictures with SaveScreenshot and hides them again; false when a picture
// could not be saved.
#include <QString>

namespace korsec::ui {

class MainWindow;

// "P-M/Myy-Mzz Curve Analysis", "Import Column internal Force", "Export Data".
bool AnalysisScenes(MainWindow& main, const QString& dir);
// "Section M-Phi Analysis", "Gen PMM Surface".
bool MPhiSurfaceScenes(MainWindow& main, const QString& dir);
// The analysis window's chart with its context menu open.
bool ChartScenes(MainWindow& main, const QString& dir);
// The "200" variant, run at 200 % scaling: the main window with the meshed
// section, the analysis window's P-M chart and the turned surface.
bool HighDpiScenes(MainWindow& main, const QString& dir);
// "Project Information" filled in, and the print preview of the figure report.
bool PrintScenes(MainWindow& main, const QString& dir);
// "Concrete and Steel Material" with a concrete law and its tension branch,
// and with a steel law that hardens, each with its chart.
bool MaterialScenes(MainWindow& main, const QString& dir);
// The three section builders; they replace the open section, so they come last.
bool BuilderScenes(MainWindow& main, const QString& dir);
// The Edit menu after a few changes, one of them undone.
bool EditMenuScene(MainWindow& main, const QString& dir);
// The empty main window's toolbar with icons only, text under and beside the
// icons, and a button's tooltip shown with its command in the status bar.
bool ToolbarScenes(MainWindow& main, const QString& dir);

// The main window made as small as an 800 x 600 screen allows, and with its
// toolbar's hidden buttons shown.
bool SmallScreenShots(MainWindow& main, const QString& dir);

} // namespace korsec::ui
