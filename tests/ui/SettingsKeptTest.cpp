// What the program keeps from one run to the next: the folder each kind of
// file dialog was last used in, the "Mesh Size", and the values of the
// general, display and printer settings windows. A new main window stands for
// the next run; a value spoiled in the settings file gives the default.
#include "model/SectionModel.h"
#include "support/Paths.h"
#include "support/TemporarySettings.h"
#include "support/UserInput.h"
#include "ui/widgets/KeptSettings.h"
#include "ui/main/MainWindow.h"
#include "ui/main/WindowHost.h"
#include "ui/settings/DisplaySettingWindow.h"
#include "ui/settings/GeneralSettingWindow.h"
#include "ui/settings/PrinterSettingWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using korsec::RecordingNotifier;
using korsec::SectionModel;
using korsec::test::Click;
using korsec::test::Type;
using korsec::ui::MainWindow;
using korsec::ui::WindowId;

namespace {

const QString COLUMN = QString::fromStdString(korsec::test::SourcePath("examples/column800x1000.sec"));
const QString DRAWING = QString::fromStdString(korsec::test::SourcePath("examples/composite-column.dxf"));

// One run of the program: a main window with the desktop's own dialogs.
struct Run {
    Run() : window(model, notifier) {}
    void Trigger(const QString& menu, const QString& item)
    {
        QAction* a = korsec::test::MenuItem(window, menu, item);
        QVERIFY2(a, qPrintable(item));
        a->trigger();
    }
    template <class W> W& Window(WindowId id)
    {
        window.ShowWindow(id);
        return *qobject_cast<W*>(window.windows().Window(id));
    }
    SectionModel model;
    RecordingNotifier notifier{true};
    MainWindow window;
};

// Hands the next modal dialog to ANSWER as soon as it is shown.
void WhenShown(const std::function<void(QWidget*)>& answer, int tries = 200)
{
    QTimer::singleShot(10, [answer, tries] {
        if (QWidget* modal = QApplication::activeModalWidget())
            return answer(modal);
        if (tries > 0)
            WhenShown(answer, tries - 1);
    });
}

QString Canonical(const QString& folder)
{
    return QFileInfo(folder).canonicalFilePath();
}

// Runs COMMAND, which shows a file dialog; returns the folder the dialog
// started in, after choosing FILE there (its whole path in the name box and
// Enter), or cancelling with Escape when FILE is empty.
QString DialogFolder(const std::function<void()>& command, const QString& file = {})
{
    QString folder = "(no file dialog)";
    WhenShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        folder = Canonical(dialog->directory().absolutePath());
        if (file.isEmpty())
            return QTest::keyClick(dialog, Qt::Key_Escape);
        // Pasted rather than typed: the name box's completion would take the keys.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        name->setText(file);
        QTest::keyClick(name, Qt::Key_Return);
    });
    command();
    return folder;
}

struct Folders {
    Folders()
    {
        QDir(dir.path()).mkpath("sections");
        QDir(dir.path()).mkpath("drawings");
        QFile::copy(COLUMN, Section());
        QFile::copy(DRAWING, Drawing());
    }
    QString Sections() const { return Canonical(dir.filePath("sections")); }
    QString Drawings() const { return Canonical(dir.filePath("drawings")); }
    QString Section() const { return dir.filePath("sections/column.sec"); }
    QString Drawing() const { return dir.filePath("drawings/column.dxf"); }
    QTemporaryDir dir;
};

} // namespace

class SettingsKeptTest : public QObject {
    Q_OBJECT

    std::unique_ptr<korsec::test::TemporarySettings> settings_;

  private slots:
    void init() { settings_ = std::make_unique<korsec::test::TemporarySettings>(); }
    void cleanup() { settings_.reset(); }

    // Each kind of file starts where one of its kind was last chosen, in the
    // next run too; opening and saving a section share their folder, a
    // cancelled dialog changes nothing, and a folder gone since is not offered.
    void lastFolderPerDialogKind()
    {
        Folders folders;
        {
            Run run;
            DialogFolder([&] { run.Trigger("File", "Open Section"); }, folders.Section());
            QCOMPARE(run.window.FileName(), folders.Section());
            DialogFolder([&] { run.Trigger("CAD", "Import DXF File"); }, folders.Drawing());
            QVERIFY(run.model.NSTEELPOLY > 0);
            QCOMPARE(DialogFolder([&] { run.Trigger("File", "Save Section As"); }), folders.Sections());
        }
        {
            Run run;
            QCOMPARE(DialogFolder([&] { run.Trigger("File", "Open Section"); }), folders.Sections());
            QCOMPARE(DialogFolder([&] { run.Trigger("File", "Save Section As"); }), folders.Sections());
            QCOMPARE(DialogFolder([&] { run.Trigger("CAD", "Export DXF File"); }), folders.Drawings());
            // Not the folder the last dialog showed: the one of its kind.
            QCOMPARE(DialogFolder([&] { run.Trigger("File", "Open Section"); }), folders.Sections());
        }
        QVERIFY(QDir(folders.Drawings()).removeRecursively());
        {
            Run run;
            const QString start = DialogFolder([&] { run.Trigger("CAD", "Import DXF File"); });
            QVERIFY2(start != folders.Drawings() && QFileInfo(start).isDir(), qPrintable(start));
            QCOMPARE(DialogFolder([&] { run.Trigger("File", "Open Section"); }), folders.Sections());
        }
    }

    // The "Mesh Size" last typed is in the box next time; a text the mesher
    // refuses is not kept.
    void meshSizeKept()
    {
        {
            Run run;
            QCOMPARE(run.window.MeshSizeEdit()->text(), QString("100"));
            Type(run.window.MeshSizeEdit(), "75");
        }
        {
            Run run;
            QCOMPARE(run.window.MeshSizeEdit()->text(), QString("75"));
            Type(run.window.MeshSizeEdit(), "-5");
            Type(run.window.MeshSizeEdit(), "fine");
        }
        Run run;
        QCOMPARE(run.window.MeshSizeEdit()->text(), QString("75"));
    }

    // The step counts stored by "Okay" are in force from the start of the
    // next run and shown in the window; counts refused are not kept.
    void generalSettingKept()
    {
        {
            Run run;
            auto& w = run.Window<korsec::ui::GeneralSettingWindow>(WindowId::GeneralSetting);
            Type(w.pmStepsEdit(), "40");
            Type(w.mmStepsEdit(), "12");
            Click(w.okayButton());
            QCOMPARE(run.model.PM_NSTEP, 40);
        }
        {
            Run run;
            QCOMPARE(run.model.PM_NSTEP, 40);
            QCOMPARE(run.model.MM_NSTEP, 12);
            auto& w = run.Window<korsec::ui::GeneralSettingWindow>(WindowId::GeneralSetting);
            QCOMPARE(w.pmStepsEdit()->text(), QString("40"));
            QCOMPARE(w.mmStepsEdit()->text(), QString("12"));
            Type(w.pmStepsEdit(), "1");
            Click(w.okayButton());
            QCOMPARE(run.notifier.messages.size(), size_t(1)); // refused, as always
        }
        Run run;
        QCOMPARE(run.model.PM_NSTEP, 40);
        QVERIFY(run.notifier.messages.empty());
    }

    // The display switches clicked are the next run's, in the picture and
    // in the window's boxes.
    void displaySettingKept()
    {
        {
            Run run;
            auto& w = run.Window<korsec::ui::DisplaySettingWindow>(WindowId::DisplaySetting);
            Click(w.box(3));
            Click(w.box(6));
            QVERIFY(!run.model.DISPLAY_FLAGS[3]);
        }
        Run run;
        for (int flag = 1; flag <= 6; ++flag)
            QCOMPARE(bool(run.model.DISPLAY_FLAGS[size_t(flag)]), flag != 3 && flag != 6);
        auto& w = run.Window<korsec::ui::DisplaySettingWindow>(WindowId::DisplaySetting);
        QVERIFY(!w.box(3)->isChecked());
        QVERIFY(w.box(1)->isChecked());
    }

    // The printer as the window left it: its PDF file, paper, orientation
    // and resolution; "Set Resolution = 1200" keeps the defaults it puts back.
    void printerSettingKept()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("reports.pdf");
        {
            Run run;
            auto& w = run.Window<korsec::ui::PrinterSettingWindow>(WindowId::PrinterSetting);
            // What the printer dialog writes into the printer when the user picks these.
            w.Printer().setOutputFileName(pdf);
            w.Printer().setPageSize(QPageSize(QPageSize::Letter));
            w.Printer().setPageOrientation(QPageLayout::Portrait);
            w.Printer().setResolution(600);
            // The window keeps what the accepted dialog wrote; a desktop without
            // printers (as here) never opens the dialog, so the test keeps it.
            korsec::ui::KeepPrinter(w.Printer());
        }
        {
            Run run;
            auto& w = run.Window<korsec::ui::PrinterSettingWindow>(WindowId::PrinterSetting);
            QCOMPARE(w.Printer().outputFormat(), QPrinter::PdfFormat);
            QCOMPARE(w.Printer().outputFileName(), pdf);
            QCOMPARE(w.Printer().pageLayout().pageSize().id(), QPageSize::Letter);
            QCOMPARE(w.Printer().pageLayout().orientation(), QPageLayout::Portrait);
            QCOMPARE(w.Printer().resolution(), 600);
            Click(w.resolutionButton());
        }
        Run run;
        auto& w = run.Window<korsec::ui::PrinterSettingWindow>(WindowId::PrinterSetting);
        QCOMPARE(w.Printer().outputFileName(), pdf);
        QCOMPARE(w.Printer().pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(w.Printer().pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(w.Printer().resolution(), 1200);
    }

    // A settings file edited by hand or damaged: every value the windows
    // would refuse gives the start-up default, with no message and no
    // number that is not one.
    void spoiledValuesGiveTheDefaults_data()
    {
        QTest::addColumn<QString>("bad");
        for (const char* text : {"", "fine", "-5", "0", "nan", "inf", "1e999", "1,5", "3 4", "\x01"})
            QTest::newRow(text[0] ? text : "empty") << QString(text);
    }

    void spoiledValuesGiveTheDefaults()
    {
        QFETCH(QString, bad);
        {
            QSettings settings;
            settings.setValue("MainWindow/MeshSize", bad);
            settings.setValue("GeneralSetting/PMSteps", bad);
            settings.setValue("GeneralSetting/MMSteps", "12");
            for (int flag = 1; flag <= 6; ++flag)
                settings.setValue(QString("DisplaySetting/Flag%1").arg(flag), bad);
            settings.setValue("PrinterSetting/Printer", "No Such Printer " + bad);
            settings.setValue("PrinterSetting/PdfFile", "/no/such/folder/" + bad + "report.pdf");
            settings.setValue("PrinterSetting/Paper", bad);
            settings.setValue("PrinterSetting/Landscape", bad);
            settings.setValue("PrinterSetting/Resolution", bad);
            settings.setValue("LastFolder/SectionModel_sec", "/no/such/folder/" + bad);
        }
        Run run;
        QCOMPARE(run.window.MeshSizeEdit()->text(), QString("100"));
        QCOMPARE(run.model.PM_NSTEP, 30);
        QCOMPARE(run.model.MM_NSTEP, 24); // the pair is kept or refused together
        for (int flag = 1; flag <= 6; ++flag)
            QVERIFY(run.model.DISPLAY_FLAGS[size_t(flag)]);
        auto& w = run.Window<korsec::ui::PrinterSettingWindow>(WindowId::PrinterSetting);
        QCOMPARE(w.Printer().outputFormat(), QPrinter::PdfFormat);
        QVERIFY(w.Printer().outputFileName().endsWith("KOR Section report.pdf"));
        QCOMPARE(w.Printer().pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(w.Printer().pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(w.Printer().resolution(), 1200);
        QVERIFY(run.notifier.messages.empty());
        const QString start = DialogFolder([&] { run.Trigger("File", "Open Section"); });
        QVERIFY2(QFileInfo(start).isDir(), qPrintable(start));
    }

    // Values of another type than the settings file would hold (a number
    // where a switch belongs, a list where a text does) are spoiled too.
    void valuesOfAnotherTypeGiveTheDefaults()
    {
        {
            QSettings settings;
            settings.setValue("MainWindow/MeshSize", QStringList{"50", "60"});
            settings.setValue("GeneralSetting/PMSteps", 40.5);
            settings.setValue("DisplaySetting/Flag2", 0);
            settings.setValue("PrinterSetting/Resolution", 600.5);
            settings.setValue("PrinterSetting/Landscape", QStringList{"false"});
        }
        Run run;
        QCOMPARE(run.window.MeshSizeEdit()->text(), QString("100"));
        QCOMPARE(run.model.PM_NSTEP, 30);
        QVERIFY(run.model.DISPLAY_FLAGS[2]);
        auto& w = run.Window<korsec::ui::PrinterSettingWindow>(WindowId::PrinterSetting);
        QCOMPARE(w.Printer().resolution(), 1200);
        QCOMPARE(w.Printer().pageLayout().orientation(), QPageLayout::Landscape);
    }
};

QTEST_MAIN(SettingsKeptTest)
#include "SettingsKeptTest.moc"
