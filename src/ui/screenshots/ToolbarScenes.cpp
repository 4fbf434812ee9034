#include "ui/screenshots/ScreenshotScenes.h"

#include "ui/main/MainWindow.h"
#include "ui/screenshots/Screenshots.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <cstdio>

namespace korsec::ui {

namespace {

// Picks CHOICE ("Text Under Icons" ...) from the View menu's "Toolbar", as a user would.
void ChooseToolbarStyle(MainWindow& main, const QString& choice)
{
    for (QAction* top : main.menuBar()->actions())
        if (QString(top->text()).remove('&') == "View" && top->menu())
            for (QAction* item : top->menu()->actions())
                if (item->menu())
                    for (QAction* style : item->menu()->actions())
                        if (style->text() == choice)
                            style->trigger();
    SettleEvents();
}

bool SaveToolbar(MainWindow& main, const QString& dir, const QString& variant)
{
    main.ToolBar()->setWindowTitle("Toolbar");
    return SaveScreenshot(*main.ToolBar(), dir, variant);
}

// The mouse resting on BUTTON: its tooltip beside it and its command in the
// status bar. The tooltip is a window of its own, so the picture is taken
// from the screen.
bool TooltipShot(MainWindow& main, QToolButton* button, const QString& dir)
{
    QStatusTipEvent tip(button->statusTip());
    QApplication::sendEvent(button, &tip);
    const QPoint at = button->mapToGlobal(QPoint(button->width() / 2, button->height()));
    QToolTip::showText(at, button->toolTip(), button);
    SettleEvents();
    const QRect frame = main.frameGeometry();
    const QPixmap screen = main.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), 160);
    QToolTip::hideText();
    QStatusTipEvent gone{QString()};
    QApplication::sendEvent(button, &gone);
    const QString path = QDir(dir).filePath(ScreenshotName(MAIN_CAPTION, "toolbar-tooltip"));
    if (!screen.save(path, "PNG"))
        return false;
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

bool ToolbarScenes(MainWindow& main, const QString& dir)
{
    bool saved = SaveToolbar(main, dir, "icons-only");
    ChooseToolbarStyle(main, "Text Under Icons");
    saved = SaveToolbar(main, dir, "text-under-icons") && saved;
    saved = SaveScreenshot(main, dir, "toolbar-text-under-icons") && saved;
    ChooseToolbarStyle(main, "Text Beside Icons");
    saved = SaveToolbar(main, dir, "text-beside-icons") && saved;
    ChooseToolbarStyle(main, "Icons Only");
    return TooltipShot(main, main.ToolButtons().at(2), dir) && saved;
}

} // namespace korsec::ui
