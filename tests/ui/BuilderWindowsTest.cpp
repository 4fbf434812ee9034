// The typical, steel and composite section builders, driven through their
// widgets from the main window: every shape is built exactly as the core
// builder builds it from the same controls, and meshes.
#include "builders/CompositeSection.h"
#include "builders/SteelSection.h"
#include "builders/TypicalSection.h"
#include "model/SectionModel.h"
#include "render/Canvas.h"
#include "support/FakeDialogs.h"
#include "support/TemporarySettings.h"
#include "support/UserInput.h"
#include "ui/main/MainWindow.h"
#include "ui/widgets/StatusPanels.h"
#include "ui/main/WindowHost.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using korsec::FakeDialogs;
using korsec::SectionModel;
using korsec::ui::FileDialogs;
using korsec::ui::WindowId;

using korsec::test::Type;

namespace {

// A main window over its own model; unsaved changes are set aside (No).
struct Fixture {
    Fixture() : window(model, notifier)
    {
        auto owned = std::make_unique<FakeDialogs>();
        dialogs = owned.get();
        dialogs->answer = FileDialogs::Answer::No;
        window.SetFileDialogs(std::move(owned));
    }

    // Opens the builder from its main-window button.
    QWidget* Open(WindowId id)
    {
        if (id == WindowId::CompositeBuilder) {
            QTest::mouseClick(window.ToolButtons()[4], Qt::LeftButton);
        } else {
            const QString caption = id == WindowId::TypicalBuilder ? "Build Typical Section" : "Build Steel Section";
            for (QPushButton* b : window.CommandTabs()->findChildren<QPushButton*>())
                if (b->text() == caption)
                    QTest::mouseClick(b, Qt::LeftButton);
        }
        QWidget* w = window.windows().Window(id);
        if (w && !QTest::qWaitForWindowExposed(w))
            qWarning("the builder window was not exposed");
        return w;
    }

    // The main window's canvas size, to which the builders fit the view.
    korsec::WindowSize Size() const { return {window.canvas()->width(), window.canvas()->height()}; }

    void Mesh()
    {
        QLineEdit* size = window.MeshSizeEdit();
        size->setFocus();
        size->selectAll();
        QTest::keyClicks(size, "100");
        for (QPushButton* b : window.CommandTabs()->findChildren<QPushButton*>())
            if (b->text() == "Fiber Section Mesh")
                QTest::mouseClick(b, Qt::LeftButton);
    }

    korsec::test::TemporarySettings settings; // the mesh size typed stays with the test
    SectionModel model;
    korsec::RecordingNotifier notifier;
    korsec::ui::MainWindow window;
    FakeDialogs* dialogs = nullptr;
};

template <class T> T* Child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(name);
    if (!c)
        qWarning("no control %s", name);
    return c;
}

QLineEdit* Edit(QWidget* w, const QString& name)
{
    return Child<QLineEdit>(w, qPrintable(name));
}

// Picks item K of the window's "ComboBox1" with the keys, from the top.
void Choose(QWidget* w, int k)
{
    QComboBox* combo = Child<QComboBox>(w, "ComboBox1");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < k; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), k);
}

void Press(QWidget* w, const char* button)
{
    QTest::mouseClick(Child<QPushButton>(w, button), Qt::LeftButton);
}

bool Shown(QWidget* w, const QString& name)
{
    QWidget* c = w->findChild<QWidget*>(name);
    return c && c->isVisibleTo(w);
}

bool SamePoints(const std::vector<korsec::TPOS>& a, const std::vector<korsec::TPOS>& b, int n)
{
    for (int i = 0; i < n; ++i)
        if (a[i].X != b[i].X || a[i].Y != b[i].Y)
            return false;
    return true;
}

// The section as the builders write it: outlines, bars, centroids, extent, view.
void CompareSections(const SectionModel& got, const SectionModel& want)
{
    QCOMPARE(got.NCONC_POINT, want.NCONC_POINT);
    QVERIFY(SamePoints(got.CONC_POLY, want.CONC_POLY, want.NCONC_POINT));
    QCOMPARE(got.NREBAR_POINT, want.NREBAR_POINT);
    QVERIFY(SamePoints(got.REBAR_POLY, want.REBAR_POLY, want.NREBAR_POINT));
    QCOMPARE(got.NBAR, want.NBAR);
    for (int i = 1; i <= want.NBAR; ++i) {
        QCOMPARE(got.BARS[i].X, want.BARS[i].X);
        QCOMPARE(got.BARS[i].Y, want.BARS[i].Y);
        QCOMPARE(got.BARS[i].DB, want.BARS[i].DB);
    }
    QCOMPARE(got.NSTEELPOLY, want.NSTEELPOLY);
    for (int k = 1; k <= want.NSTEELPOLY; ++k) {
        const korsec::TPOLYSHAPE &g = got.STEEL_POLYS[k], &s = want.STEEL_POLYS[k];
        QCOMPARE(g.NPOINT, s.NPOINT);
        QVERIFY(SamePoints(g.PT, s.PT, s.NPOINT));
        QCOMPARE(g.GAREA, s.GAREA);
        QCOMPARE(g.CX, s.CX);
        QCOMPARE(g.CY, s.CY);
    }
    QCOMPARE(got.CONC_CX, want.CONC_CX);
    QCOMPARE(got.CONC_CY, want.CONC_CY);
    QCOMPARE(got.SECTION_OX, want.SECTION_OX);
    QCOMPARE(got.SECTION_OY, want.SECTION_OY);
    QCOMPARE(got.ZONE_XMIN, want.ZONE_XMIN);
    QCOMPARE(got.ZONE_YMAX, want.ZONE_YMAX);
    QCOMPARE(got.VIEW_SCALE, want.VIEW_SCALE);
}

// The meshed section has concrete (unless steel covers it all), steel and
// one fiber per bar.
void CheckFibers(const SectionModel& m, bool concreteShows = true)
{
    int kinds[4] = {};
    for (int i = 1; i <= m.NFIB; ++i)
        ++kinds[m.FIBS[i].TY];
    QCOMPARE(kinds[korsec::FIB_CONCRETE] > 0, m.NCONC_POINT > 0 && concreteShows);
    QCOMPARE(kinds[korsec::FIB_STEEL] > 0, m.NSTEELPOLY > 0);
    QCOMPARE(kinds[korsec::FIB_REBAR], m.NBAR);
    QVERIFY(m.NFIB > m.NBAR);
}

QStringList Captions(QWidget* w, const char* prefix, int count)
{
    QStringList captions;
    for (int i = 1; i <= count; ++i)
        captions << Child<QLabel>(w, qPrintable(QString("%1%2").arg(prefix).arg(i)))->text();
    return captions;
}

QStringList VisibleDimensionEdits(QWidget* w)
{
    QStringList shown;
    for (int i = 1; i <= 7; ++i)
        if (Shown(w, QString("KEdit%1").arg(i)))
            shown << Edit(w, QString("KEdit%1").arg(i))->text();
    return shown;
}

// The chosen shape's dimension captions (the rest empty) and the defaults its
// shown edits hold.
void CheckDimensions(QWidget* w, const QStringList& labels, const QStringList& defaults)
{
    const QStringList captions = Captions(w, "KLabel", 7);
    QCOMPARE(captions.mid(0, labels.size()), labels);
    QVERIFY(captions.mid(labels.size()).join("").isEmpty());
    QCOMPARE(VisibleDimensionEdits(w), defaults);
}

// Pressing "Gen Section" (BUTTON) closes the window without a message and
// writes the section that BUILD writes on a copy of the one before.
void GeneratesAsCore(Fixture& f, QWidget* w, const char* button, const std::function<void(SectionModel&)>& build)
{
    SectionModel want = f.model;
    build(want);
    Press(w, button);
    QVERIFY(!w->isVisible());
    QVERIFY(f.notifier.messages.empty());
    CompareSections(f.model, want);
}

const char* const NOTHING_TAKEN_OVER = "Press \"Input Data\" first: \"Gen Section\" builds from the values it "
                                       "takes over from the fields, and none were taken over yet.";

} // namespace

class BuilderWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { korsec::render::InstallFontSubstitutes(); }

    // Every typical shape: its captions and defaults, then "Gen Section"
    // builds what the core builds from the same controls, and it meshes.
    void typicalShapes_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("defaults");
        QTest::addColumn<QStringList>("groups"); // bar group captions; empty: no "Reinforcement "
        const QStringList rect{"Section Dim B", "Section Dim H"},
            i4{"Overall depth(D)", "Flange width(W)", "Flange thickness(T)", "Web thickness(t)"};
        const QStringList taperT{"Overall depth(D)", "Flange width(W)", "Flange thick(T)", "Web thick Top(tt)",
                                 "Web thick Bot(tb)"};
        const struct {
            const char* item;
            QStringList labels, defaults, groups;
        } rows[] = {
            {"Rectangle Column", rect, {"800", "1000"}, {"X-Dir Rebar", "Y-Dir Rebar", "Corner Rebar"}},
            {"Rectangle Beam", rect, {"800", "1000"}, {"Top Rebar", "Bot Rebar", "Side Rebar"}},
            {"Circular Column", {"Section Dia D(mm)"}, {"800"}, {"Main Rebar", "", ""}},
            {"I Section[3]", i4, {"1000", "1000", "200", "200"}, {}},
            {"T Section[4]", i4, {"1000", "1000", "200", "200"}, {}},
            {"Channel Section[5]", i4, {"1000", "1000", "200", "200"}, {}},
            {"Angle Section[6]", i4, {"1000", "1000", "200", "200"}, {}},
            {"Taper Section[7]", {"Depth(D)", "Top width(Wt)", "Bottom thickness(Wb)"}, {"1000", "600", "400"}, {}},
            {"Ellipse Section[8]", {"Depth(D)", "Width(W)"}, {"1000", "600"}, {}},
            {"General I Section[9]",
             {"Overall depth(D)", "Flange width Top(Wt)", "Flange width Bot(Wb)", "Flange thick Top(Tt)",
              "Flange thick Bot(Tb)", "Web thick(t)"},
             {"2000", "1200", "1600", "200", "200", "200"},
             {}},
            {"Taper T Section[10]", taperT, {"1000", "1000", "200", "400", "300"}, {}},
            {"Taper Angle Section[11]", taperT, {"1000", "1000", "200", "400", "300"}, {}},
            {"Taper I Section[12]",
             {"Overall depth(D)", "Flange width Top(Wt)", "Flange width Bot(Wb)", "Flange thick Top(Tt)",
              "Flange thick Bot(Tb)", "Web thick Top(tt)", "Web thick Bot(tb)"},
             {"1000", "1000", "800", "200", "150", "300", "250"},
             {}},
            {"Recto Circular Section[13]", {"Depth(D)", "Width(W)"}, {"1200", "600"}, {}},
            {"Recto Circular Ellipse[14]",
             {"Depth(D)", "Depth flat(d)", "Width(W)", "Width flat(w)"},
             {"1600", "1400", "1000", "800"},
             {}},
        };
        int k = 0;
        for (const auto& r : rows) {
            QTest::newRow(r.item) << k << QString(r.item) << r.labels << r.defaults << r.groups;
            ++k;
        }
    }

    void typicalShapes()
    {
        QFETCH(int, k);
        QFETCH(QString, item);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, defaults);
        QFETCH(QStringList, groups);
        Fixture f;
        QWidget* w = f.Open(WindowId::TypicalBuilder);
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Build Typical Section"));
        Choose(w, k);
        QCOMPARE(Child<QComboBox>(w, "ComboBox1")->currentText(), item);
        CheckDimensions(w, labels, defaults);
        QGroupBox* reinforcement = nullptr;
        for (QGroupBox* g : w->findChildren<QGroupBox*>())
            if (g->title() == "Reinforcement ")
                reinforcement = g;
        QVERIFY(reinforcement);
        QCOMPARE(reinforcement->isVisibleTo(w), !groups.isEmpty());
        if (!groups.isEmpty()) {
            QCOMPARE((QStringList{Child<QLabel>(w, "Label5")->text(), Child<QLabel>(w, "Label6")->text(),
                                  Child<QLabel>(w, "Label7")->text()}),
                     groups);
            QCOMPARE(Shown(w, "Edit7"), k != 2);
            QCOMPARE(Shown(w, "Edit10"), true);
        }
        QVERIFY(!Child<QLabel>(w, "Image1")->pixmap().isNull());

        GeneratesAsCore(f, w, "Button1", [&](SectionModel& want) {
            korsec::TypicalSectionBuilder core;
            core.controls.ComboBox1 = k;
            core.FormShow();
            core.Button1Click(want, f.Size());
        });
        QVERIFY(f.window.IsModified());
        QVERIFY(f.model.NCONC_POINT > 0 && f.model.NBAR > 0);
        f.Mesh();
        CheckFibers(f.model);
    }

    // Enter in a dimension edit runs "Gen Section" as the window's main command.
    void enterGeneratesTheSection_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("key");
        QTest::newRow("typical, Return") << int(WindowId::TypicalBuilder) << int(Qt::Key_Return);
        QTest::newRow("steel, keypad Enter") << int(WindowId::SteelBuilder) << int(Qt::Key_Enter);
    }
    void enterGeneratesTheSection()
    {
        QFETCH(int, window);
        QFETCH(int, key);
        Fixture f;
        QWidget* w = f.Open(static_cast<WindowId>(window));
        QVERIFY(w);
        QVERIFY(!f.window.IsModified());
        QLineEdit* edit = w->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QVERIFY(f.window.IsModified());
        QVERIFY(f.model.NCONC_POINT > 0 || f.model.NSTEELPOLY > 0);
    }

    void steelShapes_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("defaults");
        const QStringList four{"Overall depth(D)", "Flange width(W)", "Flange thickness(T)", "Web thickness(t)"};
        const QStringList fourDefaults{"700", "500", "50", "50"};
        const struct {
            QStringList labels, defaults;
        } rows[] = {
            {{"Section Dim B", "Section Dim H"}, {"1000", "1000"}},
            {four, fourDefaults},
            {{"Section Dia D(mm)"}, {"800"}},
            {four, fourDefaults},
            {four, fourDefaults},
            {four, fourDefaults},
            {four, fourDefaults},
            {four, fourDefaults},
            {{"Depth(D)", "Thick(T)"}, {"1000", "50"}},
            {{"Overall depth(D)", "Flange width Top(Wt)", "Flange width Bot(Wb)", "Flange thick Top(Tt)",
              "Flange thick Bot(Tb)", "Web thick(t)"},
             {"1000", "800", "800", "40", "40", "40"}},
        };
        for (int k = 0; k < korsec::STEEL_SHAPE_COUNT; ++k)
            QTest::newRow(korsec::STEEL_SHAPE_ITEMS[k]) << k << rows[k].labels << rows[k].defaults;
    }

    // Every steel shape, placed into the typical builder's rectangle column.
    void steelShapes()
    {
        QFETCH(int, k);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, defaults);
        Fixture f;
        Press(f.Open(WindowId::TypicalBuilder), "Button1");
        QWidget* w = f.Open(WindowId::SteelBuilder);
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Build Steel Section"));
        Choose(w, k);
        CheckDimensions(w, labels, defaults);
        QVERIFY(!Child<QLabel>(w, "Image1")->pixmap().isNull());

        GeneratesAsCore(f, w, "Button1", [&](SectionModel& want) {
            korsec::SteelSectionBuilder core;
            core.controls.ComboBox1 = k;
            core.FormShow();
            core.Button1Click(want, f.Size());
        });
        QCOMPARE(f.model.NSTEELPOLY, 1);
        QCOMPARE(f.model.NCONC_POINT, 8); // the column stays
        f.Mesh();
        CheckFibers(f.model, k != 0); // the steel square covers the 800 x 1000 column
    }

    void compositeTypes_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("groups"); // steel groups shown: 0, 1 or 2
        QTest::addColumn<QStringList>("steelFields");
        const QStringList all{"Edit9", "Edit10", "Edit11", "Edit12"};
        const struct {
            int groups;
            QStringList fields;
        } rows[] = {{0, {}},
                    {0, {}},
                    {0, {}},
                    {2, all + QStringList{"Edit13", "Edit14", "Edit15", "Edit16"}},
                    {2, all + QStringList{"Edit13", "Edit14", "Edit15", "Edit16"}},
                    {1, all},
                    {1, {"Edit11", "Edit12"}},
                    {1, {"Edit11"}},
                    {1, {"Edit9", "Edit11"}},
                    {1, {"Edit9", "Edit11"}}};
        for (int k = 0; k < korsec::COMPOSITE_TYPE_COUNT; ++k)
            QTest::newRow(korsec::COMPOSITE_TYPE_ITEMS[k]) << k << rows[k].groups << rows[k].fields;
    }

    // Every composite type: its steel fields, its sketch, and "Gen Section"
    // writes what the core writes after the same type changes.
    void compositeTypes()
    {
        QFETCH(int, k);
        QFETCH(int, groups);
        QFETCH(QStringList, steelFields);
        Fixture f;
        QWidget* w = f.Open(WindowId::CompositeBuilder);
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Build Composite Section"));
        const QImage blank = Child<QLabel>(w, "Image1")->pixmap().toImage();
        Choose(w, k);
        int shownGroups = 0;
        for (QGroupBox* g : w->findChildren<QGroupBox*>())
            if (g->title().startsWith("Steel Section"))
                shownGroups += g->isVisibleTo(w);
        QCOMPARE(shownGroups, groups);
        QStringList fields;
        for (int e = 9; e <= 16; ++e)
            if (Shown(w, QString("Edit%1").arg(e)))
                fields << QString("Edit%1").arg(e);
        QCOMPARE(fields, steelFields);
        if (k > 0) // the type change took the fields over and drew them
            QVERIFY(Child<QLabel>(w, "Image1")->pixmap().toImage() != blank);

        if (k == 0) { // no "Input Data" yet: nothing to build from, and nothing is built
            const SectionModel before = f.model;
            Press(w, "Button2");
            QCOMPARE(f.notifier.messages, std::vector<std::string>{NOTHING_TAKEN_OVER});
            QVERIFY(w->isVisible());
            CompareSections(f.model, before);
            QVERIFY(!f.window.IsModified());
            return;
        }
        GeneratesAsCore(f, w, "Button2", [&](SectionModel& want) {
            korsec::CompositeSectionBuilder core;
            for (int j = 1; j <= k; ++j) { // the type changes the keys made on the way
                core.controls.ComboBox1 = j;
                core.ComboBox1Change();
            }
            core.Button2Click(want, f.Size());
        });
        QVERIFY(f.model.NCONC_POINT > 0);
        f.Mesh();
        CheckFibers(f.model);
    }

    // A letter in a number stops with the conversion message, which names the
    // field and puts the cursor into it; the section stays as it was and
    // still counts as saved or not as before.
    void letterInANumber_data()
    {
        QTest::addColumn<WindowId>("id");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("caption");
        QTest::newRow("typical dimension") << WindowId::TypicalBuilder << 3 << "KEdit2"
                                           << "Flange width(W)";
        QTest::newRow("typical rebar diameter") << WindowId::TypicalBuilder << 3 << "Edit14"
                                                << "Typical Rebar Diameter";
        QTest::newRow("typical bar number") << WindowId::TypicalBuilder << 0 << "Edit8"
                                            << "Y-Dir Rebar Number";
        QTest::newRow("steel dimension") << WindowId::SteelBuilder << 9 << "KEdit4"
                                         << "Flange thick Top(Tt)";
    }

    void letterInANumber()
    {
        QFETCH(WindowId, id);
        QFETCH(int, k);
        QFETCH(QString, edit);
        QFETCH(QString, caption);
        Fixture f;
        Press(f.Open(WindowId::TypicalBuilder), "Button1");
        QCOMPARE(f.model.NBAR, 12);
        QTemporaryDir dir;
        f.dialogs->saveNames << dir.filePath("built.sec");
        f.window.ToolButton3Click(); // saved, so that a change would show
        QVERIFY(!f.window.IsModified());
        const SectionModel before = f.model;
        QWidget* w = f.Open(id);
        Choose(w, k);
        const QString text = edit == "Edit8" ? "4a" : "1O0";
        Type(Edit(w, edit), text);
        Press(w, "Button1");
        const QString kind = edit == "Edit8" ? "integer" : "floating point";
        QCOMPARE(f.notifier.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(f.notifier.messages[0]),
                 QString("%1: '%2' is not a valid %3 value").arg(caption, text, kind));
        QVERIFY(w->isVisible());
        QCOMPARE(w->focusWidget(), Edit(w, edit));
        QCOMPARE(Edit(w, edit)->selectedText(), text);
        CompareSections(f.model, before);
        QVERIFY(!f.window.IsModified());
        QCOMPARE(f.dialogs->saveQuestions, 0);
        QCOMPARE(f.window.LowerStatus()->Text(7), QString("12"));
    }

    // A refused input is no change: on an empty section, the build after it
    // asks nothing.
    void refusedInputAsksNothingNextTime()
    {
        Fixture f;
        QWidget* w = f.Open(WindowId::TypicalBuilder);
        Type(Edit(w, "KEdit1"), "8OO");
        Press(w, "Button1");
        QCOMPARE(f.notifier.messages.size(), size_t(1));
        QVERIFY(!f.window.IsModified());
        QCOMPARE(f.model.NCONC_POINT, 0);
        Type(Edit(w, "KEdit1"), "800");
        Press(w, "Button1");
        QCOMPARE(f.dialogs->saveQuestions, 0);
        QVERIFY(!w->isVisible());
        QVERIFY(f.model.NCONC_POINT > 0);
        QVERIFY(f.window.IsModified());
    }

    // In the composite window the letter stops "Input Data": the sketch stays,
    // and "Gen Section" builds from what was taken over before the letter.
    void compositeLetterStopsInputData()
    {
        Fixture f;
        QWidget* w = f.Open(WindowId::CompositeBuilder);
        Press(w, "Button3");
        const QImage sketch = Child<QLabel>(w, "Image1")->pixmap().toImage();
        Type(Edit(w, "Edit1"), "1200");
        Type(Edit(w, "Edit4"), "x");
        Press(w, "Button3");
        QCOMPARE(f.notifier.messages, std::vector<std::string>{"X-Dir Rebar Num: 'x' is not a valid integer value"});
        QCOMPARE(Child<QLabel>(w, "Image1")->pixmap().toImage(), sketch);
        Press(w, "Button2");
        QVERIFY(!w->isVisible());
        QCOMPARE(f.model.CONC_POLY[0].X, -600.0); // the width was read before the letter
        QCOMPARE(f.model.NBAR, 20);               // the bars of the earlier "Input Data"
    }

    // "Gen Section" builds from the last "Input Data": values typed after it
    // are not read.
    void compositeUsesTheLastInputData()
    {
        Fixture f;
        QWidget* w = f.Open(WindowId::CompositeBuilder);
        Choose(w, 3);
        Type(Edit(w, "Edit1"), "1200");
        Type(Edit(w, "Edit9"), "300");
        Press(w, "Button2");
        QCOMPARE(f.model.CONC_POLY[0].X, -500.0);
        QCOMPARE(f.model.STEEL_POLYS[1].PT[0].X, -200.0);
        f.Open(WindowId::CompositeBuilder);
        Press(w, "Button3");
        Press(w, "Button2");
        QCOMPARE(f.model.CONC_POLY[0].X, -600.0);
        QCOMPARE(f.model.STEEL_POLYS[1].PT[0].X, -150.0);
    }

    // A layout the builder refuses shows its reason and changes nothing.
    void refusedLayoutChangesNothing_data()
    {
        QTest::addColumn<WindowId>("id");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("too many bars") << WindowId::TypicalBuilder << 0 << "Edit5"
                                       << "2147483647"
                                       << "The bar layout makes 4294967302 bars; at most 100000 can be generated.";
        QTest::newRow("negative dimension") << WindowId::TypicalBuilder << 3 << "KEdit1"
                                            << "-1000"
                                            << "\"Overall depth(D)\" is a length and cannot be negative; it is -1000.";
        QTest::newRow("negative steel") << WindowId::SteelBuilder << 3 << "KEdit4"
                                        << "-20"
                                        << "\"Web thickness(t)\" is a length and cannot be negative; it is -20.";
        // Values a section file cannot keep: the section would not reopen.
        const QString rule = "a bar diameter must be greater than 0 and at most 1000 mm.";
        const struct {
            const char* row;
            WindowId id;
            int k;
            const char* edit;
            const char* text;
            QString message;
        } kept[] = {
            {"bar of 1001 mm", WindowId::TypicalBuilder, 0, "Edit6", "1001",
             "\"X-Dir Rebar Diameter\" is 1001 mm: " + rule},
            {"bar of 1e300 mm", WindowId::TypicalBuilder, 0, "Edit6", "1e300",
             "\"X-Dir Rebar Diameter\" is 1e+300 mm: " + rule},
            {"bar of no diameter", WindowId::TypicalBuilder, 2, "Edit6", "0",
             "\"Main Rebar Diameter\" is 0 mm: " + rule},
            {"bar kept as 0", WindowId::TypicalBuilder, 3, "Edit14", "1e-9",
             "\"Typical Rebar Diameter\" is 1e-09 mm, which the section file keeps as 0.00000 mm: " + rule},
            {"corner bundle of no bar", WindowId::TypicalBuilder, 0, "Edit10", "0",
             "\"Corner Rebar Number\" is 0: the corner bars, each a bundle of 0 bars of 25 mm, have a diameter of 0 "
             "mm: " +
                 rule},
            {"steel 2000 km deep", WindowId::SteelBuilder, 3, "KEdit1", "2e9",
             "\"Overall depth(D)\" is a length of at most 1000000000 mm (the largest coordinate a section file "
             "keeps); it is 2e9."},
        };
        for (const auto& r : kept)
            QTest::newRow(r.row) << r.id << r.k << r.edit << r.text << r.message;
    }

    void refusedLayoutChangesNothing()
    {
        QFETCH(WindowId, id);
        QFETCH(int, k);
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Fixture f;
        Press(f.Open(WindowId::TypicalBuilder), "Button1");
        const SectionModel before = f.model;
        QWidget* w = f.Open(id);
        Choose(w, k);
        Type(Edit(w, edit), text);
        Press(w, "Button1");
        QCOMPARE(f.notifier.messages, std::vector<std::string>{message.toStdString()});
        QVERIFY(w->isVisible());
        CompareSections(f.model, before);
    }

    // "Gen Section" of the composite window refuses what a section file
    // cannot keep, from the values "Input Data" took over, and changes nothing.
    void compositeRefusesWhatAFileCannotKeep()
    {
        Fixture f;
        Press(f.Open(WindowId::TypicalBuilder), "Button1");
        const SectionModel before = f.model;
        QWidget* w = f.Open(WindowId::CompositeBuilder);
        Press(w, "Button2");
        Type(Edit(w, "Edit5"), "1001");
        Press(w, "Button3");
        Type(Edit(w, "Edit5"), "25"); // typed after "Input Data": not read
        Press(w, "Button2");
        QCOMPARE(f.notifier.messages,
                 (std::vector<std::string>{NOTHING_TAKEN_OVER,
                                           "\"X-Dir Rebar Dia\", as the last \"Input Data\" took it over, is 1001 mm: "
                                           "a bar diameter must be greater than 0 and at most 1000 mm."}));
        QVERIFY(w->isVisible());
        CompareSections(f.model, before);
        QCOMPARE(f.dialogs->saveQuestions, 0);
    }

    // Cancel on the save-changes question stops "Gen Section" before anything.
    void cancelKeepsTheSection()
    {
        Fixture f;
        Press(f.Open(WindowId::TypicalBuilder), "Button1");
        const SectionModel before = f.model;
        f.dialogs->answer = FileDialogs::Answer::Cancel;
        QWidget* w = f.Open(WindowId::TypicalBuilder);
        Choose(w, 3);
        Press(w, "Button1");
        QCOMPARE(f.dialogs->saveQuestions, 1);
        QVERIFY(w->isVisible());
        QVERIFY(f.notifier.messages.empty());
        CompareSections(f.model, before);
        f.dialogs->answer = FileDialogs::Answer::No;
        Press(w, "Button1");
        QCOMPARE(f.model.NCONC_POINT, 12);
    }

    // The windows live for the whole run: the edits keep their texts, only
    // the dimensions of the chosen shape come back to their defaults.
    void editsKeepTheirTextsBetweenShowings()
    {
        Fixture f;
        QWidget* typical = f.Open(WindowId::TypicalBuilder);
        Choose(typical, 3);
        Type(Edit(typical, "KEdit1"), "1500");
        Type(Edit(typical, "Edit3"), "50");
        Press(typical, "Button2");
        QVERIFY(!typical->isVisible());
        f.Open(WindowId::TypicalBuilder);
        QCOMPARE(Child<QComboBox>(typical, "ComboBox1")->currentIndex(), 3);
        QCOMPARE(Edit(typical, "KEdit1")->text(), QString("1000"));
        QCOMPARE(Edit(typical, "Edit3")->text(), QString("50"));

        QWidget* composite = f.Open(WindowId::CompositeBuilder);
        Choose(composite, 5);
        Type(Edit(composite, "Edit1"), "1500");
        Press(composite, "Button1");
        f.Open(WindowId::CompositeBuilder);
        QCOMPARE(Child<QComboBox>(composite, "ComboBox1")->currentIndex(), 5);
        QCOMPARE(Edit(composite, "Edit1")->text(), QString("1500"));
        QVERIFY(Shown(composite, "Edit12"));
    }
};

QTEST_MAIN(BuilderWindowsTest)
#include "BuilderWindowsTest.moc"
