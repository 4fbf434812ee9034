// Where the windows open and how they take a new size: centred on the main
// window, wholly on the screen, back where the user left them (also in the
// next run), the chart or table taking the room a window gains, and the main
// window small enough for an 800 x 600 screen with every command in reach.
#include "ui/widgets/WindowPlacement.h"
#include "support/TemporarySettings.h"
#include "ui/analysis/AnalysisWindow.h"
#include "ui/analysis/ExportDataWindow.h"
#include "ui/analysis/LoadCombinationWindow.h"
#include "ui/analysis/MPhiWindow.h"
#include "ui/analysis/PMMSurfaceWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/WindowHost.h"
#include "ui/widgets/PictureBox.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>

using korsec::RecordingNotifier;
using korsec::SectionModel;
using korsec::ui::MainWindow;
using korsec::ui::PlaceWindow;
using korsec::ui::WindowId;

Q_DECLARE_METATYPE(std::optional<QRect>)

namespace {

// A main window over its own model.
struct Fixture {
    Fixture() : window(model, notifier) {}
    QWidget* Window(WindowId id) const { return window.windows().Window(id); }
    SectionModel model;
    RecordingNotifier notifier{true};
    MainWindow window;
};

QRect Available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The widgets LAYOUT places, through its nested layouts.
QList<QWidget*> LaidOut(const QLayout* layout)
{
    QList<QWidget*> widgets;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget(); w && !w->isHidden())
            widgets << w;
        else if (const QLayout* inner = item->layout())
            widgets << LaidOut(inner);
    }
    return widgets;
}

// The first pair of widgets that one layout puts over each other, anywhere in
// WINDOW; empty when none do.
QString Overlap(const QWidget* window)
{
    if (!window->layout())
        return {};
    const QList<QWidget*> widgets = LaidOut(window->layout());
    for (int i = 0; i < widgets.size(); ++i) {
        for (int j = i + 1; j < widgets.size(); ++j)
            if (widgets[i]->geometry().intersects(widgets[j]->geometry()))
                return QString("%1 over %2 in %3")
                    .arg(widgets[i]->metaObject()->className(), widgets[j]->metaObject()->className(),
                         window->metaObject()->className());
        if (QString inner = Overlap(widgets[i]); !inner.isEmpty())
            return inner;
    }
    return {};
}

// The widget of each growing window that takes the room it gains.
QWidget* GrowingView(QWidget* window)
{
    if (auto* w = qobject_cast<korsec::ui::AnalysisWindow*>(window))
        return w->imageLabel();
    if (auto* w = qobject_cast<korsec::ui::MPhiWindow*>(window))
        return w->chart();
    if (auto* w = qobject_cast<korsec::ui::PMMSurfaceWindow*>(window))
        return w->image();
    if (auto* w = qobject_cast<korsec::ui::LoadCombinationWindow*>(window))
        return w->table();
    if (auto* w = qobject_cast<korsec::ui::ExportDataWindow*>(window))
        return w->table();
    return nullptr;
}

} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

    korsec::test::TemporarySettings settings_;

  private slots:
    void init() { QSettings().clear(); }

    void placeWindow_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("parent");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<std::optional<QRect>>("remembered");
        QTest::addColumn<QRect>("place");
        const QRect screen(0, 0, 1600, 1000);
        const std::optional<QRect> none;
        // The main window's centre is (599, 399).
        const QRect main(200, 100, 800, 600);
        QTest::newRow("centred on the main window")
            << QSize(400, 300) << main << screen << none << QRect(400, 250, 400, 300);
        QTest::newRow("main window off the left edge")
            << QSize(600, 400) << QRect(-300, 100, 400, 300) << screen << none << QRect(0, 50, 600, 400);
        QTest::newRow("main window off the right edge")
            << QSize(600, 200) << QRect(1400, 300, 400, 300) << screen << none << QRect(1000, 350, 600, 200);
        QTest::newRow("main window under a top panel") << QSize(400, 300) << QRect(500, 0, 600, 200)
                                                       << QRect(0, 40, 1600, 960) << none << QRect(600, 40, 400, 300);
        QTest::newRow("main window off the bottom edge")
            << QSize(400, 300) << QRect(500, 850, 600, 300) << screen << none << QRect(600, 700, 400, 300);
        QTest::newRow("bigger than the screen")
            << QSize(2000, 1200) << main << screen << none << QRect(0, 0, 1600, 1000);
        QTest::newRow("bigger than a second screen with a panel")
            << QSize(1500, 1100) << QRect(1700, 100, 800, 600) << QRect(1600, 30, 1280, 994) << none
            << QRect(1600, 30, 1280, 994);
        QTest::newRow("no main window to centre on")
            << QSize(400, 300) << QRect() << screen << none << QRect(600, 350, 400, 300);
        QTest::newRow("remembered place kept, size too")
            << QSize(400, 300) << main << screen << std::optional<QRect>(QRect(50, 60, 500, 450))
            << QRect(50, 60, 500, 450);
        QTest::newRow("remembered place partly off the right edge")
            << QSize(400, 300) << main << screen << std::optional<QRect>(QRect(1400, 100, 500, 400))
            << QRect(1100, 100, 500, 400);
        QTest::newRow("remembered place partly above the screen")
            << QSize(400, 300) << main << screen << std::optional<QRect>(QRect(100, -80, 500, 400))
            << QRect(100, 0, 500, 400);
        QTest::newRow("remembered on a monitor unplugged since")
            << QSize(400, 300) << main << screen << std::optional<QRect>(QRect(2000, 100, 500, 400))
            << QRect(350, 200, 500, 400);
        QTest::newRow("remembered bigger than the screen now")
            << QSize(400, 300) << main << QRect(0, 0, 1024, 768) << std::optional<QRect>(QRect(100, 100, 1500, 900))
            << QRect(0, 0, 1024, 768);
    }

    void placeWindow()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, parent);
        QFETCH(QRect, available);
        QFETCH(std::optional<QRect>, remembered);
        QFETCH(QRect, place);
        QCOMPARE(PlaceWindow(frame, parent, available, remembered), place);
    }

    // Every window opens over the middle of the main window, wholly on the
    // screen, whatever size it has.
    void windowsOpenCentredOnTheMainWindow()
    {
        Fixture f;
        f.window.resize(1139, 777);
        f.window.move(150, 90);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        const QPoint centre = f.window.frameGeometry().center();
        for (const WindowId id : f.window.windows().CreationOrder()) {
            QWidget* w = f.Window(id);
            if (id == WindowId::Main || !w)
                continue;
            f.window.ShowWindow(id);
            QVERIFY2(w->isVisible(), korsec::ui::WindowCaption(id));
            const QRect frame = w->frameGeometry();
            QVERIFY2(Available().contains(frame), korsec::ui::WindowCaption(id));
            QVERIFY2((frame.center() - centre).manhattanLength() <= 2, korsec::ui::WindowCaption(id));
            w->close();
        }
        f.window.Help1Click(); // the help page too
        QWidget* help = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle() == "KOR Section Help")
                help = top;
        QVERIFY(help);
        QVERIFY(Available().contains(help->frameGeometry()));
        QVERIFY((help->frameGeometry().center() - centre).manhattanLength() <= 2);
    }

    // A main window pushed against a screen corner does not take its windows
    // off the screen.
    void windowsStayOnTheScreenBesideAMainWindowAtItsEdge()
    {
        Fixture f;
        f.window.resize(900, 650);
        const QRect screen = Available();
        f.window.move(screen.right() - 300, screen.bottom() - 200);
        f.window.show();
        for (const WindowId id : {WindowId::MoveRebars, WindowId::Analysis, WindowId::About}) {
            f.window.ShowWindow(id);
            QVERIFY2(screen.contains(f.Window(id)->frameGeometry()), korsec::ui::WindowCaption(id));
            f.Window(id)->close();
        }
    }

    // Moved (and resized) by the user, a window opens there again: after it
    // was closed, and in the next run of the program.
    void windowsReopenWhereTheyWereLeft()
    {
        const QRect loads(40, 60, 1100, 640); // a window that takes a new size
        const QPoint dialog(700, 500);        // one of fixed size
        {
            Fixture f;
            f.window.show();
            f.window.ShowWindow(WindowId::LoadCombinations);
            f.window.ShowWindow(WindowId::About);
            QWidget* table = f.Window(WindowId::LoadCombinations);
            QWidget* about = f.Window(WindowId::About);
            const QSize aboutSize = about->size();
            table->setGeometry(loads);
            about->move(dialog);
            table->close();
            about->close();
            f.window.ShowWindow(WindowId::LoadCombinations);
            f.window.ShowWindow(WindowId::About);
            QCOMPARE(table->geometry(), loads);
            QCOMPARE(about->pos(), dialog);
            QCOMPARE(about->size(), aboutSize);
            table->close();
            about->close();
        }
        Fixture next;
        next.window.show();
        next.window.ShowWindow(WindowId::LoadCombinations);
        next.window.ShowWindow(WindowId::About);
        QCOMPARE(next.Window(WindowId::LoadCombinations)->geometry(), loads);
        QCOMPARE(next.Window(WindowId::About)->pos(), dialog);
    }

    // Windows still open when the program ends keep their places too.
    void windowsOpenAtTheEndKeepTheirPlaces()
    {
        const QPoint left(120, 130);
        {
            Fixture f;
            f.window.show();
            f.window.ShowWindow(WindowId::MoveRebars);
            f.Window(WindowId::MoveRebars)->move(left);
            QVERIFY(f.window.close());
        }
        Fixture next;
        next.window.show();
        next.window.ShowWindow(WindowId::MoveRebars);
        QCOMPARE(next.Window(WindowId::MoveRebars)->pos(), left);
    }

    // A place on a monitor that is gone: the window comes back over the main
    // window instead of opening out of sight.
    void windowLeftOnAMonitorUnpluggedSinceComesBack()
    {
        const QRect screen = Available();
        korsec::ui::SaveWindowPlace(korsec::ui::WindowPlaceKey(WindowId::MoveRebars),
                                    QRect(screen.right() + 500, screen.top() + 100, 300, 200));
        Fixture f;
        f.window.resize(900, 650);
        f.window.move(100, 100);
        f.window.show();
        f.window.ShowWindow(WindowId::MoveRebars);
        const QRect frame = f.Window(WindowId::MoveRebars)->frameGeometry();
        QVERIFY(screen.contains(frame));
        QVERIFY((frame.center() - f.window.frameGeometry().center()).manhattanLength() <= 2);
    }

    // The main window opens as large and where the user left it, its toolbar
    // as it was.
    void mainWindowRestoresItsGeometry()
    {
        const QRect left(60, 70, 1000, 700);
        {
            Fixture f;
            f.window.show();
            f.window.setGeometry(left);
            QVERIFY(f.window.close());
        }
        QVERIFY(korsec::ui::HasKeptMainWindow());
        Fixture next;
        next.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next.window));
        QCOMPARE(next.window.geometry(), left);
        QVERIFY(next.window.ToolBar()->isVisible());
        QCOMPARE(next.window.toolBarArea(next.window.ToolBar()), Qt::TopToolBarArea);
    }

    // The first run: the main window is centred and cut down to a screen
    // smaller than it.
    void firstRunPlacesTheMainWindowOnTheScreen()
    {
        QVERIFY(!korsec::ui::HasKeptMainWindow());
        Fixture f;
        korsec::ui::PlaceOnScreen(f.window, QGuiApplication::primaryScreen());
        f.window.show();
        const QRect screen = Available();
        QVERIFY(screen.contains(f.window.frameGeometry()));
        if (screen.width() >= 1139 && screen.height() >= 777)
            QCOMPARE(f.window.size(), QSize(1139, 777));
    }

    void growingWindows_data()
    {
        QTest::addColumn<WindowId>("id");
        QTest::newRow("analysis") << WindowId::Analysis;
        QTest::newRow("load combinations") << WindowId::LoadCombinations;
        QTest::newRow("M-Phi") << WindowId::MPhi;
        QTest::newRow("surface") << WindowId::Surface;
        QTest::newRow("data") << WindowId::ExportData;
    }

    // Made larger, the window gives the room to its chart, 3-D view or
    // table; the edit boxes keep their widths. Made as small as it goes,
    // nothing lies over anything else and the edits stay readable.
    void growingWindows()
    {
        QFETCH(WindowId, id);
        Fixture f;
        f.window.show();
        f.window.ShowWindow(id);
        QWidget* w = f.Window(id);
        QWidget* view = GrowingView(w);
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QSize before = view->size();
        QList<int> widths;
        const QList<QLineEdit*> edits = w->findChildren<QLineEdit*>();
        for (const QLineEdit* e : edits)
            widths << e->width();

        w->resize(w->size() + QSize(500, 300));
        QTRY_VERIFY(view->width() > before.width() + 300);
        QVERIFY(view->height() > before.height() + 150);
        for (int i = 0; i < edits.size(); ++i)
            QCOMPARE(edits[i]->width(), widths[i]);

        w->resize(1, 1);
        QTRY_COMPARE(w->size(), w->minimumSize());
        QCOMPARE(Overlap(w), QString());
        QVERIFY(view->width() >= view->minimumWidth());
        const int digits = w->fontMetrics().horizontalAdvance(QString(10, '0'));
        for (const QLineEdit* e : edits)
            if (e->maximumWidth() >= digits)
                QVERIFY2(e->width() >= digits, qPrintable(e->text()));
    }

    // At 800 x 600 every command of the toolbar and of the command panel
    // stays within reach: on show, behind the toolbar's extension button, or
    // in the panel's scrolled page.
    void mainWindowAt800x600KeepsEveryCommand()
    {
        Fixture f;
        f.window.show();
        f.window.resize(800, 600);
        QTRY_COMPARE(f.window.size(), QSize(800, 600));
        QVERIFY(f.window.canvas()->width() > 200);
        QVERIFY(f.window.canvas()->height() > 200);

        QToolBar* bar = f.window.ToolBar();
        QVERIFY(f.window.rect().contains(bar->geometry()));
        auto* extension = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
        bool hidden = false;
        for (const QToolButton* b : f.window.ToolButtons())
            hidden = hidden || !b->isVisible();
        if (hidden) {
            QVERIFY(extension && extension->isVisible());
            QTest::mouseClick(extension, Qt::LeftButton);
        }
        for (const QToolButton* b : f.window.ToolButtons()) {
            QTRY_VERIFY2(b->isVisible(), qPrintable(b->toolTip()));
            QVERIFY2(f.window.rect().contains(QRect(b->mapTo(&f.window, QPoint(0, 0)), b->size())),
                     qPrintable(b->toolTip()));
        }
        if (hidden)
            QTest::mouseClick(extension, Qt::LeftButton);

        QTabWidget* tabs = f.window.CommandTabs();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            auto* area = qobject_cast<QScrollArea*>(tabs->widget(i));
            QVERIFY(area);
            for (QPushButton* b : area->widget()->findChildren<QPushButton*>()) {
                area->ensureWidgetVisible(b);
                const QRect shown(b->mapTo(area->viewport(), QPoint(0, 0)), b->size());
                QVERIFY2(area->viewport()->rect().contains(shown), qPrintable(b->text()));
                QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(b->text()));
            }
        }
    }
};

// A screen of a desktop monitor's size in place of the offscreen platform's
// 800 x 600, so that the windows can be seen placed on it.
int main(int argc, char** argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("screens.json");
    QFile file(config);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1600, "height": 1000,
                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    if (qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toUtf8());
    QApplication app(argc, argv);
    WindowPlacementTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowPlacementTest.moc"
