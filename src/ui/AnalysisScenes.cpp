#include "ui/ScreenshotScenes.h"

namespace korsec::ui {

bool AnalysisScenes(MainWindow&, const QString&)
{
    return true;
}

} // namespace korsec::ui
