// Printed reports into PDF files of the tests' output folder, for a look
// (pdftoppm turns them into pictures).
#include "model/SectionFile.h"
#include "render/Canvas.h"
#include "render/PrintedReports.h"
#include "reports/LoadReportLines.h"
#include "support/Paths.h"
#include "util/TextFile.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <cmath>
#include <csignal>
#include <filesystem>

#include <sys/resource.h>

using namespace korsec;
using namespace korsec::render;

namespace {

QString Out(const char* name) { return QString::fromStdString(test::OutputPath(name)); }

// Counts page objects by scanning the raw bytes for "/Type /Page", which only finds them where the
// PDF keeps those objects uncompressed. The page tree's own "/Type /Pages" begins with the same 11
// characters, so a 12-character compare leaves it out: a file with three pages and one tree node
// has four hits and returns 3. A file without a match returns 0.
int PdfPages(const QString& path)
{
    const std::string pdf = ReadFileBytes(path.toStdString());
    int pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

// Builds a closed made-up curve, so that a figure can be printed without running an analysis. The
// points are 1-based: 63 entries with index 0 left at zero, and 62 points in use. The angle runs
// from 0 to a full turn, so both ends meet at M = 0 and P = pmin. For Curve(1234, -2100, 7250) the
// middle is 2575 and the half range 4675, which makes the first P 2575 - 4675 = -2100.
PMCurveData Curve(double mmax, double pmin, double pmax)
{
    PMCurveData c;
    c.N = 30;
    c.P.assign(63, 0);
    c.M.assign(63, 0);
    for (int i = 1; i <= 62; ++i) {
        const double t = 2 * M_PI * (i - 1) / 61;
        c.M[static_cast<size_t>(i)] = mmax * std::sin(t);
        c.P[static_cast<size_t>(i)] = (pmin + pmax) / 2 - (pmax - pmin) / 2 * std::cos(t);
    }
    return c;
}

} // namespace

// Each test writes to a PDF of its own in the output folder, so the files can be looked at
// afterwards and no test depends on another's. Checks work on the laid-out cells and lines where
// positions matter, and on the finished file where only the page count or the text does.
class ReportsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the substitutes are in place before any
    // font is measured or printed.
    void initTestCase() { InstallFontSubstitutes(); }

    void printerIsA4LandscapeAt1200Dpi()
    {
        QPrinter printer(QPrinter::HighResolution);
        SetUpReportPrinter(printer, Out("printer.pdf"));
        QCOMPARE(PrinterDpi(printer), 1200);
        // A4 lying down is 297 x 210 mm: 297 / 25.4 * 1200 is about 14031 and 210 / 25.4 * 1200
        // about 9921. The tolerance of a few pixels leaves room for rounding of the page size.
        const QRect page = printer.pageLayout().fullRectPixels(1200);
        QVERIFY(std::abs(page.width() - 14031) < 5);
        QVERIFY(std::abs(page.height() - 9921) < 5);
        // Moves the printer away from 1200 first, otherwise the reset could do nothing and still
        // pass.
        printer.setResolution(600);
        ResetPrinterTo1200(printer);
        QCOMPARE(PrinterDpi(printer), 1200);
    }

    // 178 combinations with long names: two pages of two blocks of 60 rows,
    // every name kept (elided only where the cell ends), every text inside
    // its cell, the cells inside the page's frame, one header row a block.
    void loadReportKeepsNamesAndStaysInItsFrame()
    {
        SectionModel m;
        StartUp(m);
        m.NFORCE = 178;
        // FORCES is 1-based, so 178 combinations need 179 entries. The report rows are 0-based:
        // combination k is in rows[k - 1], which is why the unloaded FORCES[2] is looked up in
        // rows[1] below. Every third name gets 70 extra letters to force the long-name case.
        m.FORCES.resize(179);
        for (int k = 1; k <= 178; ++k)
            m.FORCES[static_cast<size_t>(k)] = {-1000.0 * k, 12.5 * k, -3.25 * k,
                                                 "ULS " + std::to_string(k) + std::string(k % 3 == 0 ? 70 : 3, 'x'),
                                                 0.5 + k / 1000.0, LoadCheck::Solved};
        m.FORCES[2].CHECK = LoadCheck::NoLoad;
        const LoadReport r = LoadReportOf(m, CheckMinimums{});
        QCOMPARE(r.rows.size(), size_t(178));
        QCOMPARE(r.header[1], std::string("P(kN)"));
        QCOMPARE(r.rows[0][0], std::string("ULS 1xxx"));
        QCOMPARE(r.rows[0][1], std::string("-1000.000"));
        QCOMPARE(r.rows[0][5], std::string("NG"));
        QCOMPARE(r.rows[1][5], std::string("no load"));

        QPrinter printer(QPrinter::HighResolution);
        SetUpReportPrinter(printer, Out("load-report-layout.pdf"));
        // The painter is opened only to get font metrics at the printer's own resolution; metrics
        // taken for the screen would give other text widths and so another layout.
        QPainter p(&printer);
        QFont font("Courier New");
        font.setPointSize(7);
        p.setFont(font);
        const QFontMetrics fm = p.fontMetrics();
        const std::vector<LoadReportPage> pages = LoadReportPages(r, fm);
        p.end();
        QCOMPARE(pages.size(), size_t(2));
        const QRect frame(262, 162, 13740 - 262, 9060 - 162);
        int headers = 0, names = 0, verdicts = 0, noLoads = 0;
        for (const LoadReportPage& page : pages)
            for (const PlacedText& t : page.texts) {
                QVERIFY2(fm.horizontalAdvance(t.text) <= t.cell.width(), qPrintable(t.text));
                QVERIFY2(frame.contains(t.cell), qPrintable(t.text));
                headers += t.text == "P(kN)";
                verdicts += t.text == "Verdict"; // headers and short texts are never cut
                noLoads += t.text == "no load";
                // Names are counted by their prefix because a long one may be elided at its end.
                names += t.text.startsWith("ULS ");
            }
        // The 178 rows fill blocks of 60, 60 and 58, yet four headers are expected: the empty
        // fourth block on the second page has its header row too.
        QCOMPARE(headers, 4);
        QCOMPARE(verdicts, 4);
        QCOMPARE(noLoads, 1);
        QCOMPARE(names, 178);
        for (const LoadReportPage& page : pages)
            for (const QLine& l : page.lines)
                QVERIFY(frame.contains(l.p1()) && frame.contains(l.p2()));

        QPrinter pdf(QPrinter::HighResolution);
        SetUpReportPrinter(pdf, Out("load-report.pdf"));
        QCOMPARE(PrintLoadReport(pdf, r), 2);
        QCOMPARE(PdfPages(Out("load-report.pdf")), 2);
    }

    void loadReportStatesTheMinimumsOfTheCheck()
    {
        // The second minimum, 250, is printed as Myy and the third, 0, as Mxx, so the printed
        // order is the reverse of the order in the initializer.
        QCOMPARE(QString::fromStdString(LoadReportMinimumsLines({1000, 250, 0})[0]),
                 QString("Minimums for iteration: P_min 1000 kN, Min Mxx 0 kNm, Min Myy 250 kNm"));
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed: the printed text cannot be read back");
        SectionModel m;
        StartUp(m);
        QPrinter printer(QPrinter::HighResolution);
        SetUpReportPrinter(printer, Out("load-report-minimums.pdf"));
        PrintLoadReport(printer, LoadReportOf(m, CheckMinimums{1000, 250, 0}));
        QProcess text;
        // The "-" sends the text to standard output. Blanks and line breaks are then collapsed by
        // simplified(), so the comparison does not depend on how pdftotext spaces the line.
        text.start(pdftotext, {Out("load-report-minimums.pdf"), "-"});
        QVERIFY(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        QVERIFY2(printed.contains("P_min 1000 kN, Min Mxx 0 kNm, Min Myy 250 kNm"), qPrintable(printed));
    }

    void figureTextAndSectionReports()
    {
        SectionModel m;
        StartUp(m);
        OpenSection(m, test::SourcePath("examples/square400.sec"));
        FigureReportData d;
        for (int i = 0; i < 35; ++i)
            d.sectionData.push_back("Section data line " + std::to_string(i));
        d.pm0 = Curve(1234, -2100, 7250);
        d.pm90 = Curve(800, -2100, 7250);
        d.pm45 = Curve(950, -2100, 7250);
        d.mm.N = 24;
        // Runs to 24 inclusive: 25 points for N = 24, the last at a full turn, which closes the
        // curve on the first.
        for (int j = 0; j <= 24; ++j) {
            d.mm.MX.push_back(800 * std::cos(2 * M_PI * j / 24));
            d.mm.MY.push_back(1300 * std::sin(2 * M_PI * j / 24));
        }
        d.axialKN = 1000;
        QPrinter fig(QPrinter::HighResolution);
        SetUpReportPrinter(fig, Out("figure-report.pdf"));
        PrintFigureReport(fig, m, d);
        QCOMPARE(PdfPages(Out("figure-report.pdf")), 1);

        Lines table;
        for (int i = 0; i < 70; ++i)
            table.push_back("  " + std::to_string(i) + "    1234.567    -89.012");
        QPrinter txt(QPrinter::HighResolution);
        SetUpReportPrinter(txt, Out("text-report.pdf"));
        PrintTextReport(txt, table, table, table, table);
        QCOMPARE(PdfPages(Out("text-report.pdf")), 1);

        Lines summary{std::string(40, '-')};
        for (int i = 1; i <= 150; ++i)
            summary.push_back("Summary line " + std::to_string(i));
        QPrinter sec(QPrinter::HighResolution);
        SetUpReportPrinter(sec, Out("section-data.pdf"));
        PrintSectionData(sec, summary);
        QCOMPARE(PdfPages(Out("section-data.pdf")), 1);
    }

    // A printer that cannot open its file stops the report before drawing.
    void aPrinterThatCannotStartStopsTheReport()
    {
        QPrinter printer(QPrinter::HighResolution);
        SetUpReportPrinter(printer, Out("no-such-folder/report.pdf"));
        // Stays empty if nothing is thrown, so the comparison at the end also fails when the
        // report starts after all.
        QString error;
        try {
            PrintLoadReport(printer, LoadReport{});
        } catch (const PrintError& e) {
            error = e.what();
        }
        QCOMPARE(error, QString("The printer could not start the report"));
    }

    // A report cut short (the file-size limit stands in for a full disk)
    // fails and leaves the old report; a complete one replaces it.
    void aReportCutShortKeepsTheOldOne()
    {
        namespace fs = std::filesystem;
        const fs::path dir = test::OutputPath("report-cut-short");
        // Starts from an empty folder, because the test later counts its entries to show that no
        // temporary file is left beside the report.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string path = (dir / "loads.pdf").string();
        WriteFileBytes(path, "the old report");
        LoadReport lines;
        // At two blocks of 60 rows a page, 240 rows fill two pages and the last 10 need a third.
        lines.rows.assign(250, {"COMB_1", "-1000.000", "12.500", "-3.250", "0.501", "NG"}); // three pages
        const auto print = [&] {
            SafeWrite out(path);
            PrintToPdfFile(out, [&](QPagedPaintDevice& printer) { PrintLoadReport(printer, lines); });
        };
        // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with
        // an error that the report code can turn into an exception.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
        rlimit small = limit;
        // Only the soft limit is lowered; the hard one stays, so the process may raise it again.
        // The limit holds for the whole process, so it is put back before any check that could
        // leave the test early and before the second print.
        small.rlim_cur = 1000;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        std::string error;
        try {
            print();
        } catch (const FileError& e) {
            error = e.what();
        }
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, oldHandler);
        // The disk fills up while a page is written or at the end, as the report's size has it.
        const std::string file = "Cannot create file \"" + path + "\". ";
        QVERIFY2(error == file + "The report was not written completely" ||
                     error == file + "The printer could not start a new page",
                 error.c_str());
        QCOMPARE(ReadFileBytes(path), std::string("the old report"));
        QCOMPARE(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
        print();
        QCOMPARE(PdfPages(QString::fromStdString(path)), 3);
        QCOMPARE(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    }
};

QTEST_MAIN(ReportsTest)
#include "ReportsTest.moc"
