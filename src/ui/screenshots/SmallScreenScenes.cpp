// The main window on a small screen: 800 x 600, the toolbar's extension
// button at its end, and the toolbar opened out to show the rest.
#include "ui/main/MainWindow.h"
#include "ui/screenshots/ScreenshotScenes.h"
#include "ui/screenshots/Screenshots.h"

#include <QEventLoop>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace korsec::ui {

bool SmallScreenShots(MainWindow& main, const QString& dir)
{
    const QRect geometry = main.geometry();
    main.resize(800, 600);
    SettleEvents();
    bool saved = SaveScreenshot(main, dir, "800x600");
    if (auto* extension = main.ToolBar()->findChild<QToolButton*>("qt_toolbar_ext_button");
        extension && extension->isVisible()) {
        extension->click();
        QEventLoop opening; // the toolbar opens out in an animation
        QTimer::singleShot(500, &opening, &QEventLoop::quit);
        opening.exec();
        SettleEvents();
        saved = SaveScreenshot(main, dir, "800x600-toolbar") && saved;
        extension->click();
    }
    main.setGeometry(geometry);
    SettleEvents();
    return saved;
}

} // namespace korsec::ui
