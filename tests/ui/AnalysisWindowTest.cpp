// "P-M/Myy-Mzz Curve Analysis" on the example column meshed at 50: the runs
// from its buttons against the core's texts and the render routines'
// pictures, the CSV export, the printed reports and the runs that fail.
#include "analysis/LoadCombinations.h"
#include "render/Canvas.h"
#include "render/Charts.h"
#include "render/SectionPicture.h"
#include "reports/CurveText.h"
#include "mesh/MeshSection.h"
#include "support/AnalysisFixture.h"
#include "ui/analysis/ExportDataWindow.h"
#include "ui/analysis/LoadCombinationWindow.h"
#include "ui/analysis/MPhiWindow.h"
#include "ui/settings/MaterialWindow.h"
#include "ui/analysis/PMMSurfaceWindow.h"
#include "ui/widgets/StatusPanels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

using namespace korsec;
using korsec::test::Click;
using korsec::test::Type;
using korsec::ui::FileDialogs;

namespace {

QString Joined(const std::vector<std::string>& lines)
{
    QStringList l;
    for (const std::string& s : lines)
        l << QString::fromStdString(s);
    return l.join('\n');
}

// The picture the window should show, drawn by the render routine.
// The chart drawn at SIZE: the chart's own size on screen, which is the
// standard picture's until the layout gives it more room.
QImage Expected(const std::function<void(QPainter&)>& draw,
                QSize size = {ui::AnalysisWindow::IMAGE_WIDTH, ui::AnalysisWindow::IMAGE_HEIGHT})
{
    QImage image(size, QImage::Format_RGB32);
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

// The edits an engineer makes to a meshed section, each through its own
// button or window.
enum class SectionEdit { DeleteBars, Diameter, ConcreteGrade, MaterialModify, DeleteSteel };

void Select(SectionModel& m, std::initializer_list<int> bars)
{
    m.NSEL_BAR = 0; // as a band around these bars leaves it
    for (int bar : bars)
        AddSelectedBar(m, bar);
}

void ApplyEdit(test::ColumnFixture& f, SectionEdit edit)
{
    switch (edit) {
    case SectionEdit::DeleteBars:
        Select(f.model, {2, 3, 10, 11});
        f.MainButton("Delete Selected Rebars");
        break;
    case SectionEdit::Diameter: {
        Select(f.model, {1, 2, 3, 4});
        f.MainButton("Assign Rebar Properties");
        QWidget* assign = f.Window(ui::WindowId::RebarDiameter);
        Type(assign->findChild<QLineEdit*>("Edit1"), "32");
        for (QPushButton* b : assign->findChildren<QPushButton*>())
            if (b->text() == "Assign")
                Click(b);
        break;
    }
    case SectionEdit::ConcreteGrade:
        f.window.ConcreteGrade()->setFocus();
        QTest::keyClick(f.window.ConcreteGrade(), Qt::Key_Down);
        QCOMPARE(f.window.ConcreteGrade()->currentIndex(), 1);
        break;
    case SectionEdit::MaterialModify: {
        auto& material = f.Show<ui::MaterialWindow>(ui::WindowId::Material);
        material.typeBox()->setFocus();
        QTest::keyClick(material.typeBox(), Qt::Key_Down); // steel, STEEL1: the rebar grade
        Type(material.edit(2), "500");
        Click(material.modifyButton());
        break;
    }
    case SectionEdit::DeleteSteel:
        f.MainButton("Delete Steel Section"); // the column has none: the bars and outline stay
        break;
    }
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
        const QSize size = w.chart()->size();
        const render::ChartTarget at{0, 0, size.width(), size.height(), 1};
        const QImage chart = Expected(
            [&](QPainter& p) { render::DrawPMChart(p, at, render::PMData(c), run, ref, {marks, marks}); }, size);
        QCOMPARE(w.Picture(), chart);
        QCOMPARE(w.chart()->grab().toImage().convertToFormat(QImage::Format_RGB32), chart);
        if (marks) // the circles are on the picture
            QVERIFY(chart != Expected([&](QPainter& p) { render::DrawPMChart(p, at, render::PMData(c), run, ref, {}); },
                                      size));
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
        const QSize size = w.chart()->size();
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
        // The same chart, drawn again at the size the layout gives it now.
        QCOMPARE(w.Picture(), size == w.chart()->size() ? picture : w.chart()->Render(w.chart()->size()));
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
        QCOMPARE(QString::fromStdString(w.MemoLines()[0]), QString("  Moment_Myy  Moment_Mxx"));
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
        const QSize size = w.chart()->size();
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
        // The same chart, drawn again at the size the layout gives it now.
        QCOMPARE(w.Picture(), size == w.chart()->size() ? picture : w.chart()->Render(w.chart()->size()));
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

    // After each edit the canvas shows the section unmeshed; "Run P-M
    // Analysis" meshes it again exactly as "Fiber Section Mesh" would and
    // says so, so the curve is the edited section's.
    void editedSectionIsMeshedAgainBeforeARun_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<double>("tension");
        QTest::newRow("delete 4 of 12 bars") << int(SectionEdit::DeleteBars) << -1570.79;
        QTest::newRow("4 bars of 32") << int(SectionEdit::Diameter) << 0.0;
        QTest::newRow("concrete grade C25") << int(SectionEdit::ConcreteGrade) << -2356.18;
        QTest::newRow("material Modify") << int(SectionEdit::MaterialModify) << 0.0;
        QTest::newRow("delete steel section") << int(SectionEdit::DeleteSteel) << -2356.18;
    }

    void editedSectionIsMeshedAgainBeforeARun()
    {
        QFETCH(int, edit);
        QFETCH(double, tension);
        test::ColumnFixture f;
        ui::AnalysisWindow& w = f.Analysis();
        f.window.ShowWindow(ui::WindowId::Analysis);
        Click(w.runPMButton());
        const double before = w.Curves().NMIN, squashBefore = w.Curves().NMAX;
        QVERIFY2(std::abs(before - -2356.18) < 0.01, qPrintable(QString::number(before)));

        ApplyEdit(f, SectionEdit(edit));
        QVERIFY(f.notifier.messages.empty());
        QCOMPARE(f.model.NFIB, 0); // no stale mesh under the new bars
        QCOMPARE(f.window.LowerStatus()->Text(3), QString("0"));
        QVERIFY(w.banner()->OutOfDate());

        SectionModel expected = f.model;
        RecordingNotifier rn;
        MeshSection(expected,
                    {"50", f.window.ConcreteGrade()->currentIndex(), f.window.RebarGrade()->currentIndex(),
                     f.window.SteelGrade()->currentIndex()},
                    rn);
        Click(w.runPMButton());
        QVERIFY(f.notifier.messages.empty());
        QCOMPARE(f.window.UpperStatus()->Message(), QString(ui::MESHED_AGAIN_MESSAGE));
        QCOMPARE(f.model.NFIB, expected.NFIB);
        QCOMPARE(f.window.LowerStatus()->Text(3), QString::number(expected.NFIB));
        for (int i = 1; i <= expected.NFIB; ++i)
            QVERIFY(f.model.FIBS[size_t(i)].AREA == expected.FIBS[size_t(i)].AREA &&
                    f.model.FIBS[size_t(i)].FY1 == expected.FIBS[size_t(i)].FY1);
        QCOMPARE(w.Curves().NMIN, AxialCapacity(expected).NMIN);
        QCOMPARE(w.Curves().NMAX, AxialCapacity(expected).NMAX);
        if (tension != 0)
            QVERIFY2(std::abs(w.Curves().NMIN - tension) < 0.01, qPrintable(QString::number(w.Curves().NMIN)));
        else
            QVERIFY(w.Curves().NMIN != before);
        if (SectionEdit(edit) != SectionEdit::DeleteSteel)
            QVERIFY(w.Curves().NMAX != squashBefore);
        QVERIFY(!w.banner()->OutOfDate());

        // Meshed now: the next run leaves the status bar's note alone.
        f.window.UpperStatus()->SetMessage(QString());
        Click(w.runMMButton());
        QCOMPARE(f.window.UpperStatus()->Message(), QString());

        // A further change (every edit above reports through ModelChanged)
        // drops that mesh again: the note no longer holds.
        f.window.UpperStatus()->SetMessage(ui::MESHED_AGAIN_MESSAGE);
        f.window.ModelChanged();
        QCOMPARE(f.window.UpperStatus()->Message(), QString());
    }

    // A section never meshed keeps its message: nothing is meshed behind the
    // engineer's back at a mesh size never chosen.
    void unmeshedSectionIsNotMeshedByARun()
    {
        test::ColumnFixture f;
        f.MainButton("Delete All Mesh");
        ui::AnalysisWindow& w = f.Analysis();
        f.window.ShowWindow(ui::WindowId::Analysis);
        Click(w.runPMButton());
        QCOMPARE(f.notifier.messages.size(), size_t(1));
        QCOMPARE(f.notifier.messages[0], std::string("The section has no fibers: mesh it before analysing it."));
        QCOMPARE(f.model.NFIB, 0);
        QCOMPARE(f.window.UpperStatus()->Message(), QString());
    }

    // Meshing again with a mesh size that is not a number stops the run with
    // the mesh's message; the results stay marked.
    void failedMeshingAgainStopsTheRun()
    {
        test::ColumnFixture f;
        ui::AnalysisWindow& w = f.Analysis();
        f.window.ShowWindow(ui::WindowId::Analysis);
        Click(w.runPMButton());
        const QString memo = w.memo()->toPlainText();
        ApplyEdit(f, SectionEdit::DeleteBars);
        Type(f.window.MeshSizeEdit(), "abc");
        Click(w.runPMButton());
        QCOMPARE(f.notifier.messages.size(), size_t(1));
        QCOMPARE(f.model.NFIB, 0);
        QCOMPARE(w.memo()->toPlainText(), memo);
        QVERIFY(w.banner()->OutOfDate());
    }

    // Results of every window are marked as soon as the section changes,
    // their saves and prints of marked results are refused, a new run clears
    // its own window's mark, and New clears every result.
    void everyResultWindowMarksItsResultsAfterAnEdit()
    {
        test::ColumnFixture f;
        f.model.PM_NSTEP = 6; // a small surface
        auto& loads = f.Show<ui::LoadCombinationWindow>(ui::WindowId::LoadCombinations);
        f.dialogs->openNames = {test::Example("column800x1000_loads.csv")};
        Click(loads.importButton());
        QSignalSpy checked(&loads, &ui::LoadCombinationWindow::CheckFinished);
        Click(loads.checkButton());
        QVERIFY(checked.wait(120000));
        ui::AnalysisWindow& analysis = f.Analysis();
        f.window.ShowWindow(ui::WindowId::Analysis);
        Click(analysis.runPMButton());
        auto& mphi = f.Show<ui::MPhiWindow>(ui::WindowId::MPhi);
        Click(mphi.runButton());
        auto& data = f.Show<ui::ExportDataWindow>(ui::WindowId::ExportData);
        data.tree()->setCurrentItem(data.entry(1));
        Click(data.showTableButton());
        auto& surface = f.Show<ui::PMMSurfaceWindow>(ui::WindowId::Surface);
        QSignalSpy ran(&surface, &ui::PMMSurfaceWindow::RunFinished);
        Click(surface.runButton());
        QVERIFY(ran.wait(600000));
        QVERIFY(f.notifier.messages.empty());

        const std::vector<std::pair<const char*, ui::OutOfDateBanner*>> banners = {
            {"analysis", analysis.banner()}, {"load combinations", loads.banner()}, {"M-Phi", mphi.banner()},
            {"data tables", data.banner()},  {"surface", surface.banner()}};
        for (const auto& [name, banner] : banners)
            QVERIFY2(!banner->OutOfDate() && !banner->isVisible(), name);

        ApplyEdit(f, SectionEdit::DeleteBars);
        for (const auto& [name, banner] : banners) {
            QVERIFY2(banner->OutOfDate() && banner->isVisible(), name);
            QCOMPARE(banner->text(), QString(ui::SECTION_CHANGED_TEXT));
        }
        for (QWidget* greyed : {static_cast<QWidget*>(analysis.memo()), static_cast<QWidget*>(mphi.memo()),
                                static_cast<QWidget*>(data.table()), static_cast<QWidget*>(loads.table())})
            QCOMPARE(greyed->palette().color(QPalette::Text), ui::GREYED_TEXT);
        QVERIFY(analysis.imageLabel()->graphicsEffect());

        // Marked results are not saved or printed as if they were current.
        for (QPushButton* save : {analysis.exportCsvButton(), data.exportCsvButton(), data.exportSelectedButton(),
                                  surface.saveTextButton(), surface.saveImageButton(), surface.saveMeshButton(),
                                  loads.exportButton(), loads.printButton()}) {
            f.dialogs->saveNames = {f.Temp("saved")};
            Click(save);
            QVERIFY2(!QFile::exists(f.Temp("saved")), qPrintable(save->text()));
            QCOMPARE(f.notifier.messages.size(), size_t(1));
            QVERIFY(f.notifier.messages[0].starts_with(ui::SECTION_CHANGED_TEXT));
            f.notifier.messages.clear();
        }
        f.dialogs->saveNames.clear();

        // A run on the changed section is current again; the other windows stay marked.
        Click(analysis.runPMButton());
        QVERIFY(!analysis.banner()->OutOfDate() && !analysis.banner()->isVisible());
        QVERIFY(analysis.memo()->palette().color(QPalette::Text) != ui::GREYED_TEXT);
        QVERIFY(!analysis.imageLabel()->graphicsEffect());
        QVERIFY(mphi.banner()->OutOfDate());
        // Their mark stays on the first reason, not the meshing that came after it.
        QCOMPARE(mphi.banner()->text(), QString(ui::SECTION_CHANGED_TEXT));

        f.dialogs->answer = FileDialogs::Answer::No;
        f.window.ToolButton1Click(); // New
        for (const auto& [name, banner] : banners)
            QVERIFY2(!banner->OutOfDate() && !banner->isVisible(), name);
        QCOMPARE(analysis.memo()->toPlainText(), QString());
        QCOMPARE(mphi.memo()->toPlainText(), QString());
        QCOMPARE(surface.memo()->toPlainText(), QString());
        QCOMPARE(data.table()->rowCount(), 0);
        QCOMPARE(loads.criticalEdit(2)->text(), QString());
        QCOMPARE(f.model.CRIT_FORCE, 0);
    }
};

QTEST_MAIN(AnalysisWindowTest)
#include "AnalysisWindowTest.moc"
