#include "ui/screenshots/ScreenshotScenes.h"

#include "ui/main/MainWindow.h"
#include "ui/screenshots/Screenshots.h"
#include "ui/widgets/CommandIcons.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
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
    const QPixmap screen = main.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    QToolTip::hideText();
    QStatusTipEvent gone{QString()};
    QApplication::sendEvent(button, &gone);
    const QString path = QDir(dir).filePath(ScreenshotName(MAIN_CAPTION, "toolbar-tooltip"));
    if (!screen.save(path, "PNG"))
        return false;
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Every drawn pictogram at the toolbar's size, at 200 % and large, with the
// command of its toolbar button (the pictograms are in the toolbar's order),
// whatever the icon theme has.
bool PictogramSheet(MainWindow& main, const QString& dir)
{
    const auto& buttons = main.ToolButtons();
    const int columns = 4, cell = 230, rowHeight = 60;
    const int rows = (static_cast<int>(AllPictograms().size()) + columns - 1) / columns;
    QImage sheet(columns * cell, rows * rowHeight, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    int i = 0;
    for (const Pictogram picture : AllPictograms()) {
        const QPoint at((i % columns) * cell + 6, (i / columns) * rowHeight + 6);
        const QIcon icon = DrawnIcon(picture);
        p.drawPixmap(at + QPoint(0, 14), icon.pixmap(QSize(ICON_SIZE, ICON_SIZE)));
        p.drawPixmap(at + QPoint(28, 4), icon.pixmap(QSize(ICON_SIZE, ICON_SIZE), 2.0));
        p.drawPixmap(at + QPoint(76, 0), icon.pixmap(QSize(48, 48)));
        const QString command = static_cast<size_t>(i) < buttons.size() ? buttons[i]->toolTip() : QString();
        p.drawText(QRect(at + QPoint(130, 0), QSize(cell - 136, 48)), Qt::AlignVCenter | Qt::TextWordWrap, command);
        ++i;
    }
    p.end();
    const QString path = QDir(dir).filePath(ScreenshotName("pictograms"));
    if (!sheet.save(path, "PNG"))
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
    saved = PictogramSheet(main, dir) && saved;
    return TooltipShot(main, main.ToolButtons().at(2), dir) && saved;
}

} // namespace korsec::ui
