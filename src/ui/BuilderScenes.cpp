#include "ui/ScreenshotScenes.h"

namespace korsec::ui {

bool BuilderScenes(MainWindow&, const QString&)
{
    return true;
}

} // namespace korsec::ui
