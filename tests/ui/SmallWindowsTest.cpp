// The material, display-setting, general-setting and printer-setting windows,
// driven through their widgets.
#include "model/Materials.h"
#include "model/SectionModel.h"
#include "render/Canvas.h"
#include "support/Paths.h"
#include "support/TemporarySettings.h"
#include "support/UserInput.h"
#include "ui/settings/DisplaySettingWindow.h"
#include "ui/settings/GeneralSettingWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/settings/MaterialWindow.h"
#include "ui/settings/PrinterSettingWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using korsec::ui::WindowId;
// Drives the settings windows as a user would, with keys, typing and clicks, then compares the
// model, the widgets and the notifier's messages. A test builds its own model and notifier and
// hands both to the window, so an edit made through a widget can be read straight back from the
// model. Bad input has to end in one exact message. The functions ending in _data supply rows, and
// QtTest runs the function of the same name once for each row.
Q_DECLARE_METATYPE(WindowId)

using korsec::test::Click;
using korsec::test::Type;

namespace {

// The comparison is exact, with no tolerance, because it guards materials that must not be
// touched: even a value rounded by a trip through a text box counts as a change.
bool Same(const korsec::TMAT& a, const korsec::TMAT& b)
{
    return a.NAME == b.NAME && a.FCU == b.FCU && a.EC == b.EC && a.EPS_0 == b.EPS_0 && a.FC == b.FC &&
           a.EPS_CU == b.EPS_CU && a.FY1 == b.FY1 && a.FY == b.FY && a.ES == b.ES;
}

// Members are built in the order written and destroyed in reverse, so the settings come first and
// go last. Tests declare the window after the fixture, so it is gone before the model and notifier
// it was given.
struct Fixture {
    Fixture() { korsec::StartUp(model); }
    korsec::test::TemporarySettings settings; // what a window keeps stays with the test
    korsec::SectionModel model;
    // Collects messages in a vector, so a test can compare the whole list and also notice a
    // message too many.
    korsec::RecordingNotifier notifier;
};

} // namespace

class SmallWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this once before the first test, so the substitutes are in place before any
    // window is built or grabbed.
    void initTestCase() { korsec::render::InstallFontSubstitutes(); }

    // The main window's commands show these windows, under their captions.
    void shownFromTheMainWindow_data()
    {
        // QFETCH repeats the column's name and type; a mismatch shows up only when the test runs,
        // not when it is compiled.
        QTest::addColumn<WindowId>("id");
        QTest::addColumn<QString>("caption");
        QTest::newRow("material") << WindowId::Material << "Concrete and Steel Material";
        QTest::newRow("display") << WindowId::DisplaySetting << "Display Setting";
        // The trailing blank is part of the caption, and the comparison is exact.
        QTest::newRow("general") << WindowId::GeneralSetting << "General Setting ";
        QTest::newRow("printer") << WindowId::PrinterSetting << "Printer Setting";
    }

    void shownFromTheMainWindow()
    {
        QFETCH(WindowId, id);
        QFETCH(QString, caption);
        // Declared ahead of the main window, so it is in place during the window's construction
        // and outlives it.
        korsec::test::TemporarySettings settings;
        korsec::SectionModel model;
        korsec::RecordingNotifier notifier;
        korsec::ui::MainWindow w(model, notifier);
        w.ShowWindow(id);
        QWidget* window = w.windows().Window(id);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), caption);
        QVERIFY(notifier.messages.empty());
        // Lower case has to come first, since the pattern keeps only small letters and digits.
        // "General Setting " turns into "general-setting-", and the trailing dash is then cut off.
        QString name = caption.toLower().replace(QRegularExpression("[^a-z0-9]+"), "-");
        if (name.endsWith('-'))
            name.chop(1);
        window->grab().save(QString::fromStdString(korsec::test::OutputPath(name.toStdString() + ".png")));
    }

    // The same boxes serve both types: 0 holds the name, 1 the elastic modulus, 2 the yield
    // stress. Boxes 3 and 4 apply to concrete only and disappear for steel, while label 2 changes
    // from Fc to Fy.
    void materialShowsConcreteThenSteel()
    {
        Fixture f;
        korsec::ui::MaterialWindow w(f.model, f.notifier);
        // A child widget reports isVisible() only while its window is shown, so the checks on
        // boxes 3 and 4 depend on this call.
        w.show();
        QCOMPARE(w.typeBox()->currentText(), QString("Concrete"));
        QCOMPARE(w.gradeBox()->count(), 17);
        QCOMPARE(w.gradeBox()->currentText(), QString("C20"));
        QCOMPARE(w.edit(0)->text(), QString("C20"));
        QCOMPARE(w.edit(4)->text(), QString("0.00350"));
        QCOMPARE(w.label(2)->text(), QString("Yield Stress Fc(MPa)"));
        QVERIFY(w.edit(3)->isVisible() && w.edit(4)->isVisible());

        w.typeBox()->setFocus();
        // Down moves one entry, from Concrete to Steel, and the window itself has to refill the
        // grades and boxes.
        QTest::keyClick(w.typeBox(), Qt::Key_Down);
        QCOMPARE(w.typeBox()->currentText(), QString("Steel"));
        QCOMPARE(w.gradeBox()->count(), 5);
        QCOMPARE(w.edit(0)->text(), QString("STEEL1"));
        QCOMPARE(w.edit(1)->text(), QString("200000.00"));
        QCOMPARE(w.edit(2)->text(), QString("460.00"));
        QCOMPARE(w.label(2)->text(), QString("Yield Stress Fy(MPa)"));
        QVERIFY(!w.edit(3)->isVisible() && !w.edit(4)->isVisible());
    }

    void materialModifiesSteelGrade()
    {
        Fixture f;
        // A copy, so it still holds the old values after Modify. Grades count from 1 in the model,
        // which makes this STEEL1.
        const korsec::TMAT first = f.model.STEEL_MATS[1];
        korsec::ui::MaterialWindow w(f.model, f.notifier);
        w.show();
        w.typeBox()->setFocus();
        QTest::keyClick(w.typeBox(), Qt::Key_Down);
        w.gradeBox()->setFocus();
        // The second entry of the list is STEEL2, stored at index 2 of STEEL_MATS.
        QTest::keyClick(w.gradeBox(), Qt::Key_Down);
        QCOMPARE(w.edit(0)->text(), QString("STEEL2"));
        Type(w.edit(2), "500");
        Click(w.modifyButton());

        QVERIFY(f.notifier.messages.empty());
        QCOMPARE(f.model.STEEL_MATS[2].FY, 500.0);
        QCOMPARE(f.model.STEEL_MATS[2].FY1, korsec::DesignYield(500.0));
        // The line above ties the window to DesignYield; this one pins the function's own result:
        // 500 gives 434.7826087, which is 500 / 1.15.
        QVERIFY(std::abs(f.model.STEEL_MATS[2].FY1 - 434.7826087) < 1e-6);
        QVERIFY(Same(f.model.STEEL_MATS[1], first));
        QVERIFY(w.isVisible()); // Modify leaves the window open
    }

    void materialBadNumberChangesNothing_data()
    {
        // Type 0 is concrete and 1 is steel; edit is the index of the box that gets the bad text.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("concrete E") << 0 << 1 << "abc"
                                    << "Elastic Mudulus E (MPa): 'abc' is not a valid floating point value";
        QTest::newRow("concrete E empty") << 0 << 1 << ""
                                          << "Elastic Mudulus E (MPa): '' is not a valid floating point value";
        // The middle character is the letter O, not a zero, so the text only looks like a number.
        QTest::newRow("steel Fy") << 1 << 2 << "5O0"
                                  << "Yield Stress Fy(MPa): '5O0' is not a valid floating point value";
    }

    void materialBadNumberChangesNothing()
    {
        QFETCH(int, type);
        QFETCH(int, edit);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Fixture f;
        // Copied before the window exists, so a change made while opening it would be caught too.
        const korsec::SectionModel before = f.model;
        korsec::ui::MaterialWindow w(f.model, f.notifier);
        w.show();
        w.typeBox()->setFocus();
        // The window opens on concrete, so only the steel row needs the key.
        if (type == 1)
            QTest::keyClick(w.typeBox(), Qt::Key_Down);
        Type(w.edit(edit), text);
        Click(w.modifyButton());

        QCOMPARE(f.notifier.messages, std::vector<std::string>{message.toStdString()});
        // Compares the whole list, not just the selected grade. Entry 0 is left out because grades
        // count from 1.
        for (size_t k = 1; k < before.CONC_MATS.size(); ++k)
            QVERIFY(Same(f.model.CONC_MATS[k], before.CONC_MATS[k]));
        for (size_t k = 1; k < before.STEEL_MATS.size(); ++k)
            QVERIFY(Same(f.model.STEEL_MATS[k], before.STEEL_MATS[k]));
    }

    // Clicking a box copies all six boxes into the flags; showing sets the
    // boxes from the flags.
    void displayBoxesSetTheFlags_data()
    {
        QTest::addColumn<int>("flag");
        for (int flag = 1; flag <= 6; ++flag)
            QTest::newRow(QByteArray::number(flag).constData()) << flag;
    }

    void displayBoxesSetTheFlags()
    {
        QFETCH(int, flag);
        Fixture f;
        korsec::ui::DisplaySettingWindow w(f.model, f.notifier);
        w.show();
        // Clicks near the left edge at half height, where the check mark sits. The centre of a box
        // wider than its caption can lie outside the part that reacts.
        QTest::mouseClick(w.box(flag), Qt::LeftButton, {}, QPoint(6, w.box(flag)->height() / 2));
        // The flags all start on, so one click must leave exactly the clicked one off.
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(bool(f.model.DISPLAY_FLAGS[static_cast<size_t>(k)]), k != flag);

        // The boxes are set from the flags on showing, so the window has to be hidden and shown
        // again to pick up the changes below.
        w.hide();
        f.model.DISPLAY_FLAGS[static_cast<size_t>(flag)] = true;
        // Picks the next flag, wrapping at the end: 1 gives 2, and 6 gives 1. The box expected off
        // is therefore never the one clicked before, so stale boxes would fail.
        f.model.DISPLAY_FLAGS[static_cast<size_t>(flag % 6 + 1)] = false;
        w.show();
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(w.box(k)->isChecked(), k != flag % 6 + 1);
    }

    void displayCaptions()
    {
        Fixture f;
        korsec::ui::DisplaySettingWindow w(f.model, f.notifier);
        const QStringList captions{"Section Polyline",     "Steel Rebar",          "Section Fiber Mesh",
                                   "Section Fiber Center", "Steel Rebar Diameter", "Section Center"};
        // Boxes count from 1 and the list from 0, hence k - 1.
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(w.box(k)->text(), captions[k - 1]);
    }

    // "Okay" stores n, then m, and closes; a refused value stops there with
    // its message and leaves the window open.
    void generalSettingOkay_data()
    {
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("m");
        QTest::addColumn<int>("storedN");
        QTest::addColumn<int>("storedM");
        QTest::addColumn<QString>("message");
        // An empty message marks the row that must succeed and close the window.
        QTest::newRow("both") << "40" << "12" << 40 << 12 << "";
        // The 12 is valid but never reached, so both start values, 50 and 20, remain.
        QTest::newRow("n of 1") << "1" << "12" << 50 << 20
                                << "The P-M analysis needs between 2 and 100000 axial-force steps; the setting is 1.";
        QTest::newRow("n not a number") << "4x"
                                        << "12" << 50 << 20
                                        << "P-M Analysis Axial Force Num of Steps: '4x' is not a valid integer value";
        // Here n is already stored when m is refused, and it is not taken back: 40 stays beside
        // the old 20.
        QTest::newRow("n stored, m refused")
            << "40"
            << "0" << 40 << 20 << "The Myy-Mzz analysis needs between 1 and 100000 angle steps; the setting is 0.";
    }

    void generalSettingOkay()
    {
        QFETCH(QString, n);
        QFETCH(QString, m);
        QFETCH(int, storedN);
        QFETCH(int, storedM);
        QFETCH(QString, message);
        Fixture f;
        // Set before the window is shown, because the boxes must display them. Both differ from
        // the typed values, so a value that was not stored can be told from one that was.
        f.model.PM_NSTEP = 50;
        f.model.MM_NSTEP = 20;
        korsec::ui::GeneralSettingWindow w(f.model, f.notifier);
        w.show();
        QCOMPARE(w.pmStepsEdit()->text(), QString("50")); // the values in force
        QCOMPARE(w.mmStepsEdit()->text(), QString("20"));
        Type(w.pmStepsEdit(), n);
        Type(w.mmStepsEdit(), m);
        Click(w.okayButton());

        QCOMPARE(f.model.PM_NSTEP, storedN);
        QCOMPARE(f.model.MM_NSTEP, storedM);
        if (message.isEmpty()) {
            QVERIFY(f.notifier.messages.empty());
            QVERIFY(!w.isVisible());
        } else {
            QCOMPARE(f.notifier.messages, std::vector<std::string>{message.toStdString()});
            QVERIFY(w.isVisible());
        }
    }

    void printerStartsAsThePdfPrinter()
    {
        Fixture f;
        korsec::ui::PrinterSettingWindow w(f.model, f.notifier);
        QCOMPARE(w.Printer().outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(w.Printer().pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(w.Printer().pageLayout().pageSize().id(), QPageSize::A4);
        w.show();
        // The resolution is read from the box only after this click, here and in the next test.
        Click(w.checkDpiButton());
        QCOMPARE(w.dpiEdit()->text(), QString("1200"));
        QVERIFY(w.dpiEdit()->isReadOnly());
    }

    void printerResolutionBackTo1200()
    {
        Fixture f;
        korsec::ui::PrinterSettingWindow w(f.model, f.notifier);
        w.show();
        // Both settings are changed directly on the printer, past the window's buttons. Without
        // the switch to portrait, the landscape check at the end would pass even if the button
        // left the orientation alone, as the printer starts in landscape.
        w.Printer().setResolution(300);
        w.Printer().setPageOrientation(QPageLayout::Portrait);
        Click(w.checkDpiButton());
        QCOMPARE(w.dpiEdit()->text(), QString("300"));

        Click(w.resolutionButton());
        Click(w.checkDpiButton());
        QCOMPARE(w.dpiEdit()->text(), QString("1200"));
        QCOMPARE(w.Printer().pageLayout().orientation(), QPageLayout::Landscape);
        QVERIFY(f.notifier.messages.empty());
    }
};

// Supplies main() with a QApplication. The .moc include below is needed because the Q_OBJECT class
// is defined in a .cpp file.
QTEST_MAIN(SmallWindowsTest)
#include "SmallWindowsTest.moc"
