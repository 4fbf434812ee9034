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
// "Project Information" filled in, and the print preview of the figure report.
bool PrintScenes(MainWindow& main, const QString& dir);
// The three section builders; they replace the open section, so they come last.
bool BuilderScenes(MainWindow& main, const QString& dir);

} // namespace korsec::ui
