// Start-up: the splash picture, the windows created once, the about window,
// a section file named on the command line.
#include "model/SectionModel.h"
#include "render/Canvas.h"
#include "support/Paths.h"
#include "support/UserInput.h"
#include "ui/main/AboutWindow.h"
#include "ui/widgets/JpegImage.h"
#include "ui/main/MainWindow.h"
#include "ui/main/SplashWindow.h"
#include "ui/main/Startup.h"
#include "util/Errors.h"

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>

using korsec::test::MenuItem;
using korsec::ui::WindowId;
// Follows the program from its start to the first usable window: the splash picture is decoded or
// refused, the main window creates the others, and a section named on the command line is loaded.
// The loading tests call StartUp first and OpenStartupSection second, then read the model's counts
// and the notifier's messages. Damaged input must not stop the start: a bad picture only costs the
// splash, and a bad section file gives one message and leaves an empty section.
Q_DECLARE_METATYPE(WindowId)

namespace {

// JPEG is lossy, so each channel may be off by up to 12: an expected red of 24 accepts 12 to 36.
bool Near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 &&
           std::abs(a.blue() - b.blue()) <= 12;
}

// Returns the full path. The QFile closes as the function returns, so the bytes are on disk before
// the caller opens the file. The file lasts only as long as dir, which the caller must keep alive.
QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { korsec::render::InstallFontSubstitutes(); }

    void splashPictureDecodes()
    {
        const QImage picture = korsec::ui::DecodeJpeg(korsec::ui::SplashJpeg());
        // Checked first, because the points sampled below must lie inside the picture.
        QCOMPARE(picture.size(), QSize(665, 274));
        QVERIFY(Near(picture.pixelColor(5, 5), QColor(24, 53, 95)));      // the dark blue ground
        QVERIFY(Near(picture.pixelColor(545, 140), QColor(120, 120, 120))); // the concrete
        QVERIFY(Near(picture.pixelColor(500, 70), QColor(224, 38, 39)));    // a bar
    }

    void corruptPictureIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray good = korsec::ui::SplashJpeg();
        QTest::newRow("not a JPEG") << QByteArray("GIF89a not a picture") << "Not a JPEG file";
        QTest::newRow("empty") << QByteArray() << "Empty input file";
        // Half the file keeps its header, so decoding begins and runs out of data later. In
        // libjpeg, whose wording this is, that is only a warning and the rest gets filled in; this
        // row demands a refusal instead.
        QTest::newRow("cut short") << good.left(good.size() / 2) << "Premature end of JPEG file";
    }

    void corruptPictureIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        try {
            korsec::ui::DecodeJpeg(bytes);
            // Reached only if nothing was thrown. An exception of another type is not caught below
            // and fails the test as well.
            QFAIL("a corrupt picture was decoded");
        } catch (const korsec::FileError& e) {
            const QString message = e.what();
            QVERIFY2(message.startsWith("The picture is not a readable JPEG: "), qPrintable(message));
            // Searches for the reason instead of comparing the whole text, since libjpeg can add
            // details, such as the first bytes of a file that is not a JPEG.
            QVERIFY2(message.contains(reason), qPrintable(message));
        }
        // The program goes on without its splash, at once.
        QElapsedTimer clock;
        // Started after the decoding above, so only ShowSplash is timed. The limit shows that a
        // refused picture causes no wait for a splash nobody sees.
        clock.start();
        QVERIFY(!korsec::ui::ShowSplash(bytes));
        QVERIFY(clock.elapsed() < 500);
    }

    void splashIsShownAndClosed()
    {
        // The short time keeps the test quick; the call returns once the splash is over.
        QVERIFY(korsec::ui::ShowSplash(korsec::ui::SplashJpeg(), std::chrono::milliseconds(50)));
        // This list includes hidden windows, so a splash that was merely hidden and not destroyed
        // would be found.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<korsec::ui::SplashWindow*>(w));
    }

    void applicationTitle()
    {
        korsec::ui::InitialiseApplication();
        QCOMPARE(QApplication::applicationName(), QString("KOR Section v1.0"));
    }

    void windowsAreCreatedOnceInOrder()
    {
        korsec::SectionModel model;
        korsec::RecordingNotifier notifier;
        korsec::ui::MainWindow w(model, notifier);
        // SectionProperties is absent from the expected list, and windowNotBuiltYetSaysSo relies
        // on that. A window added to the program has to be entered here at its place in the
        // creation order.
        const auto& host = w.windows();
        // Every window that exists, in the order of the list, the main window first.
        QCOMPARE(host.CreationOrder(),
                 (std::vector<WindowId>{WindowId::Main, WindowId::TypicalBuilder, WindowId::Analysis,
                                        WindowId::Material, WindowId::DisplaySetting, WindowId::RebarDiameter,
                                        WindowId::MoveRebars, WindowId::GeneralSetting, WindowId::LoadCombinations,
                                        WindowId::PrinterSetting, WindowId::AddRebarLine, WindowId::About,
                                        WindowId::SteelBuilder, WindowId::ExportData, WindowId::MPhi,
                                        WindowId::Surface, WindowId::CompositeBuilder,
                                        WindowId::ProjectInformation}));
        // The host lists the main window itself, not only the windows it creates.
        QCOMPARE(host.Window(WindowId::Main), &w);
        QCOMPARE(w.findChildren<korsec::ui::AboutWindow*>().size(), 1);
        // The start-up state of the model came with the main window.
        QCOMPARE(model.NCONCMAT, 17);
        QCOMPARE(model.MESH_SIZE, 100.0);
    }

    void windowNotBuiltYetSaysSo_data()
    {
        QTest::addColumn<WindowId>("id");
        QTest::addColumn<QString>("message");
        // The message doubles as the row's name, so each one must be distinct to tell the rows
        // apart.
        const std::pair<WindowId, const char*> rows[] = {
            // No command opens this one; the answer stays for a window not built.
            {WindowId::SectionProperties, "Section Properties is not available yet."},
        };
        for (const auto& [id, message] : rows)
            QTest::newRow(message) << id << QString(message);
    }

    void windowNotBuiltYetSaysSo()
    {
        QFETCH(WindowId, id);
        QFETCH(QString, message);
        korsec::SectionModel model;
        korsec::RecordingNotifier notifier;
        korsec::ui::MainWindow w(model, notifier);
        // An id without a window gives null, so callers have to check before using the pointer.
        QVERIFY(!w.windows().Window(id));
        w.ShowWindow(id);
        QCOMPARE(notifier.messages, std::vector<std::string>{message.toStdString()});
    }

    void aboutWindowIsOneWindow()
    {
        korsec::SectionModel model;
        korsec::RecordingNotifier notifier;
        korsec::ui::MainWindow w(model, notifier);
        w.show();
        QAction* about = MenuItem(w, "Help", "About KOR-Section");
        QVERIFY(about);

        about->trigger();
        // The cast gives null for a missing window and for one of another class, so the next check
        // covers both.
        auto* window = qobject_cast<korsec::ui::AboutWindow*>(w.windows().Window(WindowId::About));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The main window is its parent, as the findChildren count below shows, yet it must still
        // be a window of its own and not be embedded.
        QVERIFY(window->isWindow());
        QCOMPARE(window->windowTitle(), QString("About KOR Section"));
        QCOMPARE(window->size(), QSize(455, 268));
        // The order matters: the caption check below takes the last line and cuts off "version ",
        // 8 characters, to get the bare date.
        QCOMPARE(window->Lines(),
                 (QStringList{"kor section v1.0", "Developed by the KOR Section team", "korsection@example.org",
                              "www.example.org/korsection", "version 2021-11-04"}));
        // The About window's date is the program's caption's (the title names the file).
        QVERIFY(QString(korsec::ui::MAIN_CAPTION).contains(window->Lines().last().mid(QString("version ").size())));
        window->grab().save(QString::fromStdString(korsec::test::OutputPath("about-kor-section.png")));

        // Close hides it; opened again it is the same window.
        auto* close = window->findChild<QPushButton*>();
        QVERIFY(close);
        // findChild returns a button without regard to its caption, so this confirms it is the
        // right one before it is clicked.
        QCOMPARE(close->text(), QString("Close"));
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        about->trigger();
        QVERIFY(window->isVisible());
        QCOMPARE(w.windows().Window(WindowId::About), window);
        // Still one, so opening it again built no second window beside the first.
        QCOMPARE(w.findChildren<korsec::ui::AboutWindow*>().size(), 1);
        QVERIFY(notifier.messages.empty());
    }

    void sectionFileOnTheCommandLine()
    {
        korsec::SectionModel model;
        korsec::RecordingNotifier notifier;
        korsec::StartUp(model);
        // The list starts with the program's name, as argv does. One entry therefore means no file
        // was given, and the model keeps its empty section.
        korsec::ui::OpenStartupSection(model, {"korsec"}, notifier);
        QCOMPARE(model.NBAR, 0);

        const QString path = QString::fromStdString(korsec::test::SourcePath("examples/column800x1000.sec"));
        korsec::ui::OpenStartupSection(model, {"korsec", path}, notifier);
        QCOMPARE(model.NCONC_POINT, 4);
        QCOMPARE(model.NBAR, 12);
        QVERIFY(notifier.messages.empty());
    }

    void badSectionFileStartsEmpty_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QFile example(QString::fromStdString(korsec::test::SourcePath("examples/column800x1000.sec")));
        QVERIFY(example.open(QIODevice::ReadOnly));
        // The change is made to bytes in memory, so the example on disk stays as it is. If the
        // text to replace were missing from it, the section would load without a message and the
        // test would fail.
        QByteArray broken = example.readAll();
        // The outline and two bars are read before the third bar stops the reader.
        broken.replace("BAR,3,-113.33333", "BAR,3,abc");
        QTest::newRow("bad number") << broken << "'abc' is not a valid floating point value (line 13)";
        // Readable lines without a single marker: no value is wrong, so the complaint concerns the
        // file as a whole and names no line.
        QTest::newRow("not a section") << QByteArray("0\nSECTION\n2\nENTITIES\n0\nEOF\n")
                                        << "The file holds no section: none of its lines is a section marker such as "
                                           "POLY START or REBAR START.";
    }

    void badSectionFileStartsEmpty()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = Write(dir, "bad.sec", bytes);
        korsec::SectionModel model;
        korsec::RecordingNotifier notifier;
        // Comes before loading, as it provides the 17 concrete grades that must still be there
        // after the refusal.
        korsec::StartUp(model);
        korsec::ui::OpenStartupSection(model, {"korsec", path}, notifier);
        // The exact count also guards the access to messages[0] below.
        QCOMPARE(notifier.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(notifier.messages[0]), message);
        // In the "bad number" row the outline and two bars were already read when the error came.
        // Zero here means that nothing of a partly read section stays in the model.
        QCOMPARE(model.NCONC_POINT, 0);
        QCOMPARE(model.NBAR, 0);
        QCOMPARE(model.NCONCMAT, 17);
    }
};

// Defines this file's own main(), so it has to be built as a program separate from the other
// tests.
QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
