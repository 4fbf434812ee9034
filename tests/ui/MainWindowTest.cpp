// The main window as the user first sees it and its commands, driven through
// its buttons, menus and dialogs.
#include "ui/main/MainWindow.h"
#include "model/Geometry.h"
#include "model/RebarEdit.h"
#include "model/SectionModel.h"
#include "render/Canvas.h"
#include "render/SectionView.h"
#include "support/FakeDialogs.h"
#include "support/Paths.h"
#include "support/TemporarySettings.h"
#include "ui/widgets/FileDialogs.h"
#include "ui/main/Startup.h"
#include "ui/widgets/StatusPanels.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <cmath>

#include <memory>
#include <optional>
#include <set>

using korsec::FakeDialogs;
using korsec::RecordingNotifier;
using korsec::SectionModel;
using korsec::ui::FileDialogs;
using korsec::ui::MainWindow;
using korsec::ui::StatusPanels;
using korsec::test::Type;

namespace {

// A main window over its own model, with fake file dialogs.
struct Fixture {
    explicit Fixture(bool answer = true) : notifier(answer), window(model, notifier)
    {
        auto owned = std::make_unique<FakeDialogs>();
        dialogs = owned.get();
        window.SetFileDialogs(std::move(owned));
    }
    QPushButton* Button(const QString& caption) const
    {
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->text() == caption)
                return b;
        return nullptr;
    }
    void Click(const QString& caption) const
    {
        QPushButton* b = Button(caption);
        QVERIFY2(b, qPrintable(caption));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QAction* MenuItem(const QString& menu, const QString& item) const
    {
        return korsec::test::MenuItem(window, menu, item);
    }
    void Open(const QString& path)
    {
        dialogs->openNames = {path};
        window.ToolButton2Click();
        dialogs->openNames.clear(); // a cancelled command leaves its name unused
    }

    SectionModel model;
    RecordingNotifier notifier;
    MainWindow window;
    FakeDialogs* dialogs = nullptr;
};

const QString COLUMN = QString::fromStdString(korsec::test::SourcePath("examples/column800x1000.sec"));

QStringList Texts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* a : actions)
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}

// A shown main window with bars at known places and a fixed view: scale 1,
// centred on the section origin, the input frame shifted by (50, 20).
struct MouseFixture : Fixture {
    explicit MouseFixture(const std::vector<QPointF>& bars)
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        model.SECTION_OX = 50;
        model.SECTION_OY = 20;
        model.VIEW_CX = 0;
        model.VIEW_CY = 0;
        model.VIEW_SCALE = 1;
        for (const QPointF& b : bars)
            korsec::ADD_SINGLE_REBAR(model, b.x(), b.y(), 25);
        window.DRAW_STRU();
    }
    korsec::render::ViewTransform View() const
    {
        return korsec::render::ViewTransform(model, Canvas()->width(), Canvas()->height());
    }
    QPoint Pixel(int bar) const { return View().InputToScreen(model.BARS[bar].X, model.BARS[bar].Y); }
    QWidget* Canvas() const { return window.canvas(); }
    void Drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) const
    {
        QTest::mousePress(Canvas(), button, {}, from);
        QTest::mouseMove(Canvas(), (from + to) / 2);
        QTest::mouseMove(Canvas(), to);
        QTest::mouseRelease(Canvas(), button, {}, to);
    }
    std::vector<int> Selection() const
    {
        return std::vector<int>(model.SEL_BARS.begin() + 1, model.SEL_BARS.begin() + 1 + model.NSEL_BAR);
    }
    void Wheel(int notches) const
    {
        const QPointF at(100, 100);
        QWheelEvent e(at, Canvas()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(Canvas(), &e);
    }
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    // The files opened go to the recent list, the mesh size typed is kept:
    // each test starts from settings of its own.
    std::optional<korsec::test::TemporarySettings> settings_;

  private slots:
    void initTestCase() { korsec::render::InstallFontSubstitutes(); }
    void init() { settings_.emplace(); }
    void cleanup() { settings_.reset(); }

    void captionAndCanvas()
    {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QCOMPARE(f.window.windowTitle(), QString::fromUtf8("Untitled[*] \u2014 KOR Section"));

        const QImage shot = f.window.canvas()->grab().toImage();
        shot.save(QString::fromStdString(korsec::test::OutputPath("main-window.png")));
        // White canvas with the title texts in the top-left corner (and the
        // reference point's red cross in the middle).
        QCOMPARE(shot.pixelColor(shot.width() / 2 + 20, shot.height() / 2 + 20), QColor(Qt::white));
        int dark = 0;
        for (int y = 35; y < 100; ++y)
            for (int x = 10; x < 120; ++x)
                dark += shot.pixelColor(x, y).lightness() < 128;
        QVERIFY2(dark > 50, "the title texts are drawn");
    }

    void toolbarButtonsInOrderWithOnePicturePerCommand()
    {
        Fixture f;
        const QStringList expected = {"New Section",
                                      "Open Section",
                                      "Save Section",
                                      "Export XTRACT File",
                                      "Build Composite Section",
                                      "General Setting",
                                      "Material Setting",
                                      "Printer Setting",
                                      "Move View",
                                      "Fit Section to Window",
                                      "Zoom In",
                                      "Zoom Out",
                                      "Redraw",
                                      "Display Setting",
                                      "Build Typical Section",
                                      "Build Steel Section",
                                      "Mesh Section",
                                      "Delete All Section",
                                      "Delete Steel Section",
                                      "Delete All Mesh",
                                      "Import From AutoCAD",
                                      "Export DXF File",
                                      "Import DXF File",
                                      "P-M Curve Analysis",
                                      "Section M-Phi Analysis",
                                      "Gen PMM Surface",
                                      "Import Loading",
                                      "Show Table",
                                      "Select Rebar Fibers",
                                      "Add Single Point Rebar",
                                      "Add Along Line Rebar",
                                      "Assign Rebar Properties",
                                      "Delete Selected Rebar",
                                      "Move/Replicate Rebars",
                                      "Aligning Rebars along X",
                                      "Aligning Rebars along Y",
                                      "Aligning Rebars Along Dir"};
        QStringList tips;
        std::set<QByteArray> pictures;
        for (QToolButton* b : f.window.ToolButtons()) {
            tips << b->toolTip();
            QCOMPARE(b->iconSize(), QSize(20, 20));
            const QImage picture = b->icon().pixmap(20, 20).toImage();
            pictures.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
        }
        QCOMPARE(tips, expected);
        QCOMPARE(pictures.size(), size_t(37));
        // Five separators between the six groups.
        int separators = 0;
        for (const QAction* a : f.window.ToolBar()->actions())
            separators += a->isSeparator();
        QCOMPARE(separators, 5);
    }

    void toolbarButtonsRunTheirCommands()
    {
        Fixture f;
        const auto& buttons = f.window.ToolButtons();
        QTest::mouseClick(buttons[4], Qt::LeftButton); // composite section
        QTest::mouseClick(buttons[8], Qt::LeftButton); // move view
        QCOMPARE(f.model.OP_MODE, 2);
        QCOMPARE(f.window.LowerStatus()->Text(1), QString("Move View"));
        const double scale = f.model.VIEW_SCALE;
        QTest::mouseClick(buttons[10], Qt::LeftButton); // zoom in
        QCOMPARE(f.model.VIEW_SCALE, scale * 1.1);

        // The CAD group's first button imports from the CAD application, of
        // which this platform has none: it says so and the section stays.
        f.model.BARS = {korsec::TBAR{}, korsec::TBAR{0, 0, 16, 0, 0}, korsec::TBAR{37, 12, 16, 0, 0},
                        korsec::TBAR{100, 0, 16, 0, 0}};
        f.model.NBAR = 3;
        QTest::mouseClick(buttons[20], Qt::LeftButton);
        QCOMPARE(f.notifier.messages.size(), size_t(1));
        f.notifier.messages.clear();
        QVERIFY(!f.window.IsModified());
        // The last button aligns three selected bars along their direction
        // (nothing without a selection).
        QTest::mouseClick(buttons[36], Qt::LeftButton);
        QCOMPARE(f.model.NBAR, 3);
        f.model.SEL_BARS[1] = 1, f.model.SEL_BARS[2] = 2, f.model.SEL_BARS[3] = 3;
        f.model.NSEL_BAR = 3;
        QTest::mouseClick(buttons[36], Qt::LeftButton);
        QCOMPARE(f.model.NSEL_BAR, 0); // the middle bar is redistributed as a 25 mm bar at the end
        QCOMPARE(f.model.NBAR, 3);
        QCOMPARE(f.model.BARS[3].X, 50.0);
        QCOMPARE(f.model.BARS[3].Y, 0.0);
        QCOMPARE(f.model.BARS[3].DB, 25.0);
        QVERIFY(f.window.IsModified());
        QVERIFY(f.notifier.messages.empty());
        QVERIFY(f.window.windows().Window(korsec::ui::WindowId::CompositeBuilder)->isVisible());
    }

    // The rebar panel's tools act on the selection: delete, align on X and Y;
    // a selection naming no bar is refused with its reason and changes nothing.
    void rebarToolsActOnTheSelection()
    {
        Fixture f;
        const auto bars = [&] {
            f.model.BARS = {korsec::TBAR{},
                            korsec::TBAR{0, 0, 16, 0, 0},
                            korsec::TBAR{100, 300, 16, 0, 0},
                            korsec::TBAR{200, 50, 16, 0, 0},
                            korsec::TBAR{300, 80, 16, 0, 0},
                            korsec::TBAR{400, 90, 16, 0, 0}};
            f.model.NBAR = 5;
        };
        const auto select = [&](std::vector<int> which) {
            for (size_t k = 0; k < which.size(); ++k)
                f.model.SEL_BARS[k + 1] = which[k];
            f.model.NSEL_BAR = static_cast<int>(which.size());
        };
        bars();
        select({2});
        f.Click("Delete Selected Rebars");
        QCOMPARE(f.model.NBAR, 4);
        QCOMPARE(f.model.BARS[2].X, 400.0); // the last bar takes the gap: 1, 5, 3, 4
        QCOMPARE(f.model.NSEL_BAR, 0);

        bars();
        select({2, 3, 5});
        f.Click("Aligning Rebars along X");
        for (int i : {2, 3, 5})
            QCOMPARE(f.model.BARS[static_cast<size_t>(i)].Y, 300.0);
        QCOMPARE(f.model.BARS[4].Y, 80.0);

        bars();
        select({3, 4});
        f.Click("Aligning Rebars along Y");
        QCOMPARE(f.model.BARS[4].X, 200.0);

        bars();
        select({9});
        f.Click("Delete Selected Rebars");
        QCOMPARE(f.model.NBAR, 5);
        QCOMPARE(f.notifier.messages, std::vector<std::string>{"Selected rebar 9 is not in the rebar list."});
    }

    void commandPanelTabsAndButtons()
    {
        Fixture f;
        QTabWidget* tabs = f.window.CommandTabs();
        QCOMPARE(tabs->width(), 276);
        const QStringList names = {"Section", "Rebar", "CAD"};
        const QList<QStringList> captions = {
            {"Build Typical Section", "Build Steel Section", "Run PMM Analysis", "Fiber Section Mesh",
             "Delete All Section", "Delete All Mesh", "Delete Steel Section"},
            {"Select the Rebars", "Assign Rebar Properties", "Delete Selected Rebars", "Add Single Point Rebar",
             "Add Along Line Rebars", "Aligning Rebars along X", "Aligning Rebars along Y", "Aligning Rebar along Dir",
             "Move/Replicate Rebars"},
            {"Import Section From CAD (2016)", "Import From DXF File", "Export to DXF File"}};
        QCOMPARE(tabs->count(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(tabs->tabText(i), names[i]);
            QStringList found;
            for (QPushButton* b : tabs->widget(i)->findChildren<QPushButton*>()) // the page scrolls: its buttons lie inside
                found << b->text();
            QCOMPARE(found, captions[i]);
        }
    }

    void gradeBoxesMeshSizeAndPropertyBoxes()
    {
        Fixture f;
        QStringList concrete, rebar, steel;
        for (int i = 0; i < f.window.ConcreteGrade()->count(); ++i)
            concrete << f.window.ConcreteGrade()->itemText(i);
        for (int i = 0; i < f.window.RebarGrade()->count(); ++i) {
            rebar << f.window.RebarGrade()->itemText(i);
            steel << f.window.SteelGrade()->itemText(i);
        }
        QStringList expectedConcrete;
        for (int fcu = 20; fcu <= 100; fcu += 5)
            expectedConcrete << QString("C%1\t").arg(fcu);
        QCOMPARE(concrete, expectedConcrete);
        QCOMPARE(rebar, (QStringList{"STEEL1", "STEEL2", "STEEL3", "STEEL4", "STEEL5"}));
        QCOMPARE(steel, rebar);
        QCOMPARE(f.window.SteelGrade()->count(), 5);
        for (const QComboBox* box : {f.window.ConcreteGrade(), f.window.RebarGrade(), f.window.SteelGrade()})
            QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(f.window.MeshSizeEdit()->text(), QString("100"));
        for (const QLineEdit* box : f.window.PropertyBoxes())
            QVERIFY(box->isReadOnly());
    }

    void statusBarsPanelsAndLabels()
    {
        Fixture f;
        const auto* lower = f.window.LowerStatus();
        const std::vector<int> widths = {100, 150, 100, 50, 100, 50, 100, 50, 100, 50, 80, 50};
        const QStringList texts = {"Operation",     "None", "Num of Fibers", "0", "Points of Poly", "0",
                                   "Num of Rebars", "0",    "Select Bars",   "0", "SteelSec",       "0"};
        QCOMPARE(lower->Count(), 12);
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(lower->PanelWidth(i), widths[size_t(i)]);
            QCOMPARE(lower->Text(i), texts[i]);
        }
        const auto* upper = f.window.UpperStatus();
        QCOMPARE(upper->Text(0), QString("Mouse Point"));
        QCOMPARE(upper->Text(1), QString());
        QCOMPARE(upper->Text(2), QString("Timer"));
        QCOMPARE(upper->Text(3), QString());
    }

    void menusItemsAndShortcuts()
    {
        Fixture f;
        const QList<QPair<QString, QStringList>> menus = {
            {"&File", {"New Section", "Open Section", "Save Section", "Save Section As", "Recent Files", "Close"}},
            {"&Edit", {"Undo", "Redo"}},
            {"&View", {"&Toolbar"}},
            {"&Define",
             {"Material Setting", "Display Setting", "General Setting", "Printer Setting",
              QString::fromUtf8("Project Information\u2026")}},
            {"&Section",
             {"Build Typical Section", "Build Steel Section", "Mesh Section", "Delete All Section", "Delete All Mesh",
              "Delete Steel Section"}},
            {"&Rebar",
             {"Select Rebar Fibers", "Assign Rebar Properties", "Add Single Point Rebar", "Add Along Line Rebar",
              "Delete Selected Rebar", "Move/Replicate Rebars", "Aligning Rebars along X", "Aligning Rebars along Y",
              "Aligning Rebars Along Dir"}},
            {"&CAD", {"Import From AutoCAD", "Import DXF File", "Export DXF File"}},
            {"&Analysis", {"P-M Curve Analysis", "Import Loading", "Show Table"}},
            {"&Help", {"About KOR-Section", "Help"}}};
        const QList<QAction*> bar = f.window.menuBar()->actions();
        QCOMPARE(bar.size(), menus.size());
        for (int i = 0; i < menus.size(); ++i) {
            QCOMPARE(bar[i]->text(), menus[i].first);
            QCOMPARE(Texts(bar[i]->menu()->actions()), menus[i].second);
        }
        QCOMPARE(f.MenuItem("Rebar", "Select Rebar Fibers")->shortcut(), QKeySequence("Ctrl+Shift+R"));
        QCOMPARE(f.MenuItem("Rebar", "Assign Rebar Properties")->shortcut(), QKeySequence("Ctrl+B"));

        f.window.show();
        QApplication::setActiveWindow(&f.window);
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.model.NSEL_BAR = 1;
        QTest::keyClick(&f.window, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.model.OP_MODE, 12);
        QCOMPARE(f.model.NSEL_BAR, 0);
        QCOMPARE(f.window.LowerStatus()->Text(1), QString("Select Rebars"));

        // A menu item runs its panel button's command.
        f.MenuItem("Analysis", "P-M Curve Analysis")->trigger();
        QVERIFY(f.window.windows().Window(korsec::ui::WindowId::Analysis)->isVisible());
    }

    // The platform's standard keys run the File, Help and zoom commands; Ctrl+S
    // saves and no longer selects bars.
    void standardKeysRunTheirCommands()
    {
        Fixture f;
        f.window.show();
        QApplication::setActiveWindow(&f.window);
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // The platform's key, or the common one where the platform has none.
        auto press = [&](QKeySequence::StandardKey key, const char* common = "") {
            QTest::keySequence(&f.window, QKeySequence::keyBindings(key).value(0, QKeySequence(common)));
        };

        f.dialogs->openNames = {COLUMN};
        press(QKeySequence::Open);
        QCOMPARE(f.window.FileName(), COLUMN);

        QTemporaryDir dir;
        f.dialogs->saveNames = {dir.filePath("copy.sec")};
        f.window.ModelChanged();
        press(QKeySequence::SaveAs, "Ctrl+Shift+S");
        QCOMPARE(f.window.FileName(), dir.filePath("copy.sec"));
        QVERIFY(!f.window.IsModified());

        f.model.BARS[1].DB = 32;
        f.window.ModelChanged();
        QTest::keyClick(&f.window, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!f.window.IsModified());
        QCOMPARE(f.model.OP_MODE, 0); // not the selection mode
        Fixture reopened;
        reopened.Open(dir.filePath("copy.sec"));
        QCOMPARE(reopened.model.BARS[1].DB, 32.0);

        const double scale = f.model.VIEW_SCALE;
        press(QKeySequence::ZoomIn);
        QVERIFY(f.model.VIEW_SCALE > scale);
        press(QKeySequence::ZoomOut);
        QVERIFY(qFuzzyCompare(f.model.VIEW_SCALE, scale));

        QTest::keyClick(&f.window, Qt::Key_F1);
        QList<QTextBrowser*> pages = f.window.findChildren<QTextBrowser*>();
        QVERIFY(pages.size() == 1 && pages[0]->isVisible());
        pages[0]->close();
        QApplication::setActiveWindow(&f.window);

        press(QKeySequence::New);
        QCOMPARE(f.window.FileName(), QString());
        QCOMPARE(f.model.NBAR, 0);

        press(QKeySequence::Quit, "Ctrl+Q");
        QVERIFY(!f.window.isVisible());
    }

    // Alt and a caption's underlined letter, or F10, open a menu from the keyboard.
    void menusOpenFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Alt+F") << int(Qt::Key_F) << int(Qt::AltModifier) << "&File";
        QTest::newRow("Alt+R") << int(Qt::Key_R) << int(Qt::AltModifier) << "&Rebar";
        QTest::newRow("Alt+A") << int(Qt::Key_A) << int(Qt::AltModifier) << "&Analysis";
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << "&File";
    }
    void menusOpenFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, menu);
        Fixture f;
        f.window.show();
        QApplication::setActiveWindow(&f.window);
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTest::keyClick(&f.window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QMenu* open = nullptr;
        for (QAction* m : f.window.menuBar()->actions())
            if (m->menu()->isVisible())
                open = m->menu();
        QVERIFY(open);
        QCOMPARE(open->title(), menu);
        open->close();
    }

    // Escape leaves the select and add modes as a right click does.
    void escapeLeavesTheCanvasModes_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("mode");
        QTest::newRow("select") << "Select the Rebars" << 12;
        QTest::newRow("add") << "Add Single Point Rebar" << 22;
    }
    void escapeLeavesTheCanvasModes()
    {
        QFETCH(QString, command);
        QFETCH(int, mode);
        MouseFixture f({{0, 20}, {50, 20}});
        f.Click(command);
        QCOMPARE(f.model.OP_MODE, mode);
        f.Canvas()->setFocus();
        QTest::keyClick(f.Canvas(), Qt::Key_Escape);
        QCOMPARE(f.model.OP_MODE, 0);
        QCOMPARE(f.window.LowerStatus()->Text(1), QString("None"));
        // The canvas takes clicks as before: nothing is added or selected.
        QTest::mouseClick(f.Canvas(), Qt::LeftButton, {}, QPoint(60, 60));
        QCOMPARE(f.model.NBAR, 2);
    }

    // A tool window closes on Escape, even from one of its edits, and on the
    // platform's Close key.
    void toolWindowsCloseOnEscapeAndCloseKey_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("escape");
        QTest::newRow("material, Escape") << int(korsec::ui::WindowId::Material) << true;
        QTest::newRow("general, Escape") << int(korsec::ui::WindowId::GeneralSetting) << true;
        QTest::newRow("typical builder, Escape") << int(korsec::ui::WindowId::TypicalBuilder) << true;
        QTest::newRow("material, Close") << int(korsec::ui::WindowId::Material) << false;
    }
    void toolWindowsCloseOnEscapeAndCloseKey()
    {
        QFETCH(int, window);
        QFETCH(bool, escape);
        Fixture f;
        f.window.show();
        const auto id = static_cast<korsec::ui::WindowId>(window);
        f.window.ShowWindow(id);
        QWidget* w = f.window.windows().Window(id);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QLineEdit* edit = w->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->setFocus();
        if (escape)
            QTest::keyClick(edit, Qt::Key_Escape);
        else
            QTest::keySequence(edit, QKeySequence::keyBindings(QKeySequence::Close).value(0));
        QVERIFY(!w->isVisible());
        QVERIFY(f.window.isVisible());
    }

    // "Help" shows the page built into the program, one window however often.
    void helpShowsTheShippedPage()
    {
        Fixture f;
        QAction* help = f.MenuItem("Help", "Help");
        help->trigger();
        help->trigger();
        QList<QTextBrowser*> pages = f.window.findChildren<QTextBrowser*>();
        QCOMPARE(pages.size(), qsizetype(1));
        QVERIFY(pages[0]->isVisible());
        QCOMPARE(pages[0]->windowTitle(), QString("KOR Section Help"));
        QVERIFY(pages[0]->toPlainText().contains("Fiber Section Mesh"));
        QVERIFY(pages[0]->toPlainText().contains("Ctrl+Shift+R")); // the keys' table
    }

    void meshWithTypedSizeFillsFibersAndPropertyBoxes()
    {
        Fixture f;
        f.Open(COLUMN);
        QVERIFY(f.notifier.messages.empty());
        QLineEdit* mesh = f.window.MeshSizeEdit();
        mesh->clear();
        QTest::keyClicks(mesh, "50");
        f.window.RebarGrade()->setCurrentIndex(2);
        f.Click("Fiber Section Mesh");

        QVERIFY(f.notifier.messages.empty());
        QCOMPARE(f.model.MESH_SIZE, 50.0);
        QVERIFY(f.model.NFIB > 0);
        QCOMPARE(f.window.LowerStatus()->Text(3), QString::number(f.model.NFIB));
        const korsec::SectionPropertyTexts t = korsec::AreaRatioTexts(f.model);
        const QStringList expected = {QString::fromStdString(t.sectionArea), QString::fromStdString(t.rebarArea),
                                      QString::fromStdString(t.steelArea), QString::fromStdString(t.rebarRatio),
                                      QString::fromStdString(t.steelRatio)};
        for (size_t i = 0; i < 5; ++i)
            QCOMPARE(f.window.PropertyBoxes()[i]->text(), expected[int(i)]);
        QVERIFY(!expected[0].isEmpty());
        QVERIFY(f.window.IsModified());

        f.Click("Delete All Mesh");
        QCOMPARE(f.model.NFIB, 0);
        QCOMPARE(f.window.LowerStatus()->Text(3), QString("0"));

        // A mesh size that is not a number is reported by its caption, and
        // the cursor is put into it.
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        mesh->setText("abc");
        f.Click("Fiber Section Mesh");
        QCOMPARE(f.notifier.messages, std::vector<std::string>{"Mesh Size: 'abc' is not a valid floating point value"});
        QCOMPARE(f.window.focusWidget(), mesh);
        QCOMPARE(mesh->selectedText(), QString("abc"));
    }

    // The view is fitted to the canvas, not to the window around it: a wide
    // section is whole and centred in what the user sees, and is fitted again
    // when the window changes size.
    void viewFitsTheCanvasAndFollowsItsSize()
    {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.Open(QString::fromStdString(korsec::test::SourcePath("examples/composite-03-rect-src-column.sec")));
        f.window.MeshSizeEdit()->setText("100");
        f.Click("Fiber Section Mesh");
        QVERIFY(f.notifier.messages.empty());
        const QWidget* canvas = f.window.canvas();
        double scale = 0;
        for (const QSize size : {QSize(1139, 777), QSize(1500, 950), QSize(1000, 800)}) {
            f.window.resize(size);
            QTRY_COMPARE(f.window.size(), size);
            const korsec::render::ViewTransform v = f.window.canvas()->View();
            QCOMPARE(QSize(v.W, v.H), canvas->size());
            QRect box;
            for (int i = 0; i < f.model.NCONC_POINT; ++i)
                box |=
                    QRect(v.InputToScreen(f.model.CONC_POLY[size_t(i)].X, f.model.CONC_POLY[size_t(i)].Y), QSize(1, 1));
            for (int i = 1; i <= f.model.NBAR; ++i) {
                const QPoint c = v.InputToScreen(f.model.BARS[size_t(i)].X, f.model.BARS[size_t(i)].Y);
                const int r = int(std::ceil(f.model.BARS[size_t(i)].DB / 2 * v.SCALE));
                QVERIFY(box.contains(QRect(c - QPoint(r, r), c + QPoint(r, r))));
            }
            QVERIFY2(canvas->rect().contains(box), qPrintable(QString("%1x%2").arg(size.width()).arg(size.height())));
            QVERIFY((box.center() - canvas->rect().center()).manhattanLength() <= 2);
            QVERIFY(f.model.VIEW_SCALE != scale);
            scale = f.model.VIEW_SCALE;
        }
    }

    // The deletes ask nothing: Undo gives the section back.
    void deleteAllSectionAsksNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("all") << "Delete All Section";
        QTest::newRow("steel") << "Delete Steel Section";
    }

    void deleteAllSectionAsksNothing()
    {
        QFETCH(QString, button);
        Fixture f;
        f.Open(QString::fromStdString(korsec::test::SourcePath("examples/composite-03-rect-src-column.sec")));
        const int bars = f.model.NBAR, steel = f.model.NSTEELPOLY;
        QVERIFY(bars > 0 && steel > 0);
        f.Click(button);
        QVERIFY(f.notifier.questions.empty());
        const bool all = button == "Delete All Section";
        QCOMPARE(f.model.NBAR, all ? 0 : bars);
        QCOMPARE(f.model.NSTEELPOLY, 0);
        QCOMPARE(f.window.LowerStatus()->Text(7), QString::number(f.model.NBAR));
        QVERIFY(f.window.IsModified());
    }

    void openRefusesAFileThatIsNotASection()
    {
        Fixture f;
        f.Open(COLUMN);
        const int bars = f.model.NBAR;
        QCOMPARE(f.window.FileName(), COLUMN);
        QCOMPARE(f.dialogs->filters, QStringList{"SectionModel|*.sec"});

        QTemporaryDir dir;
        const QString binary = dir.filePath("binary.sec");
        QFile file(binary);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\x00\x01\x02\xff\xfe POLY START", 16));
        file.close();
        for (const QString& path :
             {QString::fromStdString(korsec::test::SourcePath("examples/composite-column.dxf")), binary}) {
            f.notifier.messages.clear();
            f.Open(path);
            QCOMPARE(f.notifier.messages.size(), size_t(1));
            QCOMPARE(f.model.NBAR, bars);
            QCOMPARE(f.model.NCONC_POINT, 4);
            QCOMPARE(f.window.FileName(), COLUMN);
        }
    }

    void saveAsThenReopen()
    {
        Fixture f;
        f.Open(COLUMN);
        f.model.BARS[1].DB = 32; // an edit the file must keep
        f.window.ModelChanged();
        QTemporaryDir dir;
        const QString saved = dir.filePath("copy.sec");
        f.dialogs->saveNames << dir.filePath("copy"); // typed without the extension
        f.window.SaveAs1Click();
        QVERIFY(QFile::exists(saved));
        QCOMPARE(f.window.FileName(), saved);
        QVERIFY(!f.window.IsModified());

        Fixture g;
        g.Open(saved);
        QCOMPARE(g.model.NBAR, f.model.NBAR);
        for (int i = 1; i <= f.model.NBAR; ++i) {
            QCOMPARE(g.model.BARS[size_t(i)].X, f.model.BARS[size_t(i)].X);
            QCOMPARE(g.model.BARS[size_t(i)].DB, f.model.BARS[size_t(i)].DB);
        }
        // Save writes to the file it came from without asking.
        g.window.ModelChanged();
        g.window.ToolButton3Click();
        QVERIFY(g.dialogs->filters.size() == 1 && !g.window.IsModified());
    }

    void fileFiltersAsTheDialogsTakeThem()
    {
        QCOMPARE(korsec::ui::QtFileFilter("SectionModel|*.sec"), QString("SectionModel (*.sec)"));
        QCOMPARE(korsec::ui::QtFileFilter("AutoCAD_DXF|*.dxf"), QString("AutoCAD_DXF (*.dxf)"));
        QCOMPARE(korsec::ui::QtFileFilter("*.sec|*.sec"), QString("*.sec (*.sec)"));
    }

    // A name typed without an extension gets the chosen filter's.
    void saveNamesGetTheFiltersExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("saved");
        const QString sec = "SectionModel|*.sec";
        QTest::newRow("section") << "/tmp/mycol" << sec << 0 << "/tmp/mycol.sec";
        QTest::newRow("workbook") << "tables"
                                  << "Excel Workbook|*.xlsx" << 0 << "tables.xlsx";
        QTest::newRow("second filter") << "surface"
                                       << "Bitmap|*.bmp|PNG Image|*.png" << 1 << "surface.png";
        QTest::newRow("pattern list") << "photo"
                                      << "JPEG|*.jpg;*.jpeg" << 0 << "photo.jpg";
        QTest::newRow("own extension") << "mycol.txt" << sec << 0 << "mycol.txt";
        QTest::newRow("dot in a folder only") << "/tmp/v1.2/mycol" << sec << 0 << "/tmp/v1.2/mycol.sec";
        QTest::newRow("trailing dot") << "mycol." << sec << 0 << "mycol.sec";
        QTest::newRow("any file") << "notes"
                                  << "All Files|*.*" << 0 << "notes";
        QTest::newRow("no such filter") << "mycol" << sec << 3 << "mycol";
        QTest::newRow("cancelled") << "" << sec << 0 << "";
    }

    void saveNamesGetTheFiltersExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(int, chosen);
        QFETCH(QString, saved);
        const QByteArray f = filter.toUtf8();
        QCOMPARE(korsec::ui::WithFilterExtension(typed, f.constData(), chosen), saved);
        FakeDialogs dialogs;
        dialogs.saveNames << typed;
        dialogs.saveFilter = chosen;
        QCOMPARE(static_cast<FileDialogs&>(dialogs).SaveFileName(nullptr, f.constData()), saved);
    }

    void cadCommandsThroughTheirDialogs()
    {
        Fixture f;
        f.Open(COLUMN);
        QTemporaryDir dir;
        f.dialogs->filters.clear();
        f.dialogs->saveNames << dir.filePath("out.dxf") << dir.filePath("out.xtract");
        f.Click("Export to DXF File");
        f.window.ToolButtons()[3]->click(); // XTRACT export
        QVERIFY(QFileInfo(dir.filePath("out.dxf")).size() > 0);
        QVERIFY(QFileInfo(dir.filePath("out.xtract")).size() > 0);
        QVERIFY(!f.window.IsModified());

        // No CAD application here: the reason is shown and nothing changes.
        f.Click("Import Section From CAD (2016)");
        QCOMPARE(f.notifier.messages.size(), size_t(1));
        QVERIFY(QString::fromStdString(f.notifier.messages[0]).startsWith("No CAD application is running"));
        QVERIFY(!f.window.IsModified());

        f.dialogs->openNames << QString::fromStdString(korsec::test::SourcePath("examples/composite-column.dxf"));
        f.Click("Import From DXF File");
        QCOMPARE(f.dialogs->filters, (QStringList{"AutoCAD_DXF|*.dxf", "*.sec|*.sec", "AutoCAD_DXF|*.dxf"}));
        QVERIFY(f.model.NSTEELPOLY > 0);
        QVERIFY(f.window.IsModified());
        QCOMPARE(f.window.LowerStatus()->Text(11), QString::number(f.model.NSTEELPOLY));
    }

    // A drawing the import refuses shows why and leaves the section and its
    // saved state as they were; one in metres is scaled, and says so.
    void dxfImportRefusesOrSaysItsUnits()
    {
        Fixture f;
        f.Open(COLUMN);
        const int bars = f.model.NBAR;
        const auto drawing = [](const char* name) {
            return QString::fromStdString(korsec::test::SourcePath(std::string("fuzz/corpus/dxf/") + name));
        };
        f.dialogs->openNames << drawing("circle-radius-0.dxf");
        f.Click("Import From DXF File");
        QCOMPARE(f.notifier.messages,
                 std::vector<std::string>{"The CIRCLE with handle 2B (radius 0) makes a bar of 0 mm: a bar diameter "
                                          "must be greater than 0 and at most 1000 mm (line 44)"});
        QCOMPARE(f.model.NBAR, bars);
        QCOMPARE(f.window.FileName(), COLUMN);
        QVERIFY(!f.window.IsModified());

        f.notifier.messages.clear();
        f.dialogs->openNames << drawing("units-metres.dxf");
        f.Click("Import From DXF File");
        QCOMPARE(
            f.notifier.messages,
            std::vector<std::string>{"The drawing is in metres; its coordinates were scaled by 1000 to millimetres."});
        QCOMPARE(f.model.ZONE_XMAX, 450.0);
        QCOMPARE(f.model.BARS[1].DB, 25.0);
        QVERIFY(f.window.IsModified());
    }

    void unsavedChangesAreOfferedForSaving()
    {
        Fixture f;
        f.Open(COLUMN);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));

        // Unchanged: nothing is asked.
        f.dialogs->openNames << COLUMN;
        f.window.ToolButton2Click();
        QCOMPARE(f.dialogs->saveQuestions, 0);

        // Cancel keeps the window and the section.
        QTest::keyClick(f.window.ConcreteGrade(), Qt::Key_Down); // another grade: a change
        f.dialogs->answer = FileDialogs::Answer::Cancel;
        QVERIFY(!f.window.close());
        QVERIFY(f.window.isVisible());
        f.Open(QString::fromStdString(korsec::test::SourcePath("examples/square400.sec")));
        QCOMPARE(f.window.FileName(), COLUMN);
        f.window.ToolButton1Click();
        QCOMPARE(f.model.NCONC_POINT, 4);
        QCOMPARE(f.dialogs->saveQuestions, 3);
        QVERIFY(f.notifier.questions.empty()); // New stopped before its own question

        // Yes saves first (to the section's file), then the window closes.
        QTemporaryDir dir;
        const QString copy = dir.filePath("copy.sec");
        QVERIFY(QFile::copy(COLUMN, copy));
        f.Open(copy); // Cancel again: still the old file
        f.dialogs->answer = FileDialogs::Answer::No;
        f.Open(copy);
        QCOMPARE(f.window.FileName(), copy);
        QTest::keyClick(f.window.ConcreteGrade(), Qt::Key_Down);
        QFile::remove(copy);
        f.dialogs->answer = FileDialogs::Answer::Yes;
        QVERIFY(f.window.close());
        QVERIFY(QFile::exists(copy));
    }

    // The band's left and top edges belong to it, its right and bottom ones
    // not, whichever corner the drag starts from.
    void bandSelectsBarsOnItsLeftAndTopEdges()
    {
        struct Case {
            const char* name;
            QPoint from, to; // relative to the bar's pixel
            bool selected;
        };
        const Case cases[] = {
            {"bar on the left edge", {0, -10}, {10, 10}, true},
            {"bar on the top edge", {-10, 0}, {10, 10}, true},
            {"bar on the right edge", {-10, -10}, {0, 10}, false},
            {"bar on the bottom edge", {-10, -10}, {10, 0}, false},
            {"bar inside", {-10, -10}, {10, 10}, true},
            {"dragged up and left, bar on the left edge", {10, 10}, {0, -10}, true},
            {"dragged up and left, bar on the bottom edge", {10, 0}, {-10, -10}, false},
        };
        for (const Case& c : cases) {
            MouseFixture f({{50, 20}});
            f.Click("Select the Rebars");
            QCOMPARE(f.model.OP_MODE, 12);
            QCOMPARE(f.window.LowerStatus()->Text(1), QString("Select Rebars"));
            const QPoint bar = f.Pixel(1);
            QTest::mousePress(f.Canvas(), Qt::LeftButton, {}, bar + c.from);
            QCOMPARE(f.model.OP_MODE, 13);
            QTest::mouseMove(f.Canvas(), bar + c.to);
            QTest::mouseRelease(f.Canvas(), Qt::LeftButton, {}, bar + c.to);
            QVERIFY2(f.Selection() == (c.selected ? std::vector<int>{1} : std::vector<int>{}), c.name);
            QCOMPARE(f.model.OP_MODE, 12);
            QCOMPARE(f.window.LowerStatus()->Text(9), QString::number(c.selected ? 1 : 0));
        }
    }

    void bandIsDrawnOverThePictureWhileDragged()
    {
        MouseFixture f({});
        f.Click("Select the Rebars");
        const QPoint from(100, 100), to(200, 160);
        QTest::mousePress(f.Canvas(), Qt::LeftButton, {}, from);
        QTest::mouseMove(f.Canvas(), to);
        auto darkOnTopEdge = [&] {
            const QImage shot = f.Canvas()->grab().toImage();
            int dark = 0;
            for (int x = from.x(); x <= to.x(); ++x)
                dark += shot.pixelColor(x, from.y()).lightness() < 128;
            return dark;
        };
        QVERIFY(darkOnTopEdge() > 20);
        QTest::mouseRelease(f.Canvas(), Qt::LeftButton, {}, to);
        QCOMPARE(darkOnTopEdge(), 0);
        QCOMPARE(f.window.canvas()->Picture().pixelColor(150, 100), QColor(Qt::white)); // never in the buffer
    }

    void secondBandAddsWithoutDuplicates()
    {
        MouseFixture f({{0, 20}, {50, 20}, {100, 20}});
        f.Click("Select the Rebars");
        f.Drag(f.Pixel(1) - QPoint(5, 5), f.Pixel(2) + QPoint(5, 5));
        QCOMPARE(f.Selection(), (std::vector<int>{1, 2}));
        f.Drag(f.Pixel(3) + QPoint(5, 5), f.Pixel(2) - QPoint(5, 5));
        QCOMPARE(f.Selection(), (std::vector<int>{1, 2, 3}));
    }

    void rightClickEmptiesTheSelection()
    {
        MouseFixture f({{0, 20}, {50, 20}});
        f.Click("Select the Rebars");
        f.Drag(f.Pixel(1) - QPoint(5, 5), f.Pixel(2) + QPoint(5, 5));
        QCOMPARE(f.model.NSEL_BAR, 2);
        QTest::mouseClick(f.Canvas(), Qt::RightButton, {}, QPoint(50, 50));
        QCOMPARE(f.model.NSEL_BAR, 0);
        QCOMPARE(f.model.OP_MODE, 0);
        QCOMPARE(f.window.LowerStatus()->Text(1), QString("None"));
        QCOMPARE(f.window.LowerStatus()->Text(9), QString("0"));

        // During a drag: the band ends and nothing is selected.
        f.Click("Select the Rebars");
        QTest::mousePress(f.Canvas(), Qt::LeftButton, {}, f.Pixel(1) - QPoint(5, 5));
        QTest::mouseMove(f.Canvas(), f.Pixel(2) + QPoint(5, 5));
        QTest::mousePress(f.Canvas(), Qt::RightButton, {}, f.Pixel(2) + QPoint(5, 5));
        QTest::mouseRelease(f.Canvas(), Qt::LeftButton, {}, f.Pixel(2) + QPoint(5, 5));
        QCOMPARE(f.model.NSEL_BAR, 0);
        QCOMPARE(f.model.OP_MODE, 0);
    }

    // Move view: a drag pans and leaves the window in move-view mode; the
    // middle button pans from any mode.
    void dragPansTheView()
    {
        MouseFixture f({});
        f.model.VIEW_SCALE = 2;
        f.window.ToolButton9Click();
        QCOMPARE(f.model.OP_MODE, 2);
        f.Drag({300, 300}, {340, 280});
        QCOMPARE(f.model.VIEW_CX, -20.0);
        QCOMPARE(f.model.VIEW_CY, -10.0);
        QCOMPARE(f.model.OP_MODE, 2);

        QTest::mouseClick(f.Canvas(), Qt::RightButton, {}, QPoint(50, 50));
        QCOMPARE(f.model.OP_MODE, 0);
        f.Drag({300, 300}, {280, 300}, Qt::MiddleButton);
        QCOMPARE(f.model.VIEW_CX, -10.0);
        QCOMPARE(f.model.OP_MODE, 2);
    }

    void wheelZoomsAboutTheWindowCentre()
    {
        MouseFixture f({});
        f.model.VIEW_CX = 30;
        f.model.VIEW_CY = -15;
        f.model.VIEW_SCALE = 0.5;
        const auto v = f.View();
        const QPointF centre = v.FromScreen(v.W / 2.0, v.H / 2.0);
        for (int i = 0; i < 5; ++i)
            f.Wheel(1);
        QVERIFY(qFuzzyCompare(f.model.VIEW_SCALE, 0.5 * std::pow(1.1, 5)));
        QCOMPARE(f.View().FromScreen(v.W / 2.0, v.H / 2.0), centre);
        for (int i = 0; i < 10; ++i)
            f.Wheel(-1);
        QVERIFY(qFuzzyCompare(f.model.VIEW_SCALE, 0.5 / std::pow(1.1, 5)));
        QCOMPARE(f.View().FromScreen(v.W / 2.0, v.H / 2.0), centre);
        for (int i = 0; i < 5; ++i)
            f.Wheel(1);
        QVERIFY(qFuzzyCompare(f.model.VIEW_SCALE, 0.5));
    }

    void cursorPositionInWholeMillimetres()
    {
        MouseFixture f({});
        StatusPanels* upper = f.window.UpperStatus();
        f.model.VIEW_SCALE = 0;
        QTest::mouseMove(f.Canvas(), QPoint(200, 200));
        QCOMPARE(upper->Text(1), QString()); // no scale: nothing shown

        f.model.VIEW_CX = 10.3;
        f.model.VIEW_CY = 3.1;
        f.model.VIEW_SCALE = 2.5;
        const QPoint at = f.View().ToScreen(125, -40);
        const QPointF back = f.View().FromScreen(at.x(), at.y()); // a fraction of a millimetre off
        QVERIFY(back.x() != 125 && back.y() != -40);
        QTest::mouseMove(f.Canvas(), at);
        QCOMPARE(upper->Text(1), QString("X=125.00,Y=-40.00[mm]"));
    }

    void clickAddsA20mmBar()
    {
        MouseFixture f({{0, 0}});
        f.Click("Add Single Point Rebar");
        QCOMPARE(f.model.OP_MODE, 22);
        const QPoint at = f.View().InputToScreen(250, -100);
        QTest::mouseClick(f.Canvas(), Qt::LeftButton, {}, at);
        QTest::mouseClick(f.Canvas(), Qt::LeftButton, {}, at + QPoint(3, 0));
        QCOMPARE(f.model.NBAR, 3);
        // Exactly where the pixel maps back to, within half a pixel of the aim, not snapped.
        const QPointF back = f.View().FromScreenToInput(at.x(), at.y());
        QCOMPARE(f.model.BARS[2].X, back.x());
        QCOMPARE(f.model.BARS[2].Y, back.y());
        QVERIFY(std::abs(back.x() - 250) <= 0.5 && std::abs(back.y() + 100) <= 0.5);
        QCOMPARE(f.model.BARS[2].DB, 20.0);
        QCOMPARE(f.model.BARS[3].X, back.x() + 3);
        QCOMPARE(f.model.BARS[3].DB, 20.0);
        QCOMPARE(f.model.OP_MODE, 22);
        QVERIFY(f.window.IsModified());
        QCOMPARE(f.window.LowerStatus()->Text(7), QString("3"));
        // The new bar is drawn in magenta.
        QCOMPARE(f.window.canvas()->Picture().pixelColor(at - QPoint(5, 0)), QColor(255, 0, 255));
    }

    void deleteKeyDeletesTheSelectedBars()
    {
        MouseFixture f({{10, 20}, {20, 20}, {30, 20}, {40, 20}, {50, 20}});
        f.Click("Select the Rebars");
        f.Drag(f.Pixel(2) - QPoint(3, 3), f.Pixel(2) + QPoint(3, 3));
        QCOMPARE(f.model.NSEL_BAR, 1);
        QTest::keyClick(f.Canvas(), Qt::Key_Delete);
        QCOMPARE(f.model.NBAR, 4);
        std::vector<double> xs;
        for (int i = 1; i <= f.model.NBAR; ++i)
            xs.push_back(f.model.BARS[i].X);
        QCOMPARE(xs, (std::vector<double>{10, 50, 30, 40}));
        QCOMPARE(f.model.NSEL_BAR, 0);
        QCOMPARE(f.window.LowerStatus()->Text(7), QString("4"));
    }
    // An engineer's session from opening a file to opening it again.
    void openEditSaveCloseAndReopen()
    {
        QTemporaryDir dir;
        const QString saved = dir.filePath("column-edited.sec");
        QImage before;
        std::vector<std::pair<QPointF, double>> bars;
        {
            MouseFixture f({});
            f.Open(COLUMN);
            QLineEdit* meshSize = f.window.MeshSizeEdit();
            meshSize->selectAll();
            QTest::keyClicks(meshSize, "50");
            f.Click("Fiber Section Mesh");
            QVERIFY(f.model.NFIB > 0);

            // The top row of four bars, y = 440, inside one band.
            f.Click("Select the Rebars");
            std::vector<int> top;
            for (int i = 1; i <= f.model.NBAR; ++i)
                if (f.model.BARS[size_t(i)].Y == 440)
                    top.push_back(i);
            QCOMPARE(top.size(), size_t(4));
            QPoint left = f.Pixel(top[0]), right = left;
            for (int i : top) {
                left.setX(std::min(left.x(), f.Pixel(i).x()));
                right.setX(std::max(right.x(), f.Pixel(i).x()));
            }
            f.Drag(left - QPoint(6, 6), right + QPoint(6, 6));
            QCOMPARE(f.Selection().size(), size_t(4));

            f.Click("Assign Rebar Properties");
            QWidget* assign = f.window.windows().Window(korsec::ui::WindowId::RebarDiameter);
            QVERIFY(assign->isVisible());
            QLineEdit* diameter = assign->findChild<QLineEdit*>("Edit1");
            diameter->selectAll();
            QTest::keyClicks(diameter, "32");
            for (QPushButton* b : assign->findChildren<QPushButton*>())
                if (b->text() == "Assign")
                    QTest::mouseClick(b, Qt::LeftButton);
            QVERIFY(!assign->isVisible());
            for (int i : top)
                QCOMPARE(f.model.BARS[size_t(i)].DB, 32.0);

            f.Click("Add Single Point Rebar");
            QTest::mouseClick(f.Canvas(), Qt::LeftButton, {}, f.View().InputToScreen(0, 0));
            QCOMPARE(f.model.NBAR, 13);
            QVERIFY(f.window.IsModified());
            // Until the section is meshed again the new bar and the wider
            // ones show in magenta round the fibers of the old mesh.
            f.Click("Fiber Section Mesh");

            f.dialogs->saveNames << saved;
            f.window.SaveAs1Click();
            QVERIFY(!f.window.IsModified());
            f.window.ToolButton10Click(); // Fit
            before = f.window.canvas()->Picture();
            for (int i = 1; i <= f.model.NBAR; ++i)
                bars.emplace_back(QPointF(f.model.BARS[size_t(i)].X, f.model.BARS[size_t(i)].Y),
                                  f.model.BARS[size_t(i)].DB);
            QVERIFY(f.window.close()); // saved: closes without a question
            QCOMPARE(f.dialogs->saveQuestions, 0);
        }

        MouseFixture g({});
        g.Open(saved);
        QCOMPARE(g.notifier.messages, std::vector<std::string>{});
        std::vector<std::pair<QPointF, double>> reopened;
        for (int i = 1; i <= g.model.NBAR; ++i)
            reopened.emplace_back(QPointF(g.model.BARS[size_t(i)].X, g.model.BARS[size_t(i)].Y),
                                  g.model.BARS[size_t(i)].DB);
        // The file keeps five decimals of a millimetre.
        QCOMPARE(reopened.size(), bars.size());
        for (size_t i = 0; i < bars.size(); ++i) {
            QVERIFY(std::abs(reopened[i].first.x() - bars[i].first.x()) <= 0.5e-5);
            QVERIFY(std::abs(reopened[i].first.y() - bars[i].first.y()) <= 0.5e-5);
            QCOMPARE(reopened[i].second, bars[i].second);
        }
        QLineEdit* meshSize = g.window.MeshSizeEdit();
        meshSize->selectAll();
        QTest::keyClicks(meshSize, "50");
        g.Click("Fiber Section Mesh");
        g.window.ToolButton10Click();
        QCOMPARE(g.window.canvas()->Picture(), before);
    }
    // The area boxes follow the section itself, meshed or not.
    void propertyBoxesFollowEveryChange()
    {
        Fixture f;
        f.Open(COLUMN);
        const auto boxes = [&] {
            QStringList texts;
            for (const QLineEdit* box : f.window.PropertyBoxes())
                texts << box->text();
            return texts;
        };
        QCOMPARE(boxes(), (QStringList{"800000", "5888", "0", "0.74", "0.00"}));
        for (int bar : {2, 3, 10, 11})
            korsec::AddSelectedBar(f.model, bar);
        f.Click("Delete Selected Rebars");
        QCOMPARE(boxes(), (QStringList{"800000", "3925", "0", "0.49", "0.00"}));
        QCOMPARE(f.window.LowerStatus()->Text(7), QString("8"));

        Type(f.window.MeshSizeEdit(), "50");
        f.Click("Fiber Section Mesh");
        QCOMPARE(boxes(), (QStringList{"800000", "3925", "0", "0.49", "0.00"}));
        korsec::AddSelectedBar(f.model, 1);
        f.Click("Delete Selected Rebars");
        QCOMPARE(boxes(), (QStringList{"800000", "3434", "0", "0.43", "0.00"}));
        QCOMPARE(f.model.NFIB, 0); // the mesh of nine bars is gone with the ninth
        QCOMPARE(f.window.LowerStatus()->Text(3), QString("0"));

        f.Click("Delete All Section");
        QCOMPARE(boxes(), (QStringList{"0", "0", "0", "0.00", "0.00"}));
        f.dialogs->answer = FileDialogs::Answer::No;
        f.window.ToolButton1Click(); // New
        QCOMPARE(boxes(), (QStringList{"", "", "", "", ""}));
    }

    // `korsec FILE.sec`: the window shows the file's section and counts, and
    // Save writes to that file.
    void sectionOfTheCommandLineIsShown()
    {
        Fixture f;
        QVERIFY(korsec::ui::OpenStartupSection(f.model, {"korsec", COLUMN}, f.notifier));
        f.window.ShowStartupSection(COLUMN);
        QCOMPARE(f.window.LowerStatus()->Text(5), QString("4"));
        QCOMPARE(f.window.LowerStatus()->Text(7), QString("12"));
        QCOMPARE(f.window.PropertyBoxes()[1]->text(), QString("5888"));
        QCOMPARE(f.window.FileName(), COLUMN);
        QVERIFY(!f.window.IsModified());
        Fixture opened; // the view as Open fits it
        opened.Open(COLUMN);
        QCOMPARE(f.model.VIEW_SCALE, opened.model.VIEW_SCALE);
        QCOMPARE(f.model.VIEW_CX, opened.model.VIEW_CX);
        QCOMPARE(f.model.VIEW_CY, opened.model.VIEW_CY);
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
