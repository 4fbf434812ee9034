// "Import Column internal Force" on the example column meshed at 50: import,
// the member check on its worker thread against the core's check, export,
// the printed report, and the imports and checks that fail.
#include "ui/LoadCombinationWindow.h"
#include "analysis/InteractionCurves.h"
#include "analysis/LoadCombinations.h"
#include "render/Canvas.h"
#include "reports/LoadReportLines.h"
#include "support/AnalysisFixture.h"
#include "ui/HandlerGuard.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableWidget>

using namespace korsec;
using korsec::test::Click;
using korsec::test::Type;

namespace {

struct Fixture : test::ColumnFixture {
    Fixture() : w(*qobject_cast<ui::LoadCombinationWindow*>(Window(ui::WindowId::LoadCombinations))) {}
    void Import(const QString& path)
    {
        dialogs->openNames = {path};
        Click(w.importButton());
    }
    // Presses "Check Member" and waits for the check to end.
    void Check()
    {
        QSignalSpy done(&w, &ui::LoadCombinationWindow::CheckFinished);
        Click(w.checkButton());
        QVERIFY(done.wait(120000));
    }
    // The core's check of the same combinations on a copy of the section.
    SectionModel CoreCheck(RecordingNotifier& rn) const
    {
        SectionModel ref = model;
        SectionSolver solver(rn);
        CheckMember(ref, solver, MemberCheckForm{}, rn);
        return ref;
    }
    ui::LoadCombinationWindow& w;
};

// The table as the window shows it, the header first, as the core gives it.
ForceTable Shown(const ui::LoadCombinationWindow& w)
{
    ForceTable t;
    t.countText = w.countEdit()->text().toStdString();
    const QTableWidget* table = w.table();
    std::array<std::string, 6> header;
    for (int c = 0; c < 6; ++c)
        header[size_t(c)] = table->horizontalHeaderItem(c)->text().toStdString();
    t.rows.push_back(header);
    for (int r = 0; r < table->rowCount(); ++r) {
        std::array<std::string, 6> row;
        for (int c = 0; c < 6; ++c)
            row[size_t(c)] = table->item(r, c)->text().toStdString();
        t.rows.push_back(row);
    }
    return t;
}

void CompareTables(const ForceTable& shown, const ForceTable& core)
{
    QCOMPARE(shown.countText, core.countText);
    QCOMPARE(shown.rows.size(), core.rows.size());
    for (size_t r = 0; r < core.rows.size(); ++r)
        QCOMPARE(shown.rows[r], core.rows[r]);
}

// A load file of COUNT combinations around the example's loads, in N and N mm.
QString ManyLoads(const QTemporaryDir& dir, int count)
{
    std::vector<std::string> lines{"No,LoadComb,P,Mx,My"};
    for (int i = 1; i <= count; ++i)
        lines.push_back(std::to_string(i) + ",C" + std::to_string(i) + "," + std::to_string(-2000000 - 900 * i) + "," +
                        std::to_string(100000000 + 70000 * (i % 97)) + "," +
                        std::to_string(800000000 - 40000 * (i % 89)));
    const QString path = dir.filePath("many.csv");
    WriteTextLines(path.toStdString(), lines);
    return path;
}

} // namespace

class LoadCombinationWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { render::InstallFontSubstitutes(); }

    void importAndCheckGiveTheCoreResults()
    {
        Fixture f;
        f.window.ShowWindow(ui::WindowId::LoadCombinations);
        f.Import(test::Example("column800x1000_loads.csv"));
        QCOMPARE(f.dialogs->filters.back(), QString("CSV File|*.csv"));
        QCOMPARE(f.w.countEdit()->text(), QString("5"));
        CompareTables(Shown(f.w), UPDATE_FORCE_TABLE(f.model));
        QCOMPARE(f.w.table()->horizontalHeaderItem(3)->text(), QString("Myy"));
        QVERIFY(f.window.IsModified());

        RecordingNotifier rn;
        const SectionModel ref = f.CoreCheck(rn);
        f.Check();
        QCOMPARE(f.notifier.messages, rn.messages);
        QCOMPARE(f.model.CRIT_FORCE, ref.CRIT_FORCE);
        QVERIFY(f.model.CRIT_FORCE > 0);
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(f.model.FORCES[size_t(i)].LOAD_FRACTION, ref.FORCES[size_t(i)].LOAD_FRACTION);
        CompareTables(Shown(f.w), UPDATE_FORCE_TABLE(ref));
        const auto texts = CriticalCombination(ref);
        const std::string expected[6] = {texts->index, texts->combName, texts->loadFraction,
                                         texts->P,     texts->MX,       texts->MY};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(f.w.criticalEdit(i)->text(), QString::fromStdString(expected[i]));
        QCOMPARE(f.w.progressBar()->value(), 0);
        QVERIFY(f.w.checkButton()->isEnabled());
        // The fibers carry the strains of the last solve, as after the core's check.
        for (int k = 1; k <= f.model.NFIB; ++k)
            QCOMPARE(f.model.FIBS[size_t(k)].EPS, ref.FIBS[size_t(k)].EPS);

        // Export: the combinations in kN and kNm with their load fractions.
        f.dialogs->saveNames = {f.Temp("out.csv")};
        Click(f.w.exportButton());
        QCOMPARE(test::FileText(f.Temp("out.csv")), test::CrLf(SAVE_FORCE_CSV_FILE(ref)));

        // The printed report: five combinations on one A4 landscape page.
        f.dialogs->saveNames = {f.Temp("loads.pdf")};
        Click(f.w.printButton());
        QCOMPARE(test::PdfPages(f.Temp("loads.pdf")), 1);
        QVERIFY(test::IsA4Landscape(test::PdfPageSize(f.Temp("loads.pdf"))));
        QCOMPARE(f.notifier.messages, rn.messages);
    }

    // Ten thousand combinations: the window is painted while the check runs,
    // its progress bar reaches 100 %, and the outcome is the core's.
    void longCheckKeepsTheWindowAlive()
    {
        Fixture f;
        f.window.ShowWindow(ui::WindowId::LoadCombinations);
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        f.Import(ManyLoads(f.dir, 10000));
        QCOMPARE(f.w.countEdit()->text(), QString("10000"));
        RecordingNotifier rn;
        const SectionModel ref = f.CoreCheck(rn);

        int highest = 0;
        connect(f.w.progressBar(), &QProgressBar::valueChanged, this, [&](int v) { highest = std::max(highest, v); });
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                paints += e->type() == QEvent::Paint;
                return false;
            }
        } counter;
        f.w.progressBar()->installEventFilter(&counter);

        QSignalSpy done(&f.w, &ui::LoadCombinationWindow::CheckFinished);
        Click(f.w.checkButton());
        QVERIFY(f.w.Checking());
        QVERIFY(!f.w.checkButton()->isEnabled());
        QVERIFY(!f.w.importButton()->isEnabled());
        f.w.Button4Click(); // a second press while it runs does nothing
        int paintsWhileChecking = 0;
        while (f.w.Checking()) {
            f.w.progressBar()->update();
            QTest::qWait(20);
            if (f.w.Checking())
                paintsWhileChecking = counter.paints;
        }
        QCOMPARE(done.count(), 1);
        QVERIFY2(paintsWhileChecking > 0, "the window was not painted during the check");
        QCOMPARE(highest, 100);
        QCOMPARE(f.w.progressBar()->value(), 0);
        QCOMPARE(f.model.CRIT_FORCE, ref.CRIT_FORCE);
        for (int i = 1; i <= 10000; ++i)
            if (f.model.FORCES[size_t(i)].LOAD_FRACTION != ref.FORCES[size_t(i)].LOAD_FRACTION)
                QFAIL(qPrintable(QString("combination %1 differs").arg(i)));
        QCOMPARE(f.notifier.messages, rn.messages);
        QCOMPARE(f.w.table()->rowCount(), 10000);
    }

    // The section changed under a running check: its results are not kept.
    void checkOfAChangedSectionIsDiscarded()
    {
        Fixture f;
        f.Import(test::Example("column800x1000_loads.csv"));
        QSignalSpy done(&f.w, &ui::LoadCombinationWindow::CheckFinished);
        Click(f.w.checkButton());
        f.MainButton("Delete All Mesh");
        QVERIFY(done.wait(60000));
        QCOMPARE(f.notifier.messages.back(), std::string(ui::CHECK_DISCARDED_MESSAGE));
        QCOMPARE(f.model.CRIT_FORCE, 0);
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(f.model.FORCES[size_t(i)].LOAD_FRACTION, 0.0);
    }

    void brokenLoadFileKeepsTheTable()
    {
        Fixture f;
        f.Import(test::Example("column800x1000_loads.csv"));
        const ForceTable before = Shown(f.w);
        const QString bad = f.Temp("bad.csv");
        WriteTextLines(bad.toStdString(), {"No,LoadComb,P,Mx,My", "1,A,-1000,0,0", "2,B,-20x0,0,0"});
        f.Import(bad);
        QCOMPARE(f.notifier.messages.size(), size_t(1));
        QVERIFY2(QString::fromStdString(f.notifier.messages[0]).contains("'-20x0' is not a valid floating point value"),
                 f.notifier.messages[0].c_str());
        CompareTables(Shown(f.w), before);
    }

    void checkWithoutCombinationsSaysSo()
    {
        Fixture f;
        QSignalSpy done(&f.w, &ui::LoadCombinationWindow::CheckFinished);
        Click(f.w.checkButton());
        if (f.w.Checking())
            QVERIFY(done.wait(10000));
        QCOMPARE(f.notifier.messages,
                 std::vector<std::string>{"There is no load combination to check: import a CSV file first."});
        QCOMPARE(f.model.CRIT_FORCE, 0);
        // A minimum that is not a number stops the check with its message.
        f.Import(test::Example("column800x1000_loads.csv"));
        Type(f.w.minimumEdit(1), "1e");
        Click(f.w.checkButton());
        if (f.w.Checking())
            QVERIFY(done.wait(10000));
        QCOMPARE(QString::fromStdString(f.notifier.messages.back()),
                 ui::FieldCaption(f.w.minimumEdit(1)) + ": '1e' is not a valid floating point value");
        QVERIFY(!ui::FieldCaption(f.w.minimumEdit(1)).isEmpty());
        QCOMPARE(f.w.focusWidget(), f.w.minimumEdit(1));
        QCOMPARE(f.model.FORCES[1].LOAD_FRACTION, 0.0);
    }
};

QTEST_MAIN(LoadCombinationWindowTest)
#include "LoadCombinationWindowTest.moc"
