/*
 * Draws no scene: it ignores its arguments and reports success.
 */
#include "ui/ScreenshotScenes.h"

namespace korsec::ui {

bool MPhiSurfaceScenes(MainWindow&, const QString&)
{
    return true;
}

} // namespace korsec::ui
