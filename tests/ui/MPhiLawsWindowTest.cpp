// "Section M-Phi Analysis" on the example column whose grades choose their
// laws: the memo shows the curve and under it the key points, as the core
// gives them; the rectangular stress block is refused with its message.
#include "analysis/MPhiAnalysis.h"
#include "model/LawChoice.h"
#include "render/Canvas.h"
#include "reports/MPhiCurveText.h"
#include "support/MeshedColumn.h"
#include "support/Paths.h"
#include "support/UserInput.h"
#include "ui/analysis/MPhiWindow.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using korsec::test::MeshedColumn;
using korsec::test::Type;
using korsec::ui::MPhiWindow;
using korsec::ui::WindowId;

namespace {

// Every steel grade bilinear with hardening to 0.05.
void BilinearBars(korsec::SectionModel& m)
{
    for (int g = 1; g <= m.NSTEELMAT; ++g) {
        korsec::TMAT& grade = m.STEEL_MATS[static_cast<size_t>(g)];
        grade.LAW = korsec::SuggestedSteelLaw("BILINEAR", grade);
    }
}

} // namespace

class MPhiLawsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { korsec::render::InstallFontSubstitutes(); }

    void keyPointsFollowTheCurve()
    {
        MeshedColumn f;
        BilinearBars(f.model);
        auto& w = f.Show<MPhiWindow>(WindowId::MPhi);
        Type(w.axialForceEdit(), "1000");
        Type(w.maxStrainEdit(), "0.01");

        korsec::SectionModel copy = f.model;
        korsec::RecordingNotifier rn;
        korsec::MPhiAnalysis a(rn);
        const korsec::MPhiRunResult run = korsec::RunMPhiAnalysis(copy, a, w.Form());
        QVERIFY(run.keyPoints);
        std::vector<std::string> lines = korsec::GEN_M_fai_CURVE_TEXT(a.MPHI_M, a.MPHI_PHI, run.n);
        for (const std::string& line : korsec::MPhiKeyPointsText(*run.keyPoints))
            lines.push_back(line);
        QStringList expected;
        for (const std::string& line : lines)
            expected << QString::fromStdString(line);

        QTest::mouseClick(w.runButton(), Qt::LeftButton);
        QCOMPARE(f.notifier.messages, std::vector<std::string>{});
        const QString memo = w.memo()->toPlainText();
        QCOMPARE(memo, expected.join('\n'));
        // Without a core the cover's 0.005 ends the curve before 0.01.
        QVERIFY(memo.contains("\nUltimate: M = "));
        QVERIFY(memo.contains("(cover concrete at vertex "));
        QVERIFY(memo.contains("\nFirst yield: M = "));
        QVERIFY(memo.contains("\nCurvature ductility phi_u/phi_y: "));
        QVERIFY(run.n < 20);
        w.grab().save(QString::fromStdString(korsec::test::OutputPath("m-phi-laws-window.png")));
    }

    void stressBlockIsRefused()
    {
        MeshedColumn f;
        for (int g = 1; g <= f.model.NCONCMAT; ++g) {
            korsec::TMAT& grade = f.model.CONC_MATS[static_cast<size_t>(g)];
            grade.LAW = korsec::SuggestedConcreteLaw("STRESS_BLOCK", grade);
        }
        auto& w = f.Show<MPhiWindow>(WindowId::MPhi);
        QTest::mouseClick(w.runButton(), Qt::LeftButton);
        QCOMPARE(f.notifier.messages.size(), size_t{1});
        const QString message = QString::fromStdString(f.notifier.messages[0]);
        QVERIFY2(message.startsWith("The concrete grade ") &&
                     message.contains(" follows the rectangular stress block, which holds at the capacity state "
                                      "only: a moment-curvature curve needs a stress-strain law."),
                 qPrintable(message));
        QCOMPARE(w.memo()->toPlainText(), QString());
    }
};

QTEST_MAIN(MPhiLawsWindowTest)
#include "MPhiLawsWindowTest.moc"
