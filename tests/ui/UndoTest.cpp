// Undo and redo of the section's changes, driven as an engineer drives them:
// the panel buttons, the canvas's mouse, the Delete key, the builders, the
// rebar dialogs, the material window, the grade boxes and the imports, then
// the Edit menu and its keys.
#include "model/SectionSnapshot.h"
#include "render/Canvas.h"
#include "support/AnalysisFixture.h"
#include "support/FakeDialogs.h"
#include "support/MeshedColumn.h"
#include "support/Paths.h"
#include "support/TemporarySettings.h"
#include "support/UserInput.h"
#include "ui/analysis/AnalysisWindow.h"
#include "ui/analysis/LoadCombinationWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/widgets/OutOfDateBanner.h"
#include "ui/widgets/StatusPanels.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

using namespace korsec;
using korsec::test::Click;
using korsec::test::Type;

namespace {

// A CAD application where the user picks nothing: the import keeps the
// concrete outline and replaces steel and bars by none.
class EmptyPick : public CadApplication {
  public:
    // This and the other counts of zero tell the import that there are no old selection sets and
    // no picked objects. The commands in between have nothing to act on and do nothing.
    int SelectionSetCount() override { return 0; }
    void DeleteSelectionSet(int) override {}
    void AddSelectionSet(const std::string&) override {}
    void ClearSelection() override {}
    void Prompt(const std::string&) override {}
    void SelectOnScreen() override {}
    int SelectedCount() override { return 0; }
    // With nothing selected there is no object whose property could matter, so an empty value will
    // do.
    CadValue ObjectProperty(std::int32_t, const std::string&) override { return {}; }
};

// Hands out a fresh EmptyPick whatever application is asked for, so the import runs with no CAD
// program installed. The caller owns what it gets.
class EmptyPickAutomation : public CadAutomation {
  public:
    std::unique_ptr<CadApplication> GetActiveApplication(const std::string&) override
    {
        return std::make_unique<EmptyPick>();
    }
};

// The main window, shown and active, over a copy of a composite column (a
// concrete outline, a steel section and bars), saved so that it is clean.
struct Fixture {
    Fixture() : window(model, notifier)
    {
        // The window takes ownership of the dialogs, so the plain pointer is taken first. Through
        // it the tests go on setting answers after the move.
        auto owned = std::make_unique<FakeDialogs>();
        dialogs = owned.get();
        window.SetFileDialogs(std::move(owned));
        window.SetCadAutomation(std::make_unique<EmptyPickAutomation>());
        // The tests save, so they work on a copy in a temporary folder and leave the example as it
        // is.
        const QString copy = dir.filePath("column.sec");
        QFile::copy(test::Example("composite-03-rect-src-column.sec"), copy);
        // QFile::copy passes on the permissions of the source, and a copy of a read-only example
        // could not be saved to.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        // The fake dialog has to know its answer before the Open command on the next line asks for
        // a file.
        dialogs->openNames = {copy};
        window.ToolButton2Click();
        window.show();
        // Waits for the window to be active and not merely visible, because key presses and menu
        // shortcuts depend on that.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // Compares the whole caption and returns the first match, or null. The builders share the
    // caption "Gen Section", so W should be the window meant and not the main one.
    QPushButton* Button(QWidget* w, const QString& caption) const
    {
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == caption)
                return b;
        return nullptr;
    }
    void MainButton(const QString& caption)
    {
        QPushButton* b = Button(&window, caption);
        // A failed check returns from this helper alone: the test is marked as failed, a null
        // button is not clicked, and the caller runs on.
        QVERIFY2(b, qPrintable(caption));
        Click(b);
    }
    // "Select the Rebars", then a band over the whole canvas.
    void SelectAll()
    {
        MainButton("Select the Rebars");
        QWidget* canvas = window.canvas();
        // The corners lie one pixel inside the canvas, so that press and release both land on it.
        const QPoint from(1, 1), to(canvas->width() - 2, canvas->height() - 2);
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
        // The changes that follow work on the selection, so a band that missed a bar is caught
        // here and not later as a puzzling result.
        QCOMPARE(model.NSEL_BAR, model.NBAR);
    }
    void Mesh()
    {
        // The size must be in its box before the button reads it.
        Type(window.MeshSizeEdit(), "100");
        MainButton("Fiber Section Mesh");
        QVERIFY(model.NFIB > 0);
    }
    void Save()
    {
        window.ToolButton3Click();
        // Tests that compare with the saved state start here, so the mark has to be clear at this
        // point.
        QVERIFY(!window.IsModified());
    }
    QWidget* Show(ui::WindowId id)
    {
        window.ShowWindow(id);
        QWidget* w = window.windows().Window(id);
        // QVERIFY expands to a plain return when it fails, which a function returning a pointer
        // cannot contain. The lambda gives it a void body, and the window is returned in either
        // case.
        [&] { QVERIFY(w && QTest::qWaitForWindowExposed(w)); }();
        return w;
    }
    // Undo and redo are known by their places, first and second in the Edit menu, because their
    // texts change with the step they name.
    QAction* UndoAction() const { return EditItem(0); }
    QAction* RedoAction() const { return EditItem(1); }
    QAction* EditItem(int i) const
    {
        // The title is compared with its ampersand. value(i) gives null for a place the menu does
        // not have.
        for (QAction* top : window.menuBar()->actions())
            if (top->text() == "&Edit")
                return top->menu()->actions().value(i);
        return nullptr;
    }
    SectionSnapshot Section() const
    {
        // The grades live in the boxes, so their current items are passed along with the model.
        // The order is concrete, rebar, steel.
        return CaptureSection(model, {window.ConcreteGrade()->currentIndex(), window.RebarGrade()->currentIndex(),
                                      window.SteelGrade()->currentIndex()});
    }

    // The window is built on the model and the notifier, so they are declared above it, and the
    // settings stand before all of them. Destruction runs the other way, with the window gone
    // before what it refers to.
    test::TemporarySettings settings;
    QTemporaryDir dir;
    SectionModel model;
    RecordingNotifier notifier;
    ui::MainWindow window;
    // Points to the object the window owns. It is set in the constructor's body and must not be
    // deleted here.
    FakeDialogs* dialogs = nullptr;
};

// One way to change the section. An empty BEFORE means no preparation; undoAndRedoEachChange takes
// a set one to mean that the section was meshed and asks for fibers after undo, so a new entry
// with another preparation needs that check changed too.
struct Change {
    QString step;                         // the undo step's name
    std::function<void(Fixture&)> before; // what is set up (and saved) first
    // However many clicks it takes, this must leave exactly one step on the undo stack.
    std::function<void(Fixture&)> make;
};

// The changes by row name. The data function lists the keys and the test looks its change up
// again, so a test row carries a plain string and no functions. The map is built on the first call
// and shared by later ones.
const std::map<QString, Change>& Changes()
{
    static const std::map<QString, Change> changes = {
        {"typical builder",
         {"Gen Section", nullptr,
          [](Fixture& f) {
              QWidget* w = f.Show(ui::WindowId::TypicalBuilder);
              Click(f.Button(w, "Gen Section"));
          }}},
        {"steel builder",
         {"Gen Section", nullptr,
          [](Fixture& f) {
              QWidget* w = f.Show(ui::WindowId::SteelBuilder);
              Click(f.Button(w, "Gen Section"));
          }}},
        {"composite builder",
         {"Gen Section", nullptr,
          [](Fixture& f) {
              QWidget* w = f.Show(ui::WindowId::CompositeBuilder);
              QTest::keyClick(w->findChild<QComboBox*>("ComboBox1"), Qt::Key_Down); // another type than the file's
              Click(f.Button(w, "Input Data"));
              Click(f.Button(w, "Gen Section"));
          }}},
        {"single bar by mouse",
         {"Add Rebars", nullptr,
          [](Fixture& f) {
              f.MainButton("Add Single Point Rebar");
              // The button puts the canvas into adding bars, and the bar itself comes with the
              // click. Both together have to count as one step.
              QTest::mouseClick(f.window.canvas(), Qt::LeftButton, {}, QPoint(40, 40));
          }}},
        {"bars along a line",
         {"Add Rebars", nullptr,
          [](Fixture& f) {
              // These calls select bars directly in the model, past the window's commands, so they
              // add no step and the count stays at one.
              AddSelectedBar(f.model, 1); // the line's ends
              AddSelectedBar(f.model, 2);
              f.MainButton("Add Along Line Rebars");
              // The main button has already opened this window, so it is taken from the window
              // host without Show.
              Click(f.Button(f.window.windows().Window(ui::WindowId::AddRebarLine), "Add Rebar"));
          }}},
        {"Delete key on a selection",
         {"Delete Rebars", nullptr,
          [](Fixture& f) {
              // Selecting must not be a step of its own, or the count after the deletion would be
              // two.
              f.SelectAll();
              QTest::keyClick(f.window.canvas(), Qt::Key_Delete);
          }}},
        {"move",
         {"Move Rebars", nullptr,
          [](Fixture& f) {
              f.SelectAll();
              QWidget* w = f.Show(ui::WindowId::MoveRebars);
              // The distance must not be zero, since a move by nothing would leave the section
              // equal to the saved one.
              Type(w->findChild<QLineEdit*>("Edit1"), "100");
              Click(f.Button(w, "Move"));
          }}},
        {"replicate",
         {"Replicate Rebars", nullptr,
          [](Fixture& f) {
              f.SelectAll();
              QWidget* w = f.Show(ui::WindowId::MoveRebars);
              Type(w->findChild<QLineEdit*>("Edit2"), "50");
              Click(f.Button(w, "Replicate"));
          }}},
        {"align",
         {"Align Rebars", nullptr,
          [](Fixture& f) {
              f.SelectAll();
              f.MainButton("Aligning Rebars along X");
          }}},
        {"diameter",
         {"Rebar Diameter", nullptr,
          [](Fixture& f) {
              f.SelectAll();
              f.MainButton("Assign Rebar Properties");
              QWidget* w = f.window.windows().Window(ui::WindowId::RebarDiameter);
              // This has to differ from the diameters in the example file, otherwise assigning it
              // changes nothing and the test fails before it reaches undo.
              Type(w->findChild<QLineEdit*>("Edit1"), "32");
              Click(f.Button(w, "Assign"));
          }}},
        {"delete all section", {"Delete All Section", nullptr, [](Fixture& f) { f.MainButton("Delete All Section"); }}},
        {"delete steel", {"Delete Steel Section", nullptr, [](Fixture& f) { f.MainButton("Delete Steel Section"); }}},
        {"delete mesh",
         {"Delete All Mesh", [](Fixture& f) { f.Mesh(); }, [](Fixture& f) { f.MainButton("Delete All Mesh"); }}},
        {"DXF import",
         {"Import DXF", nullptr,
          [](Fixture& f) {
              // Replaces the name the fixture gave for opening the section, as the same fake
              // dialog answers the import.
              f.dialogs->openNames = {test::Example("composite-column.dxf")};
              f.MainButton("Import From DXF File");
          }}},
        {"CAD import",
         {"Import From CAD", nullptr, [](Fixture& f) { f.MainButton("Import Section From CAD (2016)"); }}},
        {"material",
         {"Material", nullptr,
          [](Fixture& f) {
              QWidget* w = f.Show(ui::WindowId::Material);
              // As with the diameter, the value typed must not be the one the file already holds.
              Type(korsec::test::EditBeside(w, "Yield Stress Fc(MPa)"), "41.5");
              Click(f.Button(w, "Modify"));
          }}},
        {"concrete grade",
         {"Concrete Grade", nullptr, [](Fixture& f) { QTest::keyClick(f.window.ConcreteGrade(), Qt::Key_Down); }}},
        {"rebar grade",
         {"Rebar Grade", nullptr, [](Fixture& f) { QTest::keyClick(f.window.RebarGrade(), Qt::Key_Down); }}},
    };
    return changes;
}

} // namespace

class UndoTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this once ahead of all other tests, so the substitutes are in place before a
    // fixture builds a window that draws text.
    void initTestCase() { render::InstallFontSubstitutes(); }

    // Each change is one step named in the Edit menu; undo puts the section
    // back as it was saved and clears the mark, redo brings the change back.
    void undoAndRedoEachChange_data()
    {
        QTest::addColumn<QString>("change");
        for (const auto& [name, change] : Changes())
            QTest::newRow(qPrintable(name)) << name;
    }
    void undoAndRedoEachChange()
    {
        QFETCH(QString, change);
        // The name comes from the keys of this same map, so at() finds it. The reference stays
        // valid because the map is static.
        const Change& c = Changes().at(change);
        Fixture f;
        if (c.before)
            c.before(f);
        // Saving comes after the preparation, so that the saved state includes the mesh and undo
        // is expected to bring back a clean section.
        f.Save();
        const SectionSnapshot saved = f.Section();
        QCOMPARE(f.UndoAction()->text(), QString("Undo"));
        // This holds after the preparation too: meshing leaves no step that could be undone.
        QVERIFY(!f.UndoAction()->isEnabled());

        c.make(f);
        const SectionSnapshot changed = f.Section();
        // Without this check a change that did nothing would pass the comparisons after undo and
        // redo.
        QVERIFY(!SameSection(changed, saved));
        QVERIFY(f.notifier.questions.empty()); // undoable, so nothing to confirm
        QCOMPARE(f.window.UndoStack()->count(), 1);
        QCOMPARE(f.UndoAction()->text(), "Undo " + c.step);
        QVERIFY(f.window.isWindowModified());

        f.UndoAction()->trigger();
        QVERIFY(SameSection(f.Section(), saved));
        // Both marks are checked: Qt's own, which shows in the window title, and the window's
        // answer to whether there is something to save.
        QVERIFY(!f.window.isWindowModified() && !f.window.IsModified());
        QCOMPARE(f.RedoAction()->text(), "Redo " + c.step);
        // Panel 7 shows the number of bars. It is compared with the model because undo has to
        // refresh the panels as well as the data.
        QCOMPARE(f.window.LowerStatus()->Text(7), QString::number(f.model.NBAR));
        if (c.before) // the mesh "Delete All Mesh" took is back
            QVERIFY(f.model.NFIB > 0);

        f.RedoAction()->trigger();
        QVERIFY(SameSection(f.Section(), changed));
        QVERIFY(f.window.isWindowModified());
        QCOMPARE(f.UndoAction()->text(), "Undo " + c.step);
        QVERIFY(!f.RedoAction()->isEnabled());
    }

    // The Edit menu follows File; Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo.
    void editMenuAndKeys()
    {
        Fixture f;
        QStringList menus;
        for (QAction* a : f.window.menuBar()->actions())
            menus << a->text();
        QCOMPARE(menus.mid(0, 2), (QStringList{"&File", "&Edit"}));
        QVERIFY(f.UndoAction()->shortcuts().contains(QKeySequence(QKeySequence::Undo)));
        const int bars = f.model.NBAR;
        f.SelectAll();
        // Deleting all bars gives two states that are easy to tell apart, the count from the file
        // and zero, for the keys to switch between.
        QTest::keyClick(f.window.canvas(), Qt::Key_Delete);
        QCOMPARE(f.model.NBAR, 0);
        QCOMPARE(f.UndoAction()->text(), QString("Undo Delete Rebars"));

        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int bars;
        };
        // Traced from zero bars: Ctrl+Z brings them back, Ctrl+Shift+Z deletes them again, Ctrl+Z
        // restores them once more and Ctrl+Y deletes them. Each row relies on the state the row
        // before it left.
        const Key keys[] = {{Qt::Key_Z, Qt::ControlModifier, bars},
                            {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 0},
                            {Qt::Key_Z, Qt::ControlModifier, bars},
                            {Qt::Key_Y, Qt::ControlModifier, 0}};
        for (const Key& k : keys) {
            // The keys go to the main window, not to the canvas, so it is the menu's shortcuts
            // that are tried.
            QTest::keyClick(&f.window, k.key, k.modifiers);
            QCOMPARE(f.model.NBAR, k.bars);
            QCOMPARE(f.window.LowerStatus()->Text(7), QString::number(k.bars));
        }
    }

    // Undo restores the grade box's item without counting as a new choice.
    void undoShowsTheRestoredGrade()
    {
        Fixture f;
        const int grade = f.window.SteelGrade()->currentIndex();
        QTest::keyClick(f.window.SteelGrade(), Qt::Key_Down);
        QTest::keyClick(f.window.SteelGrade(), Qt::Key_Down);
        QCOMPARE(f.window.SteelGrade()->currentIndex(), grade + 2);
        // Two choices in a row in the same box stay two steps; they are not merged into one. The
        // file's grade needs two more items below it for this.
        QCOMPARE(f.window.UndoStack()->count(), 2);
        QTest::keyClick(&f.window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.window.SteelGrade()->currentIndex(), grade + 1);
        QTest::keyClick(&f.window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.window.SteelGrade()->currentIndex(), grade);
        // Undo moves back through the steps without removing them. Had setting the box counted as
        // a choice, a new step would have replaced the undone ones and the count would differ.
        QCOMPARE(f.window.UndoStack()->count(), 2);
        QVERIFY(!f.window.IsModified());
    }

    // An open material window shows the values an undone "Modify" put back.
    void materialWindowShowsUndoneValues()
    {
        Fixture f;
        QWidget* w = f.Show(ui::WindowId::Material);
        QLineEdit* fc = korsec::test::EditBeside(w, "Yield Stress Fc(MPa)");
        const QString before = fc->text();
        Type(fc, "41.5");
        Click(f.Button(w, "Modify"));
        // After "Modify" the edit keeps the text as typed. Redo fills it from the model, which
        // gives two decimals, so "41.50" is expected further down.
        QCOMPARE(fc->text(), QString("41.5"));
        f.UndoAction()->trigger();
        QCOMPARE(fc->text(), before);
        f.RedoAction()->trigger();
        QCOMPARE(fc->text(), QString("41.50"));
    }

    // A command that changes nothing (a refused first value) is no step.
    void aRefusedChangeIsNoStep()
    {
        Fixture f;
        QWidget* w = f.Show(ui::WindowId::Material);
        Type(korsec::test::EditBeside(w, "Elastic Mudulus E (MPa)"), "4x"); // the first field: nothing written
        Click(f.Button(w, "Modify"));
        // The text "4x" is no number, so the command must end in one message, with no step and no
        // mark.
        QCOMPARE(f.notifier.messages.size(), size_t(1));
        QCOMPARE(f.window.UndoStack()->count(), 0);
        QVERIFY(!f.window.IsModified());
    }

    // Load combinations are no undo step: undoing the section's last change
    // leaves the document modified while the loads are unsaved.
    void loadChangeKeepsTheMark()
    {
        Fixture f;
        f.MainButton("Delete Steel Section");
        auto& loads = *qobject_cast<ui::LoadCombinationWindow*>(f.Show(ui::WindowId::LoadCombinations));
        f.dialogs->openNames = {test::Example("column800x1000_loads.csv")};
        Click(loads.importButton());
        QVERIFY(f.model.NFORCE > 0);
        f.UndoAction()->trigger();
        QVERIFY(f.model.NSTEELPOLY > 0);
        // The steel is back as saved, but the imported loads are not on the undo stack, so the
        // stack being at its start does not make the document clean.
        QVERIFY(f.window.IsModified() && f.window.isWindowModified());
        // Saves with the deletion undone. The clean point moves to this place in the history and
        // the step stays available, which is why redo marks the document and the next undo clears
        // it.
        f.Save();
        QVERIFY(!f.window.isWindowModified());
        f.RedoAction()->trigger();
        QVERIFY(f.window.isWindowModified());
        f.UndoAction()->trigger(); // back to the section as saved
        QVERIFY(!f.window.isWindowModified());
    }

    // Open and New start a fresh history.
    void openAndNewClearTheHistory()
    {
        Fixture f;
        f.MainButton("Delete Steel Section");
        QCOMPARE(f.window.UndoStack()->count(), 1);
        // The deletion is unsaved, so opening asks about it; the answer No lets the other file
        // open without saving.
        f.dialogs->answer = ui::FileDialogs::Answer::No;
        f.dialogs->openNames = {test::Example("column800x1000.sec")};
        f.window.ToolButton2Click();
        QCOMPARE(f.window.UndoStack()->count(), 0);
        QVERIFY(!f.UndoAction()->isEnabled());
        // A new step is made first, so that New has a history to clear.
        f.MainButton("Delete All Section");
        QCOMPARE(f.window.UndoStack()->count(), 1);
        f.window.ToolButton1Click(); // New, answered Yes to clearing
        QCOMPARE(f.window.UndoStack()->count(), 0);
        QVERIFY(!f.window.IsModified());
    }

    // Undo marks results out of date as any change does.
    void undoMarksResultsOutOfDate()
    {
        test::ColumnFixture f;
        ui::AnalysisWindow& w = f.Analysis();
        f.window.ShowWindow(ui::WindowId::Analysis);
        Click(w.runPMButton());
        QVERIFY(!w.banner()->OutOfDate());
        // Changing the grade after the run makes its results stale. The second run then clears the
        // banner, so what undo does can be told apart from this first change.
        QTest::keyClick(f.window.ConcreteGrade(), Qt::Key_Down);
        QVERIFY(w.banner()->OutOfDate());
        Click(w.runPMButton()); // meshed again for the new grade
        QVERIFY(!w.banner()->OutOfDate());
        // The spy starts after the runs and the grade change, so it counts the signal of the undo
        // alone. However much is restored, the change must be announced once.
        QSignalSpy changed(&f.window, &ui::MainWindow::SectionChanged);
        f.window.UndoStack()->undo();
        QCOMPARE(changed.count(), 1);
        QVERIFY(w.banner()->OutOfDate());
        // The second run meshed for the new grade, and undo puts the old one back, so the mesh no
        // longer fits the section.
        QVERIFY(MeshOutOfDate(f.model));
    }

    // At least a hundred steps are kept; the oldest go beyond that.
    void aHundredStepsAreKept()
    {
        Fixture f;
        const int bars = f.model.NBAR;
        f.MainButton("Add Single Point Rebar");
        // The button is pressed once and stays in force for all the clicks. The x position moves
        // on by a pixel each time, so no two bars share a place.
        for (int i = 0; i < ui::UNDO_LIMIT + 20; ++i)
            QTest::mouseClick(f.window.canvas(), Qt::LeftButton, {}, QPoint(20 + i, 40));
        QCOMPARE(f.model.NBAR, bars + ui::UNDO_LIMIT + 20);
        QVERIFY(ui::UNDO_LIMIT >= 100);
        QCOMPARE(f.window.UndoStack()->count(), ui::UNDO_LIMIT);
        // Runs until the menu item is disabled, that is until the oldest step still kept has been
        // undone.
        while (f.UndoAction()->isEnabled())
            f.UndoAction()->trigger();
        // With a limit of 100, for instance, 120 bars are added and the first 20 steps dropped;
        // undoing the other 100 leaves those 20 bars in the section.
        QCOMPARE(f.model.NBAR, bars + 20);
        QVERIFY(f.window.IsModified()); // the saved section is beyond the history
    }
};

// Provides main() with the QApplication that the windows need; the .moc file follows since
// UndoTest is declared in this source file.
QTEST_MAIN(UndoTest)
#include "UndoTest.moc"
