#include "ui/screenshots/Screenshots.h"

#include "ui/main/MainWindow.h"
#include "ui/screenshots/ScreenshotScenes.h"
#include "ui/main/WindowHost.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace korsec::ui {

namespace {

// The window issues' pictures, in this order: the analyses first, on the
// opened section; the builders last, as they replace it.
using Scene = bool (*)(MainWindow& main, const QString& dir);
const Scene SCENES[] = {&AnalysisScenes, &MPhiSurfaceScenes, &ChartScenes, &PrintScenes, &MaterialScenes, &BuilderScenes, &EditMenuScene};

constexpr const char* WINDOWS_VARIANT = "windows";
constexpr const char* HIGH_DPI_VARIANT = "200"; // run with QT_SCALE_FACTOR=2

// The File menu opened from the keyboard (F10), with its keys beside the
// items: "CAPTION-file-menu.png", or "file-menu.png" without a caption. With
// RECENT its "Recent Files" too, the opened file listed: "recent-files-menu.png".
bool FileMenuShots(MainWindow& window, const QString& dir, const QString& caption, bool recent)
{
    QMenu* files = window.RecentFilesMenu();
    auto* file = qobject_cast<QMenu*>(files->parentWidget());
    window.menuBar()->setActiveAction(file->menuAction());
    SettleEvents();
    file->setWindowTitle(caption);
    bool saved = SaveScreenshot(*file, dir, "file-menu");
    if (recent) {
        files->adjustSize();
        files->setWindowTitle(files->title());
        saved = SaveScreenshot(*files, dir, "menu") && saved;
    }
    file->hide();
    SettleEvents();
    return saved;
}

// The meshed section as it is, with a selection band held over it, and after
// the zoom buttons.
bool MeshedVariants(MainWindow& window, const QString& dir)
{
    bool saved = SaveScreenshot(window, dir, "meshed");
    saved = FileMenuShots(window, dir, QString(), true) && saved;
    saved = SmallScreenShots(window, dir) && saved;
    const QSize size = window.canvas()->size();
    const QPoint from(size.width() * 40 / 100, size.height() * 15 / 100);
    const QPoint to(size.width() * 75 / 100, size.height() * 45 / 100);
    window.SpeedButton8Click(); // Select the Rebars
    window.FormMouseDown(Qt::LeftButton, from.x(), from.y());
    window.FormMouseMove((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
    window.FormMouseMove(to.x(), to.y());
    SettleEvents();
    saved = SaveScreenshot(window, dir, "meshed-band") && saved;
    window.FormMouseUp(Qt::LeftButton, to.x(), to.y());
    SettleEvents();
    saved = SaveScreenshot(window, dir, "meshed-selected") && saved;
    window.FormMouseDown(Qt::RightButton, to.x(), to.y()); // empties the selection
    window.FormMouseUp(Qt::RightButton, to.x(), to.y());
    for (int i = 0; i < 3; ++i)
        window.ToolButton11Click(); // Zoom In
    SettleEvents();
    saved = SaveScreenshot(window, dir, "meshed-zoom-in") && saved;
    for (int i = 0; i < 6; ++i)
        window.ToolButton12Click(); // Zoom Out
    SettleEvents();
    return SaveScreenshot(window, dir, "meshed-zoom-out") && saved;
}

bool TakeScreenshots(MainWindow& window, const QString& dir, bool hasSection)
{
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "korsec: cannot create %s\n", qPrintable(dir));
        return false;
    }
    window.raise();
    SettleEvents();
    if (hasSection) {
        QString variant = qEnvironmentVariable("KORSEC_SCREENSHOT_VARIANT");
        if (variant.isEmpty())
            variant = "meshed";
        if (variant == WINDOWS_VARIANT)
            window.MeshSizeEdit()->setText("50");
        window.ToolButton10Click(); // Fit
        window.SpeedButton4Click(); // Fiber Section Mesh
        SettleEvents();
        if (variant == "meshed")
            return MeshedVariants(window, dir);
        if (variant == HIGH_DPI_VARIANT)
            return HighDpiScenes(window, dir);
        if (variant != WINDOWS_VARIANT)
            return SaveScreenshot(window, dir, variant);
        bool saved = true;
        for (const Scene scene : SCENES)
            saved = scene(window, dir) && saved;
        return saved;
    }
    bool saved = SaveScreenshot(window, dir);
    // Named after the window it belongs to.
    saved = FileMenuShots(window, dir, window.windowTitle(), false) && saved;
    saved = ToolbarScenes(window, dir) && saved;
    for (const WindowId id : window.windows().CreationOrder()) {
        QWidget* small = window.windows().Window(id);
        if (id == WindowId::Main || !small)
            continue;
        window.ShowWindow(id);
        SettleEvents();
        saved = SaveScreenshot(*small, dir) && saved;
        small->hide();
    }
    window.Help1Click();
    SettleEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == "KOR Section Help") {
            saved = SaveScreenshot(*top, dir) && saved;
            top->hide();
        }
    return saved;
}

// TEXT in lower case, every run of other characters than letters and digits
// one dash, no dash at either end.
QString Slug(const QString& text)
{
    QString name;
    bool dash = false;
    for (const QChar c : text.toLower()) {
        if (c.isLetterOrNumber()) {
            if (dash && !name.isEmpty())
                name += '-';
            name += c;
            dash = false;
        } else {
            dash = true;
        }
    }
    return name;
}

} // namespace

void SettleEvents()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

bool SaveScreenshot(QWidget& window, const QString& dir, const QString& variant)
{
    // The main window's title names its file; its pictures keep the program's caption.
    const QString caption = qobject_cast<MainWindow*>(&window) ? QString(MAIN_CAPTION) : window.windowTitle();
    const QString path = QDir(dir).filePath(ScreenshotName(caption, variant));
    if (!window.grab().save(path, "PNG")) {
        std::fprintf(stderr, "korsec: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

QString ScreenshotName(const QString& caption, const QString& variant)
{
    QString name = Slug(caption);
    const QString suffix = Slug(variant);
    if (!suffix.isEmpty())
        name += (name.isEmpty() ? "" : "-") + suffix;
    return name + ".png";
}

QString ScreenshotDirectory()
{
    return qEnvironmentVariable("KORSEC_SCREENSHOTS");
}

void ScreenshotNotifier::Message(const std::string& text)
{
    std::fprintf(stderr, "korsec: %s\n", text.c_str());
}

bool ScreenshotNotifier::Ask(const std::string& question)
{
    std::fprintf(stderr, "korsec: %s (answered No)\n", question.c_str());
    return false;
}

void ScheduleScreenshots(MainWindow& window, const QString& dir, bool hasSection)
{
    QTimer::singleShot(0, &window, [&window, dir, hasSection] {
        const bool saved = TakeScreenshots(window, dir, hasSection);
        // exit, not quit: closing the window would ask to save the meshed section.
        QApplication::exit(saved ? 0 : 1);
    });
}

} // namespace korsec::ui
