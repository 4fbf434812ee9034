// The charts' own pictures: the analysis window's chart with its context menu
// open, and the program at 200 % scaling (the meshed section, a P-M chart
// and the turned surface), where every line and letter must be as sharp as
// the screen's pixels allow.
#include "ui/screenshots/ScreenshotScenes.h"

#include "ui/analysis/AnalysisWindow.h"
#include "ui/analysis/PMMSurfaceWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/screenshots/Screenshots.h"
#include "ui/widgets/ChartBox.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>

namespace korsec::ui {

namespace {

// The window with the chart's context menu drawn where it opened: the menu
// is a window of its own, so it is put onto the window's picture.
bool MenuShot(QWidget& window, ChartBox& chart, const QString& dir)
{
    const QPoint at(chart.width() / 2, chart.height() / 3);
    QMenu* menu = chart.ContextMenu();
    menu->popup(chart.mapToGlobal(at));
    menu->setActiveAction(menu->actions().value(0));
    SettleEvents();
    QPixmap picture = window.grab();
    {
        QPainter p(&picture);
        p.drawPixmap(menu->pos() - window.mapToGlobal(QPoint(0, 0)), menu->grab());
    }
    menu->close();
    SettleEvents();
    const QString path = QDir(dir).filePath(ScreenshotName(window.windowTitle(), "chart-menu"));
    const bool saved = picture.save(path, "PNG");
    std::printf("%s\n", qPrintable(path));
    return saved;
}

// "Run" on the surface window, waiting for its six curves.
void RunSurface(PMMSurfaceWindow& w)
{
    QEventLoop loop;
    QObject::connect(&w, &PMMSurfaceWindow::RunFinished, &loop, &QEventLoop::quit);
    w.runButton()->click();
    if (w.IsRunning())
        loop.exec();
    SettleEvents();
}

// The surface turned with the left button, as a person drags it.
void TurnSurface(PMMSurfaceWindow& w, QPoint by)
{
    QWidget& image = *w.image();
    const QPoint from(image.width() / 4, image.height() * 3 / 4);
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, at, image.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&image, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 12; ++i)
        send(QEvent::MouseMove, from + by * i / 12, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
    SettleEvents();
}

} // namespace

bool ChartScenes(MainWindow& main, const QString& dir)
{
    auto* analysis = qobject_cast<AnalysisWindow*>(main.windows().Window(WindowId::Analysis));
    if (!analysis)
        return false;
    main.ShowWindow(WindowId::Analysis);
    analysis->curveItem(0)->click();
    analysis->runPMButton()->click();
    SettleEvents();
    const bool saved = MenuShot(*analysis, *analysis->chart(), dir);
    analysis->hide();
    return saved;
}

bool HighDpiScenes(MainWindow& main, const QString& dir)
{
    bool saved = SaveScreenshot(main, dir, "200");
    auto* analysis = qobject_cast<AnalysisWindow*>(main.windows().Window(WindowId::Analysis));
    auto* surface = qobject_cast<PMMSurfaceWindow*>(main.windows().Window(WindowId::Surface));
    if (!analysis || !surface)
        return false;
    main.ShowWindow(WindowId::Analysis);
    analysis->runPMButton()->click();
    SettleEvents();
    saved = SaveScreenshot(*analysis, dir, "pm-200") && saved;
    analysis->hide();

    main.ShowWindow(WindowId::Surface);
    SettleEvents();
    surface->scaleEdit(2)->setText("0.2");
    RunSurface(*surface);
    TurnSurface(*surface, QPoint(surface->image()->width() / 6, -surface->image()->height() / 3));
    saved = SaveScreenshot(*surface, dir, "turned-200") && saved;
    surface->hide();
    return saved;
}

} // namespace korsec::ui
