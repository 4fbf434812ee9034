// The three rebar dialogs driven through their edits and buttons.
#include "model/RebarEdit.h"
#include "model/SectionModel.h"
#include "support/UserInput.h"
#include "ui/rebars/AddRebarAlongLineWindow.h"
#include "ui/rebars/AssignRebarDiameterWindow.h"
#include "ui/rebars/MoveRebarsWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using korsec::test::Type;

namespace {

// Matches the visible caption exactly and gives the first hit, or null when no button bears that
// text. The tests pass the result straight to mouseClick, so a caption changed in a dialog has to
// be changed here too.
QPushButton* Button(QWidget& w, const QString& text)
{
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Looks the edit up by its Qt object name, so these names are part of what the dialogs must keep.
// Callers dereference the result at once.
QLineEdit* Edit(QWidget& w, const char* name)
{
    return w.findChild<QLineEdit*>(name);
}

// Bars at (0, 0) of 16 mm and (400, 0) of 25 mm, both selected.
korsec::SectionModel TwoSelectedBars()
{
    // Bars are numbered from 1 in the order they are added, so the 16 mm bar is number 1 and the
    // 25 mm bar number 2; the two selections rely on that.
    korsec::SectionModel m;
    korsec::ADD_SINGLE_REBAR(m, 0, 0, 16);
    korsec::ADD_SINGLE_REBAR(m, 400, 0, 25);
    korsec::AddSelectedBar(m, 1);
    korsec::AddSelectedBar(m, 2);
    return m;
}

} // namespace

// Qt Test runs each private slot as a test of its own. Each builds its own model, notifier and
// window, so the order of the slots does not matter.
class RebarDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    void assignRebarDiameter()
    {
        korsec::SectionModel m = TwoSelectedBars();
        korsec::RecordingNotifier notifier;
        korsec::ui::AssignRebarDiameterWindow w(m, notifier);
        QSignalSpy changed(&w, &korsec::ui::AssignRebarDiameterWindow::Changed);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QString("Assign Rebar Diameter"));
        // The two bars differ in diameter; the edit starts with that of the first selected one, to
        // two decimals.
        QCOMPARE(Edit(w, "Edit1")->text(), QString("16.00"));

        // A bad number stops before any bar changes; the dialog stays.
        Type(Edit(w, "Edit1"), "3x");
        QTest::mouseClick(Button(w, "Assign"), Qt::LeftButton);
        // Comparing with a one-element vector also proves that the click gave a single message.
        QCOMPARE(notifier.messages,
                 std::vector<std::string>{"Rebar Diameter (mm): '3x' is not a valid floating point value"});
        QCOMPARE(m.BARS[1].DB, 16.0);
        QVERIFY(w.isVisible());

        Type(Edit(w, "Edit1"), "32");
        QTest::mouseClick(Button(w, "Assign"), Qt::LeftButton);
        QCOMPARE(m.BARS[1].DB, 32.0);
        QCOMPARE(m.BARS[2].DB, 32.0);
        // A successful assignment clears the selection. The count of 1 below also shows that the
        // refused "3x" sent no signal.
        QCOMPARE(m.NSEL_BAR, 0);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!w.isVisible());
    }

    // One window is shown three times on the same model, so each stage starts from the bars and
    // edit texts the stage before left behind.
    void moveRebars()
    {
        korsec::SectionModel m = TwoSelectedBars();
        korsec::RecordingNotifier notifier;
        korsec::ui::MoveRebarsWindow w(m, notifier);
        QSignalSpy changed(&w, &korsec::ui::MoveRebarsWindow::Changed);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QString("Move Rebars"));
        for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4"})
            QCOMPARE(Edit(w, name)->text(), QString("0"));
        QCOMPARE(Edit(w, "Edit5")->text(), QString("0.000"));
        QVERIFY(!Edit(w, "Edit5")->isEnabled() && !Edit(w, "Edit6")->isEnabled());
        for (const char* text : {"Move", "Replicate", "Close", "Move to X", "Move to Y"})
            QVERIFY2(Button(w, text), text);

        // The copies are appended as bars 3 and 4, each shifted by 100 in X and keeping its
        // source's diameter: 0 + 100 = 100 and 400 + 100 = 500.
        Type(Edit(w, "Edit1"), "100");
        QTest::mouseClick(Button(w, "Replicate"), Qt::LeftButton);
        QCOMPARE(m.NBAR, 4);
        QCOMPARE(m.BARS[3].X, 100.0);
        QCOMPARE(m.BARS[3].DB, 16.0);
        QCOMPARE(m.BARS[4].X, 500.0);
        QCOMPARE(m.BARS[4].DB, 25.0);
        QVERIFY(!w.isVisible());

        // Shown again with bar 4 selected: its position, the edits as left.
        korsec::AddSelectedBar(m, 4);
        // The position is read when the window is shown, so the bar has to be selected before this
        // call.
        w.show();
        QCOMPARE(Edit(w, "Edit5")->text(), QString("500.000"));
        QCOMPARE(Edit(w, "Edit1")->text(), QString("100"));
        // Edit1 still holds 100, yet X must stay at 500: this button changes Y alone.
        Type(Edit(w, "Edit4"), "-40");
        QTest::mouseClick(Button(w, "Move to Y"), Qt::LeftButton);
        QCOMPARE(m.BARS[4].Y, -40.0);
        QCOMPARE(m.BARS[4].X, 500.0);
        QCOMPARE(m.NSEL_BAR, 0);
        // One signal from Replicate and one from Move to Y.
        QCOMPARE(changed.count(), 2);
        QVERIFY(notifier.messages.empty());

        // Two groups have an "X-Dir(mm)": the message names the group too.
        korsec::AddSelectedBar(m, 4);
        w.show();
        // The text has two capital letters O in place of zeros, so it looks like 100 but does not
        // parse.
        Type(Edit(w, "Edit1"), "1OO");
        QTest::mouseClick(Button(w, "Move"), Qt::LeftButton);
        QCOMPARE(notifier.messages,
                 std::vector<std::string>{"Transition X-Dir(mm): '1OO' is not a valid floating point value"});
        QCOMPARE(w.focusWidget(), Edit(w, "Edit1"));
        QCOMPARE(m.BARS[4].X, 500.0);
    }

    void addRebarFromStartPointToEndPoint()
    {
        korsec::SectionModel m = TwoSelectedBars();
        korsec::RecordingNotifier notifier;
        korsec::ui::AddRebarAlongLineWindow w(m, notifier);
        QSignalSpy changed(&w, &korsec::ui::AddRebarAlongLineWindow::Changed);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QString("Add Rebar From Start Point to End Point"));
        QCOMPARE(Edit(w, "Edit1")->text(), QString("3"));
        QCOMPARE(Edit(w, "Edit2")->text(), QString("20"));

        // Three bars between X = 0 and X = 400 split the line into four gaps of 100. Bars 3 to 5
        // therefore land at 100, 200 and 300, and none falls on the two end bars.
        QTest::mouseClick(Button(w, "Add Rebar"), Qt::LeftButton);
        QCOMPARE(m.NBAR, 5);
        for (int i = 3; i <= 5; ++i) {
            QCOMPARE(m.BARS[i].X, 100.0 * (i - 2));
            QCOMPARE(m.BARS[i].Y, 0.0);
            QCOMPARE(m.BARS[i].DB, 20.0);
        }
        // The cleared selection is also what the second half of this test starts from.
        QCOMPARE(m.NSEL_BAR, 0);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!w.isVisible());

        // Without two selected bars the dialog only closes.
        w.show();
        // 1 is a valid count, so the unchanged bar and signal counts come from the empty selection
        // and not from a refused number.
        Type(Edit(w, "Edit1"), "1");
        QTest::mouseClick(Button(w, "Add Rebar"), Qt::LeftButton);
        QCOMPARE(m.NBAR, 5);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!w.isVisible());
        QVERIFY(notifier.messages.empty());
    }
};

// Supplies main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(RebarDialogsTest)
#include "RebarDialogsTest.moc"
