/*
 * Starts the program and runs its event loop: application name, fonts, notifier, model, main
 * window, then the section named on the command line. With a screenshot directory set, messages go
 * to a different notifier and the pictures are scheduled once the window is shown.
 */
#include "ui/Startup.h"

#include "model/SectionFile.h"
#include "render/Canvas.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxNotifier.h"
#include "ui/Screenshots.h"
#include "ui/SplashWindow.h"

#include <QApplication>
#include <QScreen>

#include <stdexcept>

namespace korsec::ui {

void InitialiseApplication()
{
    QApplication::setApplicationName(APPLICATION_TITLE);
}

void OpenStartupSection(SectionModel& model, const QStringList& arguments, Notifier& notifier)
{
    // Element 0 is the program itself, so a section file is present only from two elements on.
    if (arguments.size() < 2)
        return;
    try {
        OpenSection(model, arguments[1].toStdString());
    } catch (const std::exception& e) {
        notifier.Message(e.what());
        // A file refused half-way leaves what it had read; start clean instead.
        model = SectionModel{};
        // The fresh model is assigned in place because the windows hold references to it; StartUp
        // then repeats what the main window's constructor did.
        StartUp(model);
    }
}

int RunProgram(QApplication& app)
{
    ShowSplash(SplashJpeg());
    InitialiseApplication();
    render::InstallFontSubstitutes();

    // KORSEC_SCREENSHOTS=DIR: a developer's run that pictures the windows and quits.
    const QString screenshots = ScreenshotDirectory();
    MessageBoxNotifier messageBoxes;
    ScreenshotNotifier toStandardError;
    Notifier& notifier = screenshots.isEmpty() ? static_cast<Notifier&>(messageBoxes) : toStandardError;

    // Declared before the window and so destroyed after it; the window's destructor still clears
    // line buffers in the model.
    SectionModel model;
    MainWindow window(model, notifier);
    // Must follow the window's construction, which runs StartUp on the model and would otherwise
    // reset the section just opened.
    OpenStartupSection(model, app.arguments(), notifier);
    if (const QScreen* screen = QApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    if (!screenshots.isEmpty())
        ScheduleScreenshots(window, screenshots, app.arguments().size() >= 2);
    return QApplication::exec();
}

} // namespace korsec::ui
