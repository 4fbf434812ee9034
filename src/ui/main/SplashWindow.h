#pragma once
// The start-up splash: a borderless window holding one picture, shown for
// about one second before the main window.
#include <QByteArray>
#include <QImage>
#include <QWidget>

#include <chrono>

namespace korsec::ui {

// The JPEG shipped with the program.
QByteArray SplashJpeg();
// That picture decoded; throws FileError when it cannot be.
QImage LoadSplashPicture();

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(const QImage& picture, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// Decodes JPEG, shows it centred on the desktop, keeps it up for WAIT with the
// user interface not answering input, and closes it. A picture that does not
// decode is reported on the standard error and nothing is shown; returns
// whether the splash was shown.
bool ShowSplash(const QByteArray& jpeg, std::chrono::milliseconds wait = std::chrono::seconds(1));

} // namespace korsec::ui
