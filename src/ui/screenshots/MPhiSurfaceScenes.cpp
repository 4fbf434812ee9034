#include "ui/screenshots/ScreenshotScenes.h"

#include "ui/analysis/MPhiWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/analysis/PMMSurfaceWindow.h"
#include "ui/widgets/PictureBox.h"
#include "ui/screenshots/Screenshots.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace korsec::ui {

namespace {

void Press(QPushButton* button)
{
    button->click();
    SettleEvents();
}

// The pointer as a person moves it over the picture: press, a few moves,
// release.
void MouseDrag(QWidget& target, QPoint from, QPoint to, int steps)
{
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, at, target.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&target, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i)
        send(QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    SettleEvents();
}

bool MPhiScenes(MainWindow& main, const QString& dir)
{
    main.ShowWindow(WindowId::MPhi);
    auto* w = static_cast<MPhiWindow*>(main.windows().Window(WindowId::MPhi));
    SettleEvents();
    Press(w->runButton()); // Mxx about X Axis, 1000 kN
    bool saved = SaveScreenshot(*w, dir);
    w->axisButton(1)->click();
    Press(w->runButton());
    saved = SaveScreenshot(*w, dir, "myy") && saved;
    w->axisButton(0)->click();
    w->hide();
    return saved;
}

// The surface as "Run" leaves it (looking along the P axis), then turned with
// the mouse by about 60 degrees each way, so that compression points up. The
// axial forces run about ten times the moments, so the P axis is drawn at a
// tenth, as an engineer sets "Scale in Z-Dir" to see the shape.
bool SurfaceScenes(MainWindow& main, const QString& dir)
{
    main.ShowWindow(WindowId::Surface);
    auto* w = static_cast<PMMSurfaceWindow*>(main.windows().Window(WindowId::Surface));
    SettleEvents();
    w->scaleEdit(2)->setText("0.2");
    w->runButton()->setFocus();
    QEventLoop loop;
    QObject::connect(w, &PMMSurfaceWindow::RunFinished, &loop, &QEventLoop::quit);
    w->runButton()->click();
    if (w->IsRunning())
        loop.exec();
    SettleEvents();
    bool saved = SaveScreenshot(*w, dir, "start");
    const QPoint from(150, 400);
    const QPoint by(PMMSurfaceWindow::IMAGE_WIDTH / 3, -PMMSurfaceWindow::IMAGE_HEIGHT / 3); // +60 and -60 degrees
    MouseDrag(*w->image(), from, from + by, 12);
    saved = SaveScreenshot(*w, dir, "dragged") && saved;
    w->hide();
    return saved;
}

} // namespace

bool MPhiSurfaceScenes(MainWindow& main, const QString& dir)
{
    const bool mphi = MPhiScenes(main, dir);
    return SurfaceScenes(main, dir) && mphi;
}

} // namespace korsec::ui
