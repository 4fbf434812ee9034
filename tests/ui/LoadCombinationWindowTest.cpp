// "Import Column internal Force" on the example column meshed at 50: import,
// the member check on its worker thread against the core's check, export,
// the printed report, the imports and checks that fail, the verdicts and
// the table edited as a grid (typed cells, rows added, deleted and pasted).
#include "ui/analysis/LoadCombinationWindow.h"
#include "analysis/InteractionCurves.h"
#include "analysis/LoadCombinations.h"
#include "analysis/MomentConvention.h"
#include "render/Canvas.h"
#include "reports/LoadReportLines.h"
#include "support/AnalysisFixture.h"
#include "ui/widgets/HandlerGuard.h"
#include "util/Format.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>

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
    // Saves the section, so that a later change shows.
    void Save()
    {
        dialogs->saveNames = {Temp("saved.sec")};
        window.SaveAs1Click();
        QVERIFY(!window.IsModified());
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
    std::array<std::string, FC_COUNT> header;
    for (int c = 0; c < FC_COUNT; ++c)
        header[size_t(c)] = table->horizontalHeaderItem(c)->text().toStdString();
    t.rows.push_back(header);
    for (int r = 0; r < table->rowCount(); ++r) {
        std::array<std::string, FC_COUNT> row;
        for (int c = 0; c < FC_COUNT; ++c)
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

// Double-clicks a cell; its editor, or null where it did not open.
QLineEdit* OpenCell(QTableWidget* table, int row, int column)
{
    QTableWidgetItem* item = table->item(row, column);
    table->scrollToItem(item);
    const QPoint at = table->visualItemRect(item).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : table->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    return editor;
}

// Double-clicks a cell, types TEXT over its contents and presses Enter.
void TypeInCell(QTableWidget* table, int row, int column, const QString& text)
{
    QLineEdit* editor = OpenCell(table, row, column);
    QVERIFY2(editor, "the cell did not open for typing");
    Type(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits the text in a queued call
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // and lets the editor go
}

QString Cell(const QTableWidget* table, int row, int column)
{
    return table->item(row, column)->text();
}

QColor Background(const QTableWidget* table, int row, int column)
{
    return table->item(row, column)->background().color();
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
        CompareTables(Shown(f.w), UPDATE_FORCE_TABLE(ref, CheckMinimums{}));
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

        // The report is that of the minimums the check used.
        Type(f.w.minimumEdit(0), "5000");
        // The printed report: five combinations on one A4 landscape page.
        f.dialogs->saveNames = {f.Temp("loads.pdf")};
        Click(f.w.printButton());
        QCOMPARE(test::PdfPages(f.Temp("loads.pdf")), 1);
        QVERIFY(test::IsA4Landscape(test::PdfPageSize(f.Temp("loads.pdf"))));
        // The platform's Print key prints the same report.
        QApplication::setActiveWindow(&f.w);
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        f.dialogs->saveNames = {f.Temp("keys.pdf")};
        QTest::keySequence(&f.w, QKeySequence::Print);
        QCOMPARE(test::PdfPages(f.Temp("keys.pdf")), 1);
        QCOMPARE(f.notifier.messages, rn.messages);
    }

    // The import asks which moment each column holds; "Swap" swaps them, and the
    // check solves the loads as the file's frame program meant them. Each
    // critical group shows every moment beside its own caption: MY, the
    // moment about X, beside "Moment Mxx[kNm]".
    void importOffersToSwapTheMomentColumns()
    {
        Fixture f;
        f.window.ShowWindow(ui::WindowId::LoadCombinations);
        f.Import(test::Example("column800x1000_loads.csv"));
        QCOMPARE(f.dialogs->swapQuestions, 1);
        QCOMPARE(f.model.FORCES[1].MX, 150.0); // column 4 (Mx) is Myy
        const SectionModel asWritten = f.model;

        f.dialogs->swapMoments = true;
        f.Import(test::Example("column800x1000_loads.csv"));
        QCOMPARE(f.dialogs->swapQuestions, 2);
        SectionModel swapped = asWritten;
        SwapLoadMoments(swapped);
        CompareTables(Shown(f.w), UPDATE_FORCE_TABLE(swapped));
        QCOMPARE(f.w.table()->item(0, 3)->text(), QString("900.000")); // under "Myy"

        RecordingNotifier rn;
        const SectionModel ref = f.CoreCheck(rn);
        f.Check();
        QVERIFY(f.model.CRIT_FORCE > 0);
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(f.model.FORCES[size_t(i)].LOAD_FRACTION, ref.FORCES[size_t(i)].LOAD_FRACTION);
        const TFORCE& crit = f.model.FORCES[size_t(f.model.CRIT_FORCE)];
        QVERIFY(crit.MX != crit.MY);
        f.window.ShowWindow(ui::WindowId::Analysis);
        for (QWidget* group : {static_cast<QWidget*>(&f.w), static_cast<QWidget*>(&f.Analysis())}) {
            QCOMPARE(test::TextBeside(group, "Moment Mxx[kNm]"), QString::fromStdString(FormatF(crit.MY, 3)));
            QCOMPARE(test::TextBeside(group, "Moment Myy[kNm]"), QString::fromStdString(FormatF(crit.MX, 3)));
        }
    }

    // A load file whose header names its units and column order is read so,
    // and the window says what it read; "Swap" is said too. A unit the
    // import does not know is refused: the table and what it says stay.
    void importSaysTheUnitsAndColumnsItRead()
    {
        Fixture f;
        f.window.ShowWindow(ui::WindowId::LoadCombinations);
        const QString kn = f.Temp("in-kn.csv");
        WriteTextLines(kn.toStdString(), {"No,LoadComb,P(kN),My(kNm),Mx(kNm)", "1,ULS1,-6000,900,150"});
        f.Import(kn);
        QCOMPARE(Cell(f.w.table(), 0, FC_P), QString("-6000.000"));
        QCOMPARE(Cell(f.w.table(), 0, FC_MX), QString("150.000"));
        QCOMPARE(Cell(f.w.table(), 0, FC_MY), QString("900.000"));
        QCOMPARE(f.w.readLabel()->text(), QString("Loads read in kN and kNm, columns P, My, Mx."));
        QCOMPARE(f.w.readLabel()->toolTip(), kn);

        f.dialogs->swapMoments = true;
        f.Import(test::Example("column800x1000_loads.csv"));
        QCOMPARE(f.w.readLabel()->text(), QString("Loads read in N and N·mm (the header names no units), columns P, "
                                                  "Mx, My. Mx and My were then swapped."));

        const ForceTable before = Shown(f.w);
        const QString tonnes = f.Temp("in-tonnes.csv");
        WriteTextLines(tonnes.toStdString(), {"No,LoadComb,P(t),Mx(tm),My(tm)", "1,ULS1,-600,15,90"});
        f.Import(tonnes);
        QCOMPARE(f.notifier.messages.size(), size_t(1));
        const QString refused = QString::fromStdString(f.notifier.messages[0]);
        QVERIFY2(refused.contains("gives P the unit 't', which this program does not read"), qPrintable(refused));
        CompareTables(Shown(f.w), before);
        QVERIFY(f.w.readLabel()->text().endsWith("Mx and My were then swapped."));
    }

    // The desktop's question box: the convention in words, "Keep" under Enter,
    // "Swap" by a click.
    void swapQuestionKeepsUnderEnterAndSwapsOnClick()
    {
        ui::QtFileDialogs dialogs;
        for (const bool click : {false, true}) {
            QString shown, byDefault;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                shown = box->text();
                byDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
                for (QAbstractButton* b : box->buttons())
                    if (click && b->text() == "Swap")
                        return Click(b);
                QTest::keyClick(box, Qt::Key_Return);
            });
            QCOMPARE(dialogs.AskSwapLoadMoments(nullptr), click);
            QCOMPARE(shown, QString(LOAD_COLUMNS_QUESTION));
            QCOMPARE(byDefault, QString("Keep"));
        }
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

    // The example's loads as given all pass; minimums of 1000 kN and kNm
    // raise every one of them, and the raised loads fail. The verdict column
    // is green or red, the raised cells are marked, the summary counts.
    void verdictsInTheTable()
    {
        Fixture f;
        f.window.ShowWindow(ui::WindowId::LoadCombinations);
        f.Import(test::Example("column800x1000_loads.csv"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.w.minimumEdit(i)->text(), QString("0"));
        QCOMPARE(f.w.table()->horizontalHeaderItem(FC_VERDICT)->text(), QString("Verdict"));
        QCOMPARE(Cell(f.w.table(), 0, FC_VERDICT), QString());
        f.Check();
        for (int r = 0; r < 5; ++r) {
            QCOMPARE(Cell(f.w.table(), r, FC_VERDICT), QString("OK"));
            QVERIFY(Background(f.w.table(), r, FC_VERDICT).green() > Background(f.w.table(), r, FC_VERDICT).red());
            QCOMPARE(Cell(f.w.table(), r, FC_MX), QString::fromStdString(FormatF(f.model.FORCES[size_t(r + 1)].MX, 3)));
        }
        QCOMPARE(f.w.summaryLabel()->text().toStdString(), CheckSummary(f.model));
        QVERIFY(f.w.summaryLabel()->text().startsWith("5 combinations: 5 OK, 0 NG; critical "));

        for (int i = 0; i < 3; ++i)
            Type(f.w.minimumEdit(i), "1000");
        f.Check();
        for (int r = 0; r < 5; ++r) {
            QCOMPARE(Cell(f.w.table(), r, FC_VERDICT), QString("NG"));
            QVERIFY(Background(f.w.table(), r, FC_VERDICT).red() > Background(f.w.table(), r, FC_VERDICT).green());
        }
        // ULS1 went in with Mxx 150 kNm raised to 1000: shown as solved and marked.
        QCOMPARE(Cell(f.w.table(), 0, FC_MX), QString("1000.000*"));
        QVERIFY(Background(f.w.table(), 0, FC_MX) != Background(f.w.table(), 0, FC_P));
        QCOMPARE(Cell(f.w.table(), 0, FC_P), QString("-6000.000"));
        QVERIFY(f.w.summaryLabel()->text().startsWith("5 combinations: 0 OK, 5 NG; critical WIND1"));
    }

    // A load the solver cannot reach (a minimum axial force of 1e308 kN) has
    // no load fraction: its verdict says "failed" in red, the summary and the
    // critical group say so (a failed combination is worse than any solved
    // one), the reason of each is said, and the export carries the verdict.
    void failedSolvesAreShownAsFailures()
    {
        Fixture f;
        f.window.ShowWindow(ui::WindowId::LoadCombinations);
        f.Import(test::Example("column800x1000_loads.csv"));
        Type(f.w.minimumEdit(0), "1e308");
        f.notifier.messages.clear();
        f.Check();
        for (int r = 0; r < 5; ++r) {
            QCOMPARE(Cell(f.w.table(), r, FC_FRACTION), QString());
            QCOMPARE(Cell(f.w.table(), r, FC_VERDICT), QString("failed"));
            QVERIFY(Background(f.w.table(), r, FC_VERDICT).red() > Background(f.w.table(), r, FC_VERDICT).green());
        }
        QCOMPARE(f.w.summaryLabel()->text(), QString("5 combinations: 0 OK, 0 NG, 5 failed; critical WIND1, failed"));
        QCOMPARE(f.w.criticalEdit(1)->text(), QString("WIND1"));
        QCOMPARE(f.w.criticalEdit(2)->text(), QString("failed"));
        // One message for the whole check, a line for each failure.
        QCOMPARE(f.notifier.messages.size(), size_t(1));
        const QStringList lines = QString::fromStdString(f.notifier.messages[0]).split('\n');
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0], QString("5 load combinations failed:"));
        QVERIFY2(lines[1].startsWith("Combination 1 (ULS1) was not solved: "), qPrintable(lines[1]));
        QVERIFY2(lines[5].startsWith("Combination 5 (WIND1) was not solved: "), qPrintable(lines[5]));
        f.dialogs->saveNames = {f.Temp("failed.csv")};
        Click(f.w.exportButton());
        QVERIFY(test::FileText(f.Temp("failed.csv")).find("\r\n5,WIND1,800.000,200.000,350.000,,failed,\r\n") !=
                std::string::npos);
    }

    // Many failures still make one message, its list cut short with a count
    // of the lines left out.
    void manyFailuresMakeOneShortMessage()
    {
        Fixture f;
        f.window.ShowWindow(ui::WindowId::LoadCombinations);
        f.Import(ManyLoads(f.dir, 30));
        Type(f.w.minimumEdit(0), "1e308");
        f.notifier.messages.clear();
        f.Check();
        QCOMPARE(f.notifier.messages.size(), size_t(1));
        const QStringList lines = QString::fromStdString(f.notifier.messages[0]).split('\n');
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines[0], QString("30 load combinations failed:"));
        QVERIFY2(lines[1].startsWith("Combination 1 (C1) was not solved: "), qPrintable(lines[1]));
        QVERIFY2(lines[11].startsWith("Combination 11 (C11) was not solved: "), qPrintable(lines[11]));
        QCOMPARE(lines[12], QString::fromUtf8("\u2026 and 19 more."));
    }

    // A typed load is used at once; its old result is cleared. A text that is
    // no number is marked and stops the check until it is corrected.
    // Escape in an open cell drops the typing and keeps the window; a second
    // Escape closes the window.
    void escapeLeavesTheCellThenClosesTheWindow()
    {
        Fixture f;
        f.window.ShowWindow(ui::WindowId::LoadCombinations);
        f.Import(test::Example("column800x1000_loads.csv"));
        QTableWidget* t = f.w.table();
        const QString before = Cell(t, 0, FC_P);
        QLineEdit* editor = OpenCell(t, 0, FC_P);
        QVERIFY(editor);
        Type(editor, "123");
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(f.w.isVisible());
        QCOMPARE(Cell(t, 0, FC_P), before);
        QTest::keyClick(t, Qt::Key_Escape);
        QVERIFY(!f.w.isVisible());
    }

    void typedCellsAreValidated()
    {
        Fixture f;
        f.window.ShowWindow(ui::WindowId::LoadCombinations);
        f.Import(test::Example("column800x1000_loads.csv"));
        f.Check();
        f.Save();
        QTableWidget* t = f.w.table();

        TypeInCell(t, 1, FC_P, "-7000");
        QCOMPARE(f.model.FORCES[2].P, -7000.0);
        QCOMPARE(Cell(t, 1, FC_P), QString("-7000.000"));
        QCOMPARE(Cell(t, 1, FC_FRACTION), QString());
        QCOMPARE(Cell(t, 1, FC_VERDICT), QString());
        QCOMPARE(Cell(t, 0, FC_VERDICT), QString("OK")); // the others keep theirs
        QCOMPARE(f.w.criticalEdit(0)->text(), QString());
        QVERIFY(f.w.summaryLabel()->text().contains("1 not checked"));
        QVERIFY(f.window.IsModified());

        TypeInCell(t, 2, FC_MY, "abc");
        QCOMPARE(f.model.FORCES[3].MY, 200.0);
        QCOMPARE(Cell(t, 2, FC_MY), QString("abc"));
        QVERIFY(!t->item(2, FC_MY)->data(ui::LoadCombinationWindow::FaultRole).toString().isEmpty());
        QCOMPARE(f.w.noteLabel()->text(), QString("Combination 3, Mxx: 'abc' is not a valid floating point value"));
        QVERIFY(Background(t, 2, FC_MY).red() > Background(t, 2, FC_MY).green());
        // Another cell of the row edited meanwhile leaves the refused text as it is.
        TypeInCell(t, 2, FC_NAME, "ULS3b");
        QCOMPARE(Cell(t, 2, FC_MY), QString("abc"));
        QVERIFY(f.w.noteLabel()->text().contains("'abc'")); // still said while the cell is refused
        Click(f.w.checkButton());
        QVERIFY(!f.w.Checking());
        QVERIFY2(QString::fromStdString(f.notifier.messages.back()).contains("Correct the marked cells"),
                 f.notifier.messages.back().c_str());
        TypeInCell(t, 2, FC_MY, "250");
        QCOMPARE(f.model.FORCES[3].MY, 250.0);
        QCOMPARE(f.w.noteLabel()->text(), QString());
        QVERIFY(t->item(2, FC_MY)->data(ui::LoadCombinationWindow::FaultRole).toString().isEmpty());
        QCOMPARE(f.model.FORCES[3].COMB_NAME, std::string("ULS3b"));
        f.Check();
        QCOMPARE(Cell(t, 1, FC_VERDICT), QString::fromStdString(Verdict(f.model.FORCES[2])));
        QVERIFY(!Cell(t, 1, FC_FRACTION).isEmpty());
    }

    // Rows are added at the end and deleted by their selected cells; rows
    // copied from a spreadsheet are pasted with the paste shortcut.
    void rowsAreAddedDeletedAndPasted()
    {
        Fixture f;
        f.window.ShowWindow(ui::WindowId::LoadCombinations);
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        f.Import(test::Example("column800x1000_loads.csv"));
        f.Save();
        QTableWidget* t = f.w.table();

        Click(f.w.addRowButton());
        QCOMPARE(f.model.NFORCE, 6);
        QCOMPARE(t->rowCount(), 6);
        QCOMPARE(f.w.countEdit()->text(), QString("6"));
        QCOMPARE(Cell(t, 5, FC_NAME), QString("COMB_6"));
        QVERIFY(f.window.IsModified());
        TypeInCell(t, 5, FC_P, "-100");
        QCOMPARE(f.model.FORCES[6].P, -100.0);

        // Delete ULS2 and ULS4: the rows below move up and are numbered again.
        t->clearSelection();
        t->item(1, FC_P)->setSelected(true);
        t->item(3, FC_NAME)->setSelected(true);
        Click(f.w.deleteRowsButton());
        QCOMPARE(f.model.NFORCE, 4);
        QCOMPARE(t->rowCount(), 4);
        QCOMPARE(f.w.countEdit()->text(), QString("4"));
        QCOMPARE(Cell(t, 1, FC_NAME), QString("ULS3"));
        QCOMPARE(Cell(t, 3, FC_NO), QString("4"));
        QCOMPARE(f.model.FORCES[3].COMB_NAME, std::string("WIND1"));

        // Two rows as a spreadsheet copies them, pasted from the last row's name on:
        // COMB_6 is replaced and one row added; the cell that is no number is marked.
        QApplication::clipboard()->setText("W2\t800\t100\t50\r\nW3\t-100\tx\t0\r\n");
        f.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        t->setFocus();
        t->setCurrentCell(3, FC_NAME);
        QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.model.NFORCE, 5);
        QCOMPARE(t->rowCount(), 5);
        QCOMPARE(f.model.FORCES[4].COMB_NAME, std::string("W2"));
        QCOMPARE(f.model.FORCES[4].MY, 50.0);
        QCOMPARE(Cell(t, 3, FC_P), QString("800.000"));
        QCOMPARE(f.model.FORCES[5].P, -100.0);
        QCOMPARE(Cell(t, 4, FC_NAME), QString("W3"));
        QCOMPARE(Cell(t, 4, FC_MX), QString("x"));
        QVERIFY(!t->item(4, FC_MX)->data(ui::LoadCombinationWindow::FaultRole).toString().isEmpty());
        QCOMPARE(f.w.countEdit()->text(), QString("5"));
        QCOMPARE(Cell(t, 2, FC_NAME), QString("WIND1"));
    }
};

QTEST_MAIN(LoadCombinationWindowTest)
#include "LoadCombinationWindowTest.moc"
