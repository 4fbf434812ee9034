// Printing as engineers print: every report opens in a preview first, goes
// from there into a PDF file (the status bar names it) or to a printer, and
// carries the project block typed once in "Project Information".
#include "analysis/LoadCombinations.h"
#include "model/SectionFile.h"
#include "render/PrintedReports.h"
#include "support/AnalysisFixture.h"
#include "ui/analysis/AnalysisWindow.h"
#include "ui/analysis/LoadCombinationWindow.h"
#include "ui/analysis/ReportPreviewDialog.h"
#include "ui/settings/PrinterSettingWindow.h"
#include "ui/settings/ProjectInformationWindow.h"
#include "ui/widgets/StatusPanels.h"

#include <QDir>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QToolButton>

using namespace korsec;

namespace {

// The preview as the user meets it: the real preview window, built on the
// printer and the report it is given, then left through the button the test
// chose, without the modal loop.
struct PreviewDialogs : FakeDialogs {
    enum class Leave { SavePdf, Close, Print };
    Leave leave = Leave::SavePdf;
    QList<int> pages; // the page count of each preview shown
    QString defaultButton;

    ui::ReportTarget PreviewReport(QWidget* parent, QPrinter& printer,
                                   const std::function<void(QPrinter&)>& paint) override
    {
        ui::ReportPreviewDialog preview(printer, paint, *this, parent);
        pages << preview.PageCount();
        defaultButton = preview.pdfButton()->isDefault() ? preview.pdfButton()->text() : preview.printButton()->text();
        if (leave == Leave::Print) // as the printer dialog answers: the printer as it is set
            return {ui::ReportTarget::Kind::Printer, {}};
        test::Click(leave == Leave::SavePdf ? preview.pdfButton() : preview.closeButton());
        return preview.Target();
    }
};

struct Fixture : test::ColumnFixture {
    Fixture()
    {
        auto owned = std::make_unique<PreviewDialogs>();
        preview = owned.get();
        window.SetFileDialogs(std::move(owned));
        dialogs = preview;
    }
    ui::ProjectInformationWindow& ProjectWindow()
    {
        QAction* item = test::MenuItem(window, "Define", QString::fromUtf8("Project Information\u2026"));
        if (!item)
            qFatal("no Project Information item in the Define menu");
        item->trigger();
        return *qobject_cast<ui::ProjectInformationWindow*>(Window(ui::WindowId::ProjectInformation));
    }
    QString Status() const { return window.UpperStatus()->Message(); }

    PreviewDialogs* preview = nullptr;
};

TPROJECT TowerA()
{
    TPROJECT p;
    p.PROJECT = "Tower A, Level 3";
    p.JOB_NO = "J-2026/017";
    p.MEMBER = "Column C3";
    p.ENGINEER = "J\xC3\xBCrgen M\xC3\xBCller";
    p.CHECKER = "A. \"Checker\" Smith";
    p.DATE = "2026-12-18";
    return p;
}

// The text of a PDF as pdftotext reads it, blanks folded; empty when the
// tool is not installed.
QString PdfText(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty())
        return {};
    QProcess text;
    text.start(tool, {path, "-"});
    text.waitForFinished(30000);
    return QString::fromUtf8(text.readAllStandardOutput()).simplified();
}

// Types TEXT into EDIT as a keyboard does, letters beyond ASCII (an umlaut
// on a German keyboard) as their own key.
void TypeText(QLineEdit* edit, const QString& text)
{
    test::Type(edit, QString());
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// Two pages of which the preview shows one at a time.
void TwoPages(QPrinter& printer)
{
    QPainter p(&printer);
    p.drawText(100, 100, "page 1");
    printer.newPage();
    p.drawText(100, 100, "page 2");
}

} // namespace

class PrintPreviewTest : public QObject {
    Q_OBJECT

  private slots:
    // Each print command of the analysis and load windows opens the preview
    // with the report's pages; "Save PDF…" writes them and the status bar
    // names the file.
    void everyReportOpensThePreviewAndSavesItsPdf_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("combinations");
        QTest::addColumn<int>("pages");
        QTest::newRow("figure") << "fig" << 0 << 1;
        QTest::newRow("text") << "txt" << 0 << 1;
        QTest::newRow("section data") << "section" << 0 << 1;
        QTest::newRow("loads, one page") << "loads" << 5 << 1;
        QTest::newRow("loads, two pages") << "loads" << 130 << 2;
    }
    void everyReportOpensThePreviewAndSavesItsPdf()
    {
        QFETCH(QString, report);
        QFETCH(int, combinations);
        QFETCH(int, pages);
        Fixture f;
        QPushButton* print = nullptr;
        if (report == "loads") {
            f.model.NFORCE = combinations;
            f.model.FORCES.assign(static_cast<size_t>(combinations) + 1, TFORCE{});
            for (int k = 1; k <= combinations; ++k)
                f.model.FORCES[static_cast<size_t>(k)] = {1000.0 * k, 50, 20, "ULS " + std::to_string(k)};
            print = f.Show<ui::LoadCombinationWindow>(ui::WindowId::LoadCombinations).printButton();
        } else {
            ui::AnalysisWindow& w = f.Analysis();
            print = report == "fig"   ? w.printFigButton()
                    : report == "txt" ? w.printTxtButton()
                                      : w.printSectionButton();
        }
        const QString pdf = f.Temp(report + ".pdf");
        f.dialogs->saveNames = {pdf};
        test::Click(print);
        QCOMPARE(f.notifier.messages, std::vector<std::string>{});
        QCOMPARE(f.preview->pages, QList<int>{pages});
        QCOMPARE(f.preview->defaultButton, QString::fromUtf8("Save PDF\u2026")); // the program's PDF default
        QCOMPARE(f.dialogs->filters, QStringList{"PDF File|*.pdf"});
        QCOMPARE(test::PdfPages(pdf), pages);
        QVERIFY(test::IsA4Landscape(test::PdfPageSize(pdf)));
        QCOMPARE(f.Status(), "Saved " + QDir::toNativeSeparators(pdf));
    }

    // Closing the preview prints nothing and asks for no file.
    void closingThePreviewPrintsNothing()
    {
        Fixture f;
        f.preview->leave = PreviewDialogs::Leave::Close;
        f.dialogs->saveNames = {f.Temp("never.pdf")};
        test::Click(f.Analysis().printSectionButton());
        QCOMPARE(f.preview->pages, QList<int>{1});
        QCOMPARE(f.dialogs->filters, QStringList{});
        QVERIFY(!QFile::exists(f.Temp("never.pdf")));
        QCOMPARE(f.Status(), QString());
        QCOMPARE(f.notifier.messages, std::vector<std::string>{});
    }

    // Printed on the printer the printer dialog left set; a printer that
    // writes a file is named by its file.
    void printingOnThePrinterNamesIt()
    {
        Fixture f;
        auto& setting = *qobject_cast<ui::PrinterSettingWindow*>(f.Window(ui::WindowId::PrinterSetting));
        const QString file = f.Temp("printer-file.pdf");
        setting.Printer().setOutputFileName(file);
        f.preview->leave = PreviewDialogs::Leave::Print;
        test::Click(f.Analysis().printSectionButton());
        QCOMPARE(f.notifier.messages, std::vector<std::string>{});
        QCOMPARE(f.dialogs->filters, QStringList{}); // no file asked
        QCOMPARE(test::PdfPages(file), 1);
        QCOMPARE(f.Status(), "Saved " + QDir::toNativeSeparators(file));
    }

    // A report whose numbers do not convert stops before the preview.
    void aBadNumberStopsBeforeThePreview()
    {
        Fixture f;
        test::Type(f.Analysis().axialForceEdit(), "abc");
        test::Click(f.Analysis().printFigButton());
        QCOMPARE(f.preview->pages, QList<int>{});
        QCOMPARE(f.notifier.messages,
                 std::vector<std::string>{"Axial Force (kN): 'abc' is not a valid floating point value"});
    }

    // The preview window itself: pages one at a time, turned with its buttons
    // and keys, closed with Close or Escape.
    void previewPagesAndClose()
    {
        QPrinter printer(QPrinter::HighResolution);
        render::SetUpReportPrinter(printer, QString());
        FakeDialogs dialogs;
        ui::ReportPreviewDialog d(printer, TwoPages, dialogs);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QString("Print Preview"));
        QCOMPARE(d.PageCount(), 2);
        QLabel* page = nullptr;
        for (QLabel* l : d.findChildren<QLabel*>())
            if (l->text().startsWith("Page "))
                page = l;
        QVERIFY(page);
        QCOMPARE(page->text(), QString("Page 1 of 2"));
        for (QToolButton* b : d.findChildren<QToolButton*>())
            if (b->text() == ">")
                test::Click(b);
        QCOMPARE(d.CurrentPage(), 2);
        QCOMPARE(page->text(), QString("Page 2 of 2"));
        d.ShowPage(7); // past the last page: stays
        QCOMPARE(d.CurrentPage(), 2);
        QTest::keyClick(&d, Qt::Key_Escape);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(d.Target().kind, ui::ReportTarget::Kind::None);
        // "Save PDF…" cancelled in its file dialog keeps the preview open.
        ui::ReportPreviewDialog again(printer, TwoPages, dialogs);
        again.show();
        test::Click(again.pdfButton());
        QVERIFY(again.isVisible());
        QCOMPARE(again.Target().kind, ui::ReportTarget::Kind::None);
    }

    // Without any printer "Set Printer" says so and reports stay PDF files,
    // under the same default name.
    void printerSettingKeepsThePdfWithoutPrinters()
    {
        Fixture f;
        auto& setting = f.Show<ui::PrinterSettingWindow>(ui::WindowId::PrinterSetting);
        setting.SetPrinterList([] { return QStringList{}; });
        const QString path = setting.Printer().outputFileName();
        QVERIFY(path.endsWith("KOR Section report.pdf"));
        test::Click(setting.setPrinterButton());
        QCOMPARE(f.notifier.messages, std::vector<std::string>{ui::NO_PRINTER_MESSAGE});
        QCOMPARE(setting.Printer().outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(setting.Printer().outputFileName(), path);
        test::Click(setting.checkDpiButton());
        QCOMPARE(setting.dpiEdit()->text(), QString("1200"));
        // The preview's Print with no printer asks for the PDF.
        QPrinter pdf(QPrinter::HighResolution);
        render::SetUpReportPrinter(pdf, QString());
        FakeDialogs dialogs;
        dialogs.saveNames = {f.Temp("printed")};
        ui::ReportPreviewDialog preview(pdf, TwoPages, dialogs);
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("this desktop has printers: Print opens the system dialog");
        test::Click(preview.printButton());
        QCOMPARE(preview.Target().kind, ui::ReportTarget::Kind::PdfFile);
        QCOMPARE(preview.Target().pdfPath, f.Temp("printed.pdf"));
    }

    // The texts typed in "Project Information" belong to the section: a
    // change is unsaved (the mesh and the results stay), Save keeps them, New
    // clears them, Open brings them back, Cancel forgets what was typed.
    void projectInformationIsKeptWithTheSection()
    {
        Fixture f;
        f.dialogs->saveNames = {f.Temp("column.sec")};
        f.window.SaveAs1Click();
        QVERIFY(!f.window.IsModified());
        const long meshRev = f.model.MESH_REV;
        const int fibers = f.model.NFIB;

        ui::ProjectInformationWindow& w = f.ProjectWindow();
        QVERIFY(w.isVisible());
        QCOMPARE(w.windowTitle(), QString("Project Information"));
        for (int i = 0; i < ui::ProjectInformationWindow::FieldCount; ++i)
            QCOMPARE(w.edit(ui::ProjectInformationWindow::Field(i))->text(), QString());
        const TPROJECT typed = TowerA();
        test::Type(w.edit(w.Project), QString::fromStdString(typed.PROJECT));
        test::Type(w.edit(w.JobNo), QString::fromStdString(typed.JOB_NO));
        test::Type(w.edit(w.Member), QString::fromStdString(typed.MEMBER));
        TypeText(w.edit(w.Engineer), QString::fromUtf8(typed.ENGINEER.c_str()));
        test::Type(w.edit(w.Checker), QString::fromStdString(typed.CHECKER));
        test::Type(w.edit(w.Date), QString::fromStdString(typed.DATE));
        QTest::keyClick(w.edit(w.Date), Qt::Key_Return); // Enter presses OK
        QVERIFY(!w.isVisible());
        QCOMPARE(f.model.PROJECT_INFO, typed);
        QVERIFY(f.window.IsModified());
        QCOMPARE(f.model.MESH_REV, meshRev);
        QCOMPARE(f.model.NFIB, fibers);

        // OK without a change changes nothing; Cancel forgets the typing.
        f.window.ToolButton3Click(); // Save
        QVERIFY(!f.window.IsModified());
        f.ProjectWindow();
        test::Click(w.okButton());
        QVERIFY(!f.window.IsModified());
        f.ProjectWindow();
        test::Type(w.edit(w.Project), "Another project");
        test::Click(w.cancelButton());
        QCOMPARE(f.model.PROJECT_INFO, typed);
        f.ProjectWindow();
        QCOMPARE(w.edit(w.Project)->text(), QString("Tower A, Level 3"));
        for (QLabel* label : w.findChildren<QLabel*>()) // every caption underlines its letter
            QVERIFY2(!label->text().startsWith("&") || label->buddy(), qPrintable(label->text()));
        test::Click(w.todayButton());
        QCOMPARE(w.edit(w.Date)->text(), QDate::currentDate().toString(Qt::ISODate));

        // New while the window is open empties it; Open fills it again.
        f.window.ToolButton1Click();
        QCOMPARE(f.model.PROJECT_INFO, TPROJECT{});
        QCOMPARE(w.edit(w.Project)->text(), QString());
        f.dialogs->openNames = {f.Temp("column.sec")};
        f.window.ToolButton2Click();
        QCOMPARE(f.model.PROJECT_INFO, typed);
        QCOMPARE(w.edit(w.Engineer)->text(), QString::fromUtf8("J\u00fcrgen M\u00fcller"));
        QCOMPARE(w.edit(w.Checker)->text(), QString("A. \"Checker\" Smith"));
        QVERIFY(!f.window.IsModified());
        QCOMPARE(f.notifier.messages, std::vector<std::string>{});
    }

    // The project block is printed in the reports, texts and labels.
    void reportsCarryTheProjectBlock_data()
    {
        QTest::addColumn<QString>("report");
        for (const char* r : {"fig", "txt", "section", "loads"})
            QTest::newRow(r) << r;
    }
    void reportsCarryTheProjectBlock()
    {
        QFETCH(QString, report);
        Fixture f;
        f.model.PROJECT_INFO = TowerA();
        QPushButton* print = report == "fig"   ? f.Analysis().printFigButton()
                             : report == "txt" ? f.Analysis().printTxtButton()
                             : report == "section"
                                 ? f.Analysis().printSectionButton()
                                 : f.Show<ui::LoadCombinationWindow>(ui::WindowId::LoadCombinations).printButton();
        const QString pdf = QString::fromStdString(test::OutputPath("project-block-" + report.toStdString() + ".pdf"));
        f.dialogs->saveNames = {pdf};
        test::Click(print);
        QCOMPARE(test::PdfPages(pdf), 1);
        const QString text = PdfText(pdf);
        if (text.isEmpty())
            QSKIP("pdftotext is not installed: the printed text cannot be read back");
        for (const char* expected :
             {"Project", "Tower A, Level 3", "Job No.", "J-2026/017", "Member", "Column C3", "Engineer",
              "J\xC3\xBCrgen M\xC3\xBCller", "Checker", "A. \"Checker\" Smith", "Date", "2026-12-18"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(expected + (": " + text.left(400))));
    }
};

QTEST_MAIN(PrintPreviewTest)
#include "PrintPreviewTest.moc"
