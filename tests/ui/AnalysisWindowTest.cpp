// "P-M/Myy-Mzz Curve Analysis" on the example column meshed at 50: the runs
// from its buttons against the core's texts and the render routines'
// pictures, the CSV export, the printed reports and the runs that fail.
#include "analysis/LoadCombinations.h"
#include "render/Canvas.h"
#include "render/Charts.h"
#include "render/SectionPicture.h"
#include "reports/CurveText.h"
#include "support/AnalysisFixture.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace korsec;
using korsec::test::Click;
using korsec::test::Type;

namespace {

QString Joined(const std::vector<std::string>& lines)
{
    QStringList l;
    for (const std::string& s : lines)
        l << QString::fromStdString(s);
    return l.join('\n');
}

// The picture the window should show, drawn by the render routine.
QImage Expected(const std::function<void(QPainter&)>& draw)
{
    QImage image(ui::AnalysisWindow::IMAGE_WIDTH, ui::AnalysisWindow::IMAGE_HEIGHT, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    draw(p);
    return image;
}

// The loads of the example checked by the core, so the charts can mark them.
void CheckExampleLoads(SectionModel& m)
{
    IMPORT_FORCE_CSV_FILE(m, test::Example("column800x1000_loads.csv").toStdString());
    RecordingNotifier n;
    SectionSolver solver(n);
    CheckMember(m, solver, MemberCheckForm{}, n);
}

// A radio button is clicked on its mark, as a user does.
void ClickRadio(QRadioButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    QVERIFY(b->isChecked());
}

} // namespace

class AnalysisWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { render::InstallFontSubstitutes(); }

    void pmRunShowsCoreTextAndChart_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("angle");
        QTest::addColumn<bool>("marks");
        QTest::newRow("Mxx") << 0 << "45" << false;
        QTest::newRow("Myy") << 1 << "45" << false;
        QTest::newRow("M with Angle 30") << 2 << "30" << false;
        QTest::newRow("Mxx, load points and critical circle") << 0 << "45" << true;
    }

    void pmRunShowsCoreTextAndChart()
    {
        QFETCH(int, item);
        QFETCH(QString, angle);
        QFETCH(bool, marks);
        test::ColumnFixture f;
        if (marks)
            CheckExampleLoads(f.model);
        ui::AnalysisWindow& w = f.Analysis();
        f.window.ShowWindow(ui::WindowId::Analysis);
        if (marks) {
            Click(w.allLoadsBox());
            Click(w.criticalLoadBox());
        }
        ClickRadio(w.curveItem(item));
        Type(w.momentAngleEdit(), angle);
        Click(w.runPMButton());
        QCOMPARE(f.notifier.messages, std::vector<std::string>{});

        SectionModel ref = f.model;
        RecordingNotifier rn;
        InteractionCurves c(rn);
        const PMCurveForm form{item, angle.toStdString()};
        const double run = RunPMAnalysis(ref, c, form);
        std::vector<std::string> text;
        GEN_PM_CURVE_TEXT(c, text);
        QCOMPARE(w.memo()->toPlainText(), Joined(text));
        QCOMPARE(text.size(), size_t(2 * 30 + 3));
        const QImage chart = Expected([&](QPainter& p) {
            render::DrawPMChart(p, {}, render::PMData(c), run, ref, {marks, marks});
        });
        QCOMPARE(w.Picture(), chart);
        QCOMPARE(w.imageLabel()->pixmap().toImage().convertToFormat(QImage::Format_RGB32), chart);
        if (marks) // the circles are on the picture
            QVERIFY(chart != Expected([&](QPainter& p) {
                        render::DrawPMChart(p, {}, render::PMData(c), run, ref, {});
                    }));
    }

    void mmRunShowsCoreTextAndChart()
    {
        test::ColumnFixture f;
        ui::AnalysisWindow& w = f.Analysis();
        Type(w.axialForceEdit(), "1000");
        Click(w.runMMButton());
        QCOMPARE(f.notifier.messages, std::vector<std::string>{});

        SectionModel ref = f.model;
        RecordingNotifier rn;
        InteractionCurves c(rn);
        RunMMAnalysis(ref, c, "1000");
        std::vector<std::string> text;
        GEN_MM_CURVE_TEXT(c, text);
        QCOMPARE(w.memo()->toPlainText(), Joined(text));
        QCOMPARE(w.Picture(), Expected([&](QPainter& p) {
                     render::DrawMMChart(p, {}, render::MMData(c), 1000, ref, {});
                 }));
        // The memo: fixed pitch, read-only.
        QVERIFY(w.memo()->isReadOnly());
        QVERIFY(QFontInfo(w.memo()->font()).fixedPitch());
    }

    void sectionImageIsTheSectionPicture()
    {
        test::ColumnFixture f;
        ui::AnalysisWindow& w = f.Analysis();
        Click(w.sectionImageButton());
        QCOMPARE(w.Picture(), Expected([&](QPainter& p) {
                     render::DrawSectionPicture(p, f.model, 0, 0, ui::AnalysisWindow::IMAGE_WIDTH,
                                                ui::AnalysisWindow::IMAGE_HEIGHT);
                 }));
        QCOMPARE(w.Picture().size(), QSize(534, 439));
    }

    // A run that stops shows its message and leaves the memo and picture of
    // the run before.
    void failedRunKeepsPreviousResults_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad axial force") << "axial"
                                         << "Axial Force (kN): '12a' is not a valid floating point value";
        QTest::newRow("bad moment angle") << "angle"
                                          << "Moment Angle: '4x5' is not a valid floating point value";
        QTest::newRow("unmeshed section") << "unmeshed"
                                          << "";
    }

    void failedRunKeepsPreviousResults()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        test::ColumnFixture f;
        ui::AnalysisWindow& w = f.Analysis();
        Click(w.runPMButton());
        const QString memo = w.memo()->toPlainText();
        const QImage picture = w.Picture();
        QVERIFY(!memo.isEmpty());

        if (what == "axial") {
            Type(w.axialForceEdit(), "12a");
            Click(w.runMMButton());
        } else if (what == "angle") {
            ClickRadio(w.curveItem(2));
            Type(w.momentAngleEdit(), "4x5");
            Click(w.runPMButton());
        } else {
            f.MainButton("Delete All Mesh");
            f.notifier.messages.clear();
            Click(w.runMMButton());
        }
        QCOMPARE(f.notifier.messages.size(), size_t(1));
        if (!message.isEmpty())
            QCOMPARE(QString::fromStdString(f.notifier.messages[0]), message);
        QCOMPARE(w.memo()->toPlainText(), memo);
        QCOMPARE(w.Picture(), picture);
    }

    void exportCsvWritesTheMemo()
    {
        test::ColumnFixture f;
        ui::AnalysisWindow& w = f.Analysis();
        // Before any run the memo is empty, and so is the file.
        f.dialogs->saveNames = {f.Temp("empty.csv")};
        Click(w.exportCsvButton());
        QCOMPARE(test::FileText(f.Temp("empty.csv")), std::string());
        QCOMPARE(f.dialogs->filters.back(), QString("csv_File|*.csv"));

        Click(w.runMMButton());
        f.dialogs->saveNames = {f.Temp("mm.csv")};
        Click(w.exportCsvButton());
        QCOMPARE(test::FileText(f.Temp("mm.csv")), test::CrLf(w.MemoLines()));
        QCOMPARE(QString::fromStdString(w.MemoLines()[0]), QString("  Moment_Myy  Moment_Mzz"));
        // Cancelled: nothing written, nothing said.
        Click(w.exportCsvButton());
        QVERIFY(f.notifier.messages.empty());
    }

    void reportsPrintToPdf_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("figure") << "fig";
        QTest::newRow("text") << "txt";
        QTest::newRow("section data") << "section";
    }

    void reportsPrintToPdf()
    {
        QFETCH(QString, button);
        test::ColumnFixture f;
        CheckExampleLoads(f.model);
        ui::AnalysisWindow& w = f.Analysis();
        Click(w.runMMButton());
        const QString memo = w.memo()->toPlainText();
        const QImage picture = w.Picture();
        QPushButton* b = button == "fig"   ? w.printFigButton()
                         : button == "txt" ? w.printTxtButton()
                                           : w.printSectionButton();
        const QString pdf = f.Temp(button + ".pdf");
        f.dialogs->saveNames = {pdf};
        Click(b);
        QCOMPARE(f.notifier.messages, std::vector<std::string>{});
        QCOMPARE(f.dialogs->filters.back(), QString("PDF File|*.pdf"));
        QCOMPARE(test::PdfPages(pdf), 1);
        QVERIFY2(test::IsA4Landscape(test::PdfPageSize(pdf)), qPrintable(button));
        // The report ran its own curves; the memo and the picture stay.
        QCOMPARE(w.memo()->toPlainText(), memo);
        QCOMPARE(w.Picture(), picture);
        if (button == "fig") {
            SectionModel ref = f.model;
            RecordingNotifier rn;
            InteractionCurves c(rn);
            SetSectionKind(ref);
            c.RUN_PM_CURVE_ANALYSIS(ref, 45);
            QCOMPARE(w.Curves().PM_P, c.PM_P); // the last angle printed
        }
        // A bad axial force stops the report before anything is written.
        if (button != "section") {
            Type(w.axialForceEdit(), "abc");
            const QString bad = f.Temp("bad.pdf");
            f.dialogs->saveNames = {bad};
            Click(b);
            QCOMPARE(f.notifier.messages,
                     std::vector<std::string>{"Axial Force (kN): 'abc' is not a valid floating point value"});
            QVERIFY(!QFile::exists(bad));
        }
    }

    void loadCheckingGroupShowsTheCriticalCombination()
    {
        test::ColumnFixture f;
        ui::AnalysisWindow& w = f.Analysis();
        f.window.ShowWindow(ui::WindowId::Analysis);
        QCOMPARE(w.loadCheckingEdit(0)->text(), QString());
        w.hide();
        CheckExampleLoads(f.model);
        f.window.ShowWindow(ui::WindowId::Analysis);
        const auto texts = CriticalCombination(f.model);
        QVERIFY(texts);
        const std::string expected[6] = {texts->index, texts->combName, texts->loadFraction,
                                         texts->P,     texts->MX,       texts->MY};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(w.loadCheckingEdit(i)->text(), QString::fromStdString(expected[i]));
    }
};

QTEST_MAIN(AnalysisWindowTest)
#include "AnalysisWindowTest.moc"
