/*
 * Reads a JPEG from the program's resources, decodes it and holds it on the screen in a frameless
 * window while a small event loop runs out the wait; a picture that fails to decode costs only the
 * splash, not the start.
 */
#include "ui/main/SplashWindow.h"

#include "ui/widgets/JpegImage.h"
#include "util/Errors.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QThread>

#include <cstdio>

namespace korsec::ui {

QByteArray SplashJpeg()
{
    QFile file(":/images/splash.jpg");
    // A resource that does not open gives an empty array, leaving the decoder to deal with it.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage LoadSplashPicture()
{
    return DecodeJpeg(SplashJpeg());
}

SplashWindow::SplashWindow(const QImage& picture, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), picture_(picture)
{
    // The picture covers the whole window, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(picture_.size()); // the picture sizes the window
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, picture_);
}

bool ShowSplash(const QByteArray& jpeg, std::chrono::milliseconds wait)
{
    QImage picture;
    try {
        picture = DecodeJpeg(jpeg);
    } catch (const FileError& e) {
        std::fprintf(stderr, "korsec: no splash window: %s\n", e.what());
        return false;
    }
    SplashWindow splash(picture);
    if (const QScreen* screen = QApplication::primaryScreen())
        splash.move(screen->availableGeometry().center() - splash.rect().center());
    splash.show();
    // Painted at once, then held; input waits until the main window is up.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < wait.count()) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Keeps the loop from spinning; the wait may overrun by about one such pause.
        QThread::msleep(10);
    }
    splash.close();
    return true;
}

} // namespace korsec::ui
