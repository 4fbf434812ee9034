// "Section M-Phi Analysis" driven through its controls on the example column
// meshed at 50: the memo and the chart are the core's text and picture.
#include "ui/analysis/MPhiWindow.h"
#include "analysis/MPhiAnalysis.h"
#include "render/Canvas.h"
#include "render/SurfaceAndMPhi.h"
#include "reports/MPhiCurveText.h"
#include "support/AnalysisFixture.h"
#include "support/MeshedColumn.h"
#include "support/UserInput.h"
#include "ui/widgets/PictureBox.h"

#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using korsec::test::MeshedColumn;
using korsec::ui::MPhiWindow;
using korsec::ui::WindowId;

using korsec::test::Type;

namespace {

QString Joined(const std::vector<std::string>& lines)
{
    QStringList text;
    for (const std::string& l : lines)
        text << QString::fromStdString(l);
    return text.join('\n');
}

// The curve and chart the core gives for FORM on a copy of the section.
struct CoreRun {
    CoreRun(const korsec::SectionModel& section, const korsec::MPhiForm& form) : model(section), analysis(notifier)
    {
        const korsec::MPhiRunResult run = korsec::RunMPhiAnalysis(model, analysis, form);
        text = Joined(korsec::GEN_M_fai_CURVE_TEXT(analysis.MPHI_M, analysis.MPHI_PHI, run.n));
        chart = QImage(MPhiWindow::CHART_WIDTH, MPhiWindow::CHART_HEIGHT, QImage::Format_RGB32);
        chart.fill(Qt::white);
        QPainter p(&chart);
        korsec::render::GEN_M_fai_CURVE_IMAGE(p, chart.width(), chart.height(), analysis.MPHI_M, analysis.MPHI_PHI,
                                              run.n, run.axis.angle);
    }
    korsec::SectionModel model;
    korsec::RecordingNotifier notifier;
    korsec::MPhiAnalysis analysis;
    QString text;
    QImage chart;
};

} // namespace

class MPhiWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { korsec::render::InstallFontSubstitutes(); }

    void controlsAsTheyStartOut()
    {
        MeshedColumn f;
        auto& w = f.Show<MPhiWindow>(WindowId::MPhi);
        QCOMPARE(w.windowTitle(), QString("Section M-Phi Analysis"));
        QCOMPARE(w.axisButton(1)->text(), QString("Myy about Y Axis"));
        QVERIFY(w.axisButton(0)->isChecked() && w.momentButton(0)->isChecked());
        QCOMPARE(w.axialForceEdit()->text(), QString("1000"));
        QCOMPARE(w.maxStrainEdit()->text(), QString("0.0035"));
        QCOMPARE(w.stepsEdit()->text(), QString("20"));
        QVERIFY(w.memo()->isReadOnly());
        QCOMPARE(w.chart()->size(), QSize(534, 439));
    }

    // About x and about y at 1000 kN: the memo is the core's curve text and
    // the chart the render routine's picture of the same curve.
    void runShowsTheCoresCurve_data()
    {
        QTest::addColumn<int>("axis");
        QTest::addColumn<int>("moment");
        QTest::newRow("Mxx about X Axis") << 0 << 0;
        QTest::newRow("Myy about Y Axis") << 1 << 0;
        QTest::newRow("Myy about Y Axis, Negative") << 1 << 1;
    }

    void runShowsTheCoresCurve()
    {
        QFETCH(int, axis);
        QFETCH(int, moment);
        MeshedColumn f;
        auto& w = f.Show<MPhiWindow>(WindowId::MPhi);
        QTest::mouseClick(w.axisButton(axis), Qt::LeftButton);
        QTest::mouseClick(w.momentButton(moment), Qt::LeftButton);
        Type(w.axialForceEdit(), "1000");
        QCOMPARE(w.Form().axisItem, axis);
        QCOMPARE(w.Form().momentItem, moment);
        const CoreRun core(f.model, w.Form());

        QTest::mouseClick(w.runButton(), Qt::LeftButton);
        QCOMPARE(f.notifier.messages, std::vector<std::string>{});
        QCOMPARE(w.memo()->toPlainText(), core.text);
        QCOMPARE(w.memo()->toPlainText().split('\n').size(), 22); // heading and steps 0 .. 20
        QVERIFY(w.Analysis().MPHI_M[20] > 100);                   // kNm: a real curve
        QCOMPARE(w.chart()->Picture(), core.chart);
        w.chart()->Picture().save(
            QString::fromStdString(korsec::test::OutputPath("m-phi-window-" + std::to_string(axis) + ".png")));
    }

    // Enter in a field runs the analysis, as "Run M-Phi Analysis" does.
    void enterRunsTheAnalysis()
    {
        MeshedColumn f;
        auto& w = f.Show<MPhiWindow>(WindowId::MPhi);
        Type(w.axialForceEdit(), "1000");
        const CoreRun core(f.model, w.Form());
        QTest::keyClick(w.axialForceEdit(), Qt::Key_Return);
        QCOMPARE(f.notifier.messages, std::vector<std::string>{});
        QCOMPARE(w.memo()->toPlainText(), core.text);
    }

    // "Export CSV" writes the curve shown, moment and curvature with their
    // units, as the analysis window's does: the same file filter, one step.
    // Before a run the file is empty; cancelled, nothing is written.
    void exportCsvSavesTheCurve()
    {
        korsec::test::ColumnFixture f;
        auto& w = f.Show<MPhiWindow>(WindowId::MPhi);
        f.dialogs->saveNames = {f.Temp("empty.csv")};
        QTest::mouseClick(w.exportButton(), Qt::LeftButton);
        QCOMPARE(korsec::test::FileText(f.Temp("empty.csv")), std::string());
        QCOMPARE(f.dialogs->filters.back(), QString("csv_File|*.csv"));

        QTest::mouseClick(w.runButton(), Qt::LeftButton);
        f.dialogs->saveNames = {f.Temp("curve")};
        QTest::mouseClick(w.exportButton(), Qt::LeftButton);
        QCOMPARE(f.notifier.messages, std::vector<std::string>{});
        const std::vector<std::string> csv = korsec::MPhiCurveCsv(w.Analysis().MPHI_M, w.Analysis().MPHI_PHI, 20);
        QCOMPARE(korsec::test::FileText(f.Temp("curve.csv")), korsec::test::CrLf(csv));
        QCOMPARE(csv.size(), size_t{22});
        QCOMPARE(csv[0], std::string("Moment[kNm],Curvature[1/m]"));
        QVERIFY(QString::fromStdString(csv[21]).startsWith(QString::number(w.Analysis().MPHI_M[20], 'f', 3) + ","));

        f.dialogs->filters.clear();
        QTest::mouseClick(w.exportButton(), Qt::LeftButton);
        QCOMPARE(f.dialogs->filters.size(), 1);
        QVERIFY(f.notifier.messages.empty());
    }

    // The two axes of the 800 x 1000 column give different curves.
    void axesDiffer()
    {
        MeshedColumn f;
        auto& w = f.Show<MPhiWindow>(WindowId::MPhi);
        QTest::mouseClick(w.runButton(), Qt::LeftButton);
        const QString aboutX = w.memo()->toPlainText();
        QTest::mouseClick(w.axisButton(1), Qt::LeftButton);
        QTest::mouseClick(w.runButton(), Qt::LeftButton);
        QVERIFY(w.memo()->toPlainText() != aboutX);
    }

    // A run that stops says why; the previous curve text and chart stay.
    void errorsKeepThePreviousCurve_data()
    {
        QTest::addColumn<QString>("force");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("unmesh");
        QTest::addColumn<QString>("message");
        QTest::newRow("force not a number")
            << "1O00"
            << "20" << false << "Axial Force (kN): '1O00' is not a valid floating point value";
        QTest::newRow("steps not a number") << "1000"
                                            << "2x" << false << "Num of Steps: '2x' is not a valid integer value";
        QTest::newRow("force beyond the squash load") << "1e6"
                                                      << "20" << false << "lies outside what the section";
        QTest::newRow("section not meshed") << "1000"
                                            << "20" << true << "has no depth in the bending direction";
    }

    void errorsKeepThePreviousCurve()
    {
        QFETCH(QString, force);
        QFETCH(QString, steps);
        QFETCH(bool, unmesh);
        QFETCH(QString, message);
        MeshedColumn f;
        auto& w = f.Show<MPhiWindow>(WindowId::MPhi);
        QTest::mouseClick(w.runButton(), Qt::LeftButton);
        const QString text = w.memo()->toPlainText();
        const QImage chart = w.chart()->Picture();
        if (unmesh)
            f.window.SpeedButton6Click(); // Delete All Mesh
        Type(w.axialForceEdit(), force);
        Type(w.stepsEdit(), steps);
        f.notifier.messages.clear();
        QTest::mouseClick(w.runButton(), Qt::LeftButton);
        QCOMPARE(f.notifier.messages.size(), size_t{1});
        QVERIFY2(QString::fromStdString(f.notifier.messages[0]).contains(message), f.notifier.messages[0].c_str());
        QCOMPARE(w.memo()->toPlainText(), text);
        QCOMPARE(w.chart()->Picture(), chart);
    }
};

QTEST_MAIN(MPhiWindowTest)
#include "MPhiWindowTest.moc"
