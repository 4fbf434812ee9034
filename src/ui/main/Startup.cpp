#include "ui/main/Startup.h"

#include "model/SectionFile.h"
#include "render/Canvas.h"
#include "ui/main/MainWindow.h"
#include "ui/widgets/MessageBoxNotifier.h"
#include "ui/screenshots/Screenshots.h"
#include "ui/main/SplashWindow.h"
#include "ui/widgets/WindowPlacement.h"

#include <QApplication>

#include <stdexcept>

namespace korsec::ui {

void InitialiseApplication()
{
    QApplication::setOrganizationName("KOR Section"); // where the settings are kept
    QApplication::setApplicationName(APPLICATION_TITLE);
}

bool OpenStartupSection(SectionModel& model, const QStringList& arguments, Notifier& notifier)
{
    if (arguments.size() < 2)
        return false;
    try {
        OpenSection(model, arguments[1].toStdString());
        return true;
    } catch (const std::exception& e) {
        notifier.Message(e.what());
        // A file refused half-way leaves what it had read; start clean instead.
        model = SectionModel{};
        StartUp(model);
        return false;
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

    SectionModel model;
    MainWindow window(model, notifier);
    if (app.arguments().size() >= 2)
        window.ShowStartupSection(OpenStartupSection(model, app.arguments(), notifier) ? app.arguments()[1] : QString());
    if (!HasKeptMainWindow())
        PlaceOnScreen(window, QApplication::primaryScreen()); // the first run; later runs restore the window
    window.show();
    if (!screenshots.isEmpty())
        ScheduleScreenshots(window, screenshots, app.arguments().size() >= 2);
    return QApplication::exec();
}

} // namespace korsec::ui
