// Help where the eye is: every edit of every window says what it holds and
// in which unit, every toolbar button names the command it runs, the main
// window's status bar shows the tip of what the mouse rests on, and the
// toolbar's pictures show their commands, with text beside or under them
// on request.
#include "model/SectionModel.h"
#include "support/TemporarySettings.h"
#include "ui/main/MainWindow.h"
#include "ui/main/WindowHost.h"
#include "ui/widgets/CommandIcons.h"
#include "ui/widgets/StatusPanels.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

using korsec::RecordingNotifier;
using korsec::SectionModel;
using korsec::ui::MainWindow;
using korsec::ui::Pictogram;
using korsec::ui::WindowId;

// QTest::addColumn and QFETCH carry their values in a QVariant, so the id has to be a known meta
// type before tipsNameTheirUnits can have a column of it. The macro specialises a template of Qt's
// and must stand outside every namespace.
Q_DECLARE_METATYPE(WindowId)

namespace {

// The order of the members matters. The temporary settings come first because the main window
// reads the toolbar style while it is built. The model and the notifier come before the window
// that is built on them, and since members are destroyed in reverse, the window goes first.
struct Fixture {
    korsec::test::TemporarySettings settings;
    SectionModel model;
    RecordingNotifier notifier;
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>(model, notifier);
};

// The edits a user types into or reads off WINDOW itself (not those of the
// windows it owns, nor the line edit inside a combo box).
QList<QWidget*> EditsOf(QWidget* window)
{
    QList<QWidget*> edits;
    // The search goes down through all descendants, which takes in the windows WINDOW owns, so a
    // widget whose own top-level window is another one is passed over.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window)
            continue;
        // An editable combo box and a spin box keep a line edit of their own as a direct child.
        // The box itself goes into the list, so taking the inner edit too would count one control
        // twice.
        const bool inside =
            qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget());
        if ((qobject_cast<QLineEdit*>(w) && !inside) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w))
            edits << w;
    }
    return edits;
}

// The layout under ROOT that holds W itself.
QLayout* LayoutHolding(QLayout* root, QWidget* w)
{
    // A null layout is an ordinary case here: a widget may have no layout, and the recursion below
    // passes item->layout(), which is null for an item holding a widget or a spacer.
    if (!root)
        return nullptr;
    for (int i = 0; i < root->count(); ++i) {
        QLayoutItem* item = root->itemAt(i);
        if (item->widget() == w)
            return root;
        // The search goes depth first and returns the innermost layout, the one whose item is W.
        // Beside needs that one, because only there does indexOf give W's place.
        if (QLayout* inner = LayoutHolding(item->layout(), w))
            return inner;
    }
    return nullptr;
}

// The widget beside LABEL in its grid, form or row.
QWidget* Beside(QLabel* label)
{
    // LABEL must have a parent widget; Field checks that before it calls.
    QLayout* layout = LayoutHolding(label->parentWidget()->layout(), label);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        // The call also fills in the spans, which are not used. A label spanning two columns
        // therefore finds itself at column + 1, and Field passes it over since a label is no edit.
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
        QLayoutItem* item = grid->itemAtPosition(row, column + 1);
        return item ? item->widget() : nullptr;
    }
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        int row = 0;
        // The role is asked for by the call alone; the widget wanted is the one in the field
        // column of the label's row.
        QFormLayout::ItemRole role;
        form->getWidgetPosition(label, &row, &role);
        QLayoutItem* item = form->itemAt(row, QFormLayout::FieldRole);
        return item ? item->widget() : nullptr;
    }
    if (layout) {
        // In a row or column layout the neighbour is the next item. Past the last one itemAt gives
        // null, and a spacer or a nested layout gives a null widget.
        QLayoutItem* item = layout->itemAt(layout->indexOf(label) + 1);
        return item ? item->widget() : nullptr;
    }
    return nullptr;
}

// The edit of WINDOW named NAME, or the one beside the caption NAME, as the
// engineer finds it on the screen.
QWidget* Field(QWidget* window, const QString& name)
{
    // Object names are tried before captions, so a name such as "Edit1" is settled here and the
    // labels are searched only when no edit bears it.
    const QList<QWidget*> edits = EditsOf(window);
    for (QWidget* e : edits)
        if (e->objectName() == name)
            return e;
    // The caption has to match the label's whole text, units and spaces included. A label with no
    // edit beside it does not end the search, so the same words may also stand elsewhere in the
    // window as a heading.
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->window() == window && label->text() == name && label->parentWidget())
            if (QWidget* beside = Beside(label); edits.contains(beside))
                return beside;
    return nullptr;
}

// The main window comes from the fixture and the others from the window host, so a test can pass
// any id it takes from CreationOrder or from a data row.
QWidget* WindowOf(Fixture& f, WindowId id)
{
    return id == WindowId::Main ? f.window.get() : f.window->windows().Window(id);
}

QImage Rendered(const QIcon& icon, int side, qreal ratio = 1.0)
{
    // Two QImages of different formats compare unequal even if they look the same, so all pictures
    // are brought to one format that keeps the alpha channel.
    return icon.pixmap(QSize(side, side), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Counts the pixels that differ in colour or alpha. The loops run over the size of A, so B must be
// at least as large.
int DifferentPixels(const QImage& a, const QImage& b)
{
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            different += a.pixel(x, y) != b.pixel(x, y);
    return different;
}

// Finds the choice as the user would, through View and then Toolbar. The ampersands marking the
// menu keys are removed from those two names, while the choice's own text is compared as it
// stands. Gives null when a step of the path is missing.
QAction* ToolbarStyleChoice(MainWindow& w, const QString& caption)
{
    for (QAction* top : w.menuBar()->actions())
        if (QString(top->text()).remove('&') == "View" && top->menu())
            for (QAction* item : top->menu()->actions())
                if (item->menu() && QString(item->text()).remove('&') == "Toolbar")
                    for (QAction* choice : item->menu()->actions())
                        if (choice->text() == caption)
                            return choice;
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test of its own, except the _data slot, which supplies rows.
// A test that needs a main window builds one for itself, so no style, tip or message carries over
// from one test to the next.
class TooltipsTest : public QObject {
    Q_OBJECT
  private slots:
    // Every edit of every window, read-only boxes too, has a tip.
    void everyEditHasATip()
    {
        Fixture f;
        // The edits are counted because the loops would also pass if EditsOf found nothing; the
        // check after them asks for more than 80.
        int edits = 0;
        for (const WindowId id : f.window->windows().CreationOrder()) {
            QWidget* window = WindowOf(f, id);
            for (QWidget* edit : EditsOf(window)) {
                ++edits;
                QVERIFY2(!edit->toolTip().trimmed().isEmpty(),
                         qPrintable(window->windowTitle() + ": " + edit->objectName() + " " +
                                    edit->metaObject()->className()));
                // The status tip is what the main window's status bar has to show, so it must say
                // the same as the pop-up tip.
                QCOMPARE(edit->statusTip(), edit->toolTip());
            }
        }
        QVERIFY(edits > 80);
    }

    // Qt Test calls this before tipsNameTheirUnits, pairing the two by the _data ending, and then
    // runs that test once for each row.
    void tipsNameTheirUnits_data()
    {
        QTest::addColumn<WindowId>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("unit");
        // The values must be streamed in the order in which the columns were added: window, field,
        // unit.
        const auto row = [](const char* name, WindowId id, const char* field, const char* unit) {
            QTest::newRow(name) << id << QString(field) << QString(unit);
        };
        // The field is an object name or a caption, whichever Field finds. The unit is looked for
        // anywhere in the tip; the comma in ", mm" keeps an "mm" inside some other word from
        // passing.
        row("mesh size", WindowId::Main, "Mesh Size", ", mm");
        row("section area", WindowId::Main, "Section Area(mm2)", "mm²");
        row("rebar ratio", WindowId::Main, "Rebar Ratio(%)", "%");
        row("typical cover", WindowId::TypicalBuilder, "Rebar Distance d1(mm)", "Concrete cover to the bar centre, mm");
        row("typical width", WindowId::TypicalBuilder, "KEdit1", ", mm");
        // Edits that hold a count have no unit, so their tips have to say that a whole number is
        // expected.
        row("typical rows", WindowId::TypicalBuilder, "Edit4", "whole number");
        row("typical bar", WindowId::TypicalBuilder, "Edit6", ", mm");
        row("row spacer", WindowId::TypicalBuilder, "Row Spacer", ", mm");
        row("rotation", WindowId::TypicalBuilder, "Rotation Angle", "degrees");
        row("steel dimension", WindowId::SteelBuilder, "KEdit2", ", mm");
        row("composite width", WindowId::CompositeBuilder, "Edit1", ", mm");
        row("composite cover", WindowId::CompositeBuilder, "Cover Thk", "Concrete cover to the bar centre, mm");
        row("composite bars", WindowId::CompositeBuilder, "Edit4", "whole number");
        row("composite flange", WindowId::CompositeBuilder, "Edit11", ", mm");
        row("moment angle", WindowId::Analysis, "Moment Angle", "degrees");
        row("curve axial force", WindowId::Analysis, "Axial Force (kN)", "kN");
        row("critical moment", WindowId::Analysis, "Moment Myy[kNm]", "kNm");
        // Captions are matched letter for letter, so the spelling here has to be that of the
        // window, and a change to the label needs the same change in this row.
        row("E", WindowId::Material, "Elastic Mudulus E (MPa)", "MPa");
        row("yield stress", WindowId::Material, "Yield Stress Fc(MPa)", "MPa");
        row("ultimate strain", WindowId::Material, "Ultimate Strain eps_cu", "strain");
        row("assigned diameter", WindowId::RebarDiameter, "Edit1", ", mm");
        row("move along X", WindowId::MoveRebars, "Edit1", ", mm");
        row("bar position", WindowId::MoveRebars, "Edit6", ", mm");
        row("P-M steps", WindowId::GeneralSetting, "P-M Analysis Axial Force Num of Steps", "whole number");
        // The leading space belongs to the caption; without it the label would not be found.
        row("minimum P", WindowId::LoadCombinations, " P_min[kN]", "kN");
        row("minimum Mxx", WindowId::LoadCombinations, "Min Mxx[kNm]", "kNm");
        row("combinations", WindowId::LoadCombinations, "Number of Load Comb", "load combinations");
        row("printer", WindowId::PrinterSetting, "DPI", "dpi");
        row("bars on a line", WindowId::AddRebarLine, "Number of New Rebars", "whole number");
        row("their diameter", WindowId::AddRebarLine, "Rebar Diameter(mm)", ", mm");
        row("M-Phi axial force", WindowId::MPhi, "Axial Force (kN)", "kN");
        row("M-Phi strain", WindowId::MPhi, "Max Comp strain", "strain");
        row("M-Phi steps", WindowId::MPhi, "Num of Steps", "whole number");
        row("surface scale", WindowId::Surface, "Scale in Z-Dir", "axial force P");
    }

    void tipsNameTheirUnits()
    {
        // The names fetched must be those of the columns, so the variable called window holds an
        // id and the widget itself is w.
        QFETCH(WindowId, window);
        QFETCH(QString, field);
        QFETCH(QString, unit);
        Fixture f;
        QWidget* w = WindowOf(f, window);
        QVERIFY(w);
        QWidget* edit = Field(w, field);
        QVERIFY2(edit, qPrintable(field));
        QVERIFY2(edit->toolTip().contains(unit), qPrintable(edit->toolTip()));
    }

    // The builders' dimension edits are relabelled per shape; their tips
    // follow, each naming the dimension its caption names, in mm.
    void builderTipsFollowTheShape()
    {
        Fixture f;
        for (const WindowId id : {WindowId::TypicalBuilder, WindowId::SteelBuilder}) {
            QWidget* builder = f.window->windows().Window(id);
            auto* shapes = builder->findChild<QComboBox*>("ComboBox1");
            for (int k = 0; k < shapes->count(); ++k) {
                // Choosing a shape is what changes the captions. Setting an index that is already
                // current sends no signal, so a builder that opens on the first shape has its
                // captions and tips checked as they were built.
                shapes->setCurrentIndex(k);
                for (int i = 1; i <= 7; ++i) {
                    auto* edit = builder->findChild<QLineEdit*>(QString("KEdit%1").arg(i));
                    auto* label = builder->findChild<QLabel*>(QString("KLabel%1").arg(i));
                    // With an empty caption there is no dimension name for the tip to follow.
                    if (label->text().isEmpty())
                        continue;
                    // The unit moves from brackets to the end: a caption reading "Width(mm)"
                    // becomes "Width", and the tip must be exactly "Width, mm".
                    const QString caption = QString(label->text()).remove("(mm)").trimmed();
                    QCOMPARE(edit->toolTip(), caption + ", mm");
                }
            }
        }
        // The bar groups take the names the shape gives them.
        QWidget* typical = f.window->windows().Window(WindowId::TypicalBuilder);
        typical->findChild<QComboBox*>("ComboBox1")->setCurrentIndex(1); // Rectangle Beam
        QCOMPARE(typical->findChild<QLineEdit*>("Edit6")->toolTip(),
                 QString("Bar diameter of the Top Rebar group, mm"));
    }

    void toolbarButtonsNameTheirCommands()
    {
        Fixture f;
        const auto& buttons = f.window->ToolButtons();
        // The count also makes sure that the index 20 used below exists.
        QCOMPARE(buttons.size(), size_t(37));
        for (QToolButton* b : buttons) {
            QAction* command = b->defaultAction();
            // QVERIFY leaves the test when it fails, so a button without a command is reported
            // here and not dereferenced in the next line.
            QVERIFY(command);
            QCOMPARE(b->toolTip(), command->text());
            QCOMPARE(b->statusTip(), command->text());
        }
        // The CAD group's first button runs the CAD import its picture shows,
        // and its menu item shares the picture.
        QCOMPARE(buttons[20]->toolTip(), QString("Import From AutoCAD"));
        // The click shows that the button is wired to its command: the import ends in a single
        // message to the notifier and leaves the section unmodified.
        QTest::mouseClick(buttons[20], Qt::LeftButton);
        QCOMPARE(f.notifier.messages.size(), size_t(1));
        QVERIFY(!f.window->IsModified());
        for (QAction* top : f.window->menuBar()->actions())
            if (top->menu())
                for (QAction* item : top->menu()->actions())
                    if (item->text() == "Import From AutoCAD")
                        QCOMPARE(item->icon().cacheKey(), buttons[20]->icon().cacheKey());
    }

    // The mouse resting on a control of the main window puts its tip in the
    // status bar; leaving it brings the message back.
    void hoveringShowsTheTipInTheStatusBar()
    {
        Fixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // The message is set before the mouse moves, so that there is something for the tip to
        // cover and for the status bar to bring back.
        f.window->UpperStatus()->SetMessage("Saved column.sec");
        QToolButton* save = f.window->ToolButtons()[2];
        QTest::mouseMove(save);
        // Hover events arrive through the event loop, so the tip is polled for instead of being
        // compared once.
        QTRY_COMPARE(f.window->UpperStatus()->Tip(), QString("Save Section"));
        QLabel* shown = nullptr;
        // The label is found by the tip it is showing at this moment. The pointer is kept, and the
        // later checks read the same label to see what the user sees, not only what Tip() and
        // Message() report.
        for (QLabel* l : f.window->UpperStatus()->findChildren<QLabel*>())
            if (l->text() == "Save Section")
                shown = l;
        QVERIFY(shown);
        QTest::mouseMove(f.window->MeshSizeEdit());
        QTRY_VERIFY(f.window->UpperStatus()->Tip().contains("mm"));
        QTest::mouseMove(f.window->canvas());
        QTRY_COMPARE(f.window->UpperStatus()->Tip(), QString());
        // The message was held all along while two tips covered it, so nobody has to set it again.
        QCOMPARE(f.window->UpperStatus()->Message(), QString("Saved column.sec"));
        QVERIFY(shown->text() == "Saved column.sec");
        // A new message takes the place of a tip at once.
        QTest::mouseMove(save);
        QTRY_COMPARE(f.window->UpperStatus()->Tip(), QString("Save Section"));
        // The mouse still rests on the button here, yet the label must change within the call,
        // hence a plain compare with no waiting.
        f.window->UpperStatus()->SetMessage("Exported");
        QCOMPARE(shown->text(), QString("Exported"));
    }

    void toolbarStyleIsKeptForTheNextRun()
    {
        // The fixture makes settings of its own for one window. Here two windows have to share one
        // store, so the parts are built by hand and the settings outlive both.
        korsec::test::TemporarySettings settings;
        SectionModel model;
        RecordingNotifier notifier;
        {
            // The inner block destroys the first window before the second is built, as happens
            // between two runs of the program.
            MainWindow first(model, notifier);
            QCOMPARE(first.ToolBar()->toolButtonStyle(), Qt::ToolButtonIconOnly);
            QVERIFY(ToolbarStyleChoice(first, "Icons Only")->isChecked());
            QAction* under = ToolbarStyleChoice(first, "Text Under Icons");
            QVERIFY(under);
            under->trigger();
            QCOMPARE(first.ToolBar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            // The style has to reach the buttons as well as the toolbar, and a button needs a text
            // of its own for the new style to show.
            QCOMPARE(first.ToolButtons()[0]->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            QCOMPARE(first.ToolButtons()[0]->text(), QString("New"));
        }
        MainWindow second(model, notifier);
        QCOMPARE(second.ToolBar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY(ToolbarStyleChoice(second, "Text Under Icons")->isChecked());
        // The choices exclude one another, so the kept style must also take the check mark off the
        // default one.
        QVERIFY(!ToolbarStyleChoice(second, "Icons Only")->isChecked());

        // The toolbar's own context menu offers the same choices.
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        // The event carries the same point twice, in the toolbar's coordinates and in the
        // screen's.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    second.ToolBar()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(second.ToolBar(), &menuEvent);
        // These lines run while the menu is open, so the toolbar has to show it without blocking.
        // A menu run in its own event loop would hold the test inside sendEvent.
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(popup);
        QStringList choices;
        for (QAction* a : popup->actions())
            choices << a->text();
        QCOMPARE(choices, QStringList({"Icons Only", "Text Beside Icons", "Text Under Icons"}));
        // The list just compared fixes the order, so index 1 is "Text Beside Icons". Triggering
        // the action from code does not close the menu, which is why close() follows.
        popup->actions()[1]->trigger();
        popup->close();
        QCOMPARE(second.ToolBar()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        // The window is still open, so the style is written when it is chosen and not at closing.
        // It is kept as the number of Qt's enum, here 2.
        QCOMPARE(QSettings().value("MainWindow/ToolButtonStyle").toInt(), int(Qt::ToolButtonTextBesideIcon));
    }

    // A kept value that is no choice (a damaged settings file) gives icons only.
    void unknownKeptStyleGivesIconsOnly()
    {
        korsec::test::TemporarySettings settings;
        // Qt's button styles run from 0 to 4, so 77 matches none of them. It has to be stored
        // before the window is built, as that is when the style is read.
        QSettings().setValue("MainWindow/ToolButtonStyle", 77);
        SectionModel model;
        RecordingNotifier notifier;
        MainWindow w(model, notifier);
        QCOMPARE(w.ToolBar()->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }

    void toolbarIconsAreThere()
    {
        Fixture f;
        for (QToolButton* b : f.window->ToolButtons()) {
            QVERIFY2(!b->icon().isNull(), qPrintable(b->toolTip()));
            // An icon that is not null can still have nothing to draw, so a picture of 20 pixels
            // is asked for as well.
            QVERIFY2(!b->icon().pixmap(20, 20).isNull(), qPrintable(b->toolTip()));
        }
    }

    // Each drawn pictogram differs from every other one in a good part of
    // its pixels, at the toolbar's size and at twice it (zoom in and out
    // differ by the plus's upright only, as everywhere).
    void pictogramsAreDistinct()
    {
        const auto& all = korsec::ui::AllPictograms();
        QCOMPARE(all.size(), size_t(37));
        for (const int side : {20, 40}) {
            // The images keep the order of the pictogram list, so the numbers in a failure message
            // are positions in that list.
            std::vector<QImage> images;
            for (const Pictogram p : all)
                images.push_back(Rendered(korsec::ui::DrawnIcon(p), side));
            for (size_t i = 0; i < images.size(); ++i) {
                int drawn = 0;
                for (int y = 0; y < side; ++y)
                    for (int x = 0; x < side; ++x)
                        drawn += qAlpha(images[i].pixel(x, y)) > 0;
                // More than an eighth of the pixels must be at least partly opaque: over 50 of the
                // 400 at 20 pixels, over 200 of the 1600 at 40.
                QVERIFY2(drawn > side * side / 8, qPrintable(QString("pictogram %1 is nearly empty").arg(i)));
                // Starting at i + 1 compares each pair once. More than a twenty-fifth of the
                // pixels must differ, that is over 16 at 20 pixels and over 64 at 40.
                for (size_t j = i + 1; j < images.size(); ++j)
                    QVERIFY2(DifferentPixels(images[i], images[j]) > side * side / 25,
                             qPrintable(QString("pictograms %1 and %2 look alike at %3 px").arg(i).arg(j).arg(side)));
            }
        }
    }

    // At 200 % the pictogram is drawn with twice the pixels, not stretched:
    // it equals the one drawn for twice the size.
    void pictogramsAreDrawnForThePixelRatio()
    {
        const QIcon icon = korsec::ui::DrawnIcon(Pictogram::Mesh);
        // The size is given in logical pixels: 20 at a ratio of 2 has to yield 40 real pixels a
        // side.
        const QPixmap sharp = icon.pixmap(QSize(20, 20), 2.0);
        QCOMPARE(sharp.size(), QSize(40, 40));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        QImage twice = sharp.toImage().convertToFormat(QImage::Format_ARGB32);
        // Rendered gives an image of ratio 1, so the ratio is levelled here and the comparison is
        // left with the pixels alone.
        twice.setDevicePixelRatio(1.0);
        QCOMPARE(twice, Rendered(icon, 40));
        // Disabled, it is drawn faded.
        const QImage faded =
            icon.pixmap(QSize(20, 20), 1.0, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(faded != Rendered(icon, 20));
    }

    // The standard commands name their theme icons; where the platform's
    // theme lacks them, the drawn pictogram stands in.
    void standardCommandsUseTheThemeWhereThereIsOne()
    {
        QCOMPARE(QString(korsec::ui::ThemeName(Pictogram::SaveSection)), QString("document-save"));
        QCOMPARE(QString(korsec::ui::ThemeName(Pictogram::ZoomIn)), QString("zoom-in"));
        // A null name says that the command has no standard theme icon, so its drawn pictogram is
        // used.
        QVERIFY(korsec::ui::ThemeName(Pictogram::Mesh) == nullptr);
        for (const Pictogram p : korsec::ui::AllPictograms()) {
            const QIcon icon = korsec::ui::CommandIcon(p);
            QVERIFY(!icon.isNull());
            const char* name = korsec::ui::ThemeName(p);
            // What a theme draws depends on the platform, so there the icon need only exist. Where
            // there is no name, or the theme lacks it, the picture must equal the drawn one pixel
            // for pixel.
            if (!name || !QIcon::hasThemeIcon(name))
                QCOMPARE(Rendered(icon, 20), Rendered(korsec::ui::DrawnIcon(p), 20));
        }
    }
};

QTEST_MAIN(TooltipsTest)
#include "TooltipsTest.moc"
