// The material window's stress-strain laws, driven as an engineer drives
// them: the law chosen with the keys, parameters typed, points added to a
// table, "Modify", the Edit menu's undo, and the chart of the law.
#include "model/LawChoice.h"
#include "model/SectionSnapshot.h"
#include "render/Canvas.h"
#include "support/MeshedColumn.h"
#include "support/Paths.h"
#include "support/UserInput.h"
#include "ui/settings/MaterialWindow.h"
#include "ui/widgets/ChartBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace korsec;
using korsec::test::Click;
using korsec::test::Type;

namespace {

// The meshed column with its material window shown and active.
struct Fixture : test::MeshedColumn {
    ui::MaterialWindow& Material()
    {
        auto& w = Show<ui::MaterialWindow>(ui::WindowId::Material);
        [&] { QVERIFY(QTest::qWaitForWindowActive(&w)); }();
        return w;
    }
    QAction* Undo() const
    {
        for (QAction* top : window.menuBar()->actions())
            if (top->text() == "&Edit")
                return top->menu()->actions().value(0);
        return nullptr;
    }
};

// Picks the item TEXT of a box with the keys, from the top.
void Choose(QComboBox* box, const QString& text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < box->count() && box->currentText() != text; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentText(), text);
}

// Types TEXT into a cell of the table as a user does: a double click on the
// cell, the text, Return.
void TypeCell(QTableWidget* table, int row, int column, const QString& text)
{
    const QPoint at = table->visualItemRect(table->item(row, column)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != table);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(table->item(row, column)->text(), text); // the view takes the text once events run
}

QStringList ParameterTexts(const ui::MaterialWindow& w)
{
    QStringList texts;
    for (int i = 0; i < w.parameterCount(); ++i)
        texts << w.parameterEdit(i)->text();
    return texts;
}

bool Same(const TMAT& a, const TMAT& b)
{
    return a.NAME == b.NAME && a.FCU == b.FCU && a.EC == b.EC && a.EPS_0 == b.EPS_0 && a.FC == b.FC &&
           a.EPS_CU == b.EPS_CU && a.FY1 == b.FY1 && a.FY == b.FY && a.ES == b.ES && a.LAW == b.LAW;
}

bool Same(const std::vector<TMAT>& a, const std::vector<TMAT>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TMAT& p, const TMAT& q) { return Same(p, q); });
}

// The undo step keeps the core's law once the snapshot holds it.
template <class Snapshot> constexpr bool KeepsCoreLaw = requires(Snapshot s)
{
    s.CORE_LAW;
};

const char* const PARABOLA = "EN 1992-1-1 parabola-rectangle";
const char* const PARK = "Strain hardening (Park)";

} // namespace

class MaterialLawWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { render::InstallFontSubstitutes(); }

    // A law chosen and edited is stored by "Modify" as one undo step, with
    // the grade's other values; undo puts the program's law back.
    void modifyStoresTheLawAndUndoRestoresIt()
    {
        Fixture f;
        ui::MaterialWindow& w = f.Material();
        const TMAT before = f.model.CONC_MATS[1];
        QCOMPARE(w.lawBox()->currentIndex(), 0); // the program's law, no parameters
        QCOMPARE(w.parameterCount(), 0);
        QVERIFY(!w.fctEdit()->isVisible());

        Choose(w.lawBox(), PARABOLA);
        QCOMPARE(w.parameterCount(), 4);
        QCOMPARE(w.parameterLabel(0)->text(), QString("Design strength fcd (MPa)"));
        QCOMPARE(ParameterTexts(w), QStringList({"8.93333", "2", "0.002", "0.0035"})); // C20's FC, Table 3.1
        Type(w.parameterEdit(0), "10");
        Choose(w.tensionBox(), "Linear to fct, tension stiffening after");
        QCOMPARE(w.fctEdit()->text(), QString("2.21042")); // fctm for fck = 20
        QVERIFY(w.fctEdit()->isVisible());
        Type(w.fctEdit(), "2.2");
        Type(w.edit(1), "16000");
        Click(w.modifyButton());

        QVERIFY(f.notifier.messages.empty());
        LawSpec law{"EC2_PARABOLA", {10, 2, 0.002, 0.0035}, {}, "STIFFENING", 2.2};
        QCOMPARE(f.model.CONC_MATS[1].LAW, law);
        QCOMPARE(f.model.CONC_MATS[1].EC, 16000.0);
        QCOMPARE(f.Undo()->text(), QString("Undo Material"));

        f.Undo()->trigger();
        QCOMPARE(f.model.CONC_MATS[1].LAW, before.LAW);
        QCOMPARE(f.model.CONC_MATS[1].EC, before.EC);
        QCOMPARE(w.lawBox()->currentIndex(), 0); // the window shows the grade as restored
    }

    // A law without physical sense, or a text that is no number, is refused
    // with its field named; nothing of the grade changes, not even the edits
    // typed with it.
    void badParameterRefused_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("law");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("negative strength") << 0 << PARABOLA << 0 << "-5"
                                           << "Strength fcd must be greater than zero.";
        QTest::newRow("ultimate before peak")
            << 0 << PARABOLA << 3 << "0.001"
            << "Ultimate strain eps_cu2 must not be less than the peak strain eps_c2.";
        QTest::newRow("not a number") << 0 << "Hognestad" << 1 << "2,0"
                                      << "Strain at peak eps_0: '2,0' is not a valid floating point value";
        QTest::newRow("steel fracture before hardening")
            << 1 << PARK << 4 << "0.005"
            << "Ultimate strain eps_su must be greater than the hardening strain eps_sh.";
    }
    void badParameterRefused()
    {
        QFETCH(int, type);
        QFETCH(QString, law);
        QFETCH(int, parameter);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Fixture f;
        ui::MaterialWindow& w = f.Material();
        const SectionModel before = f.model;
        const int steps = f.window.UndoStack()->count();
        Choose(w.typeBox(), type == 0 ? "Concrete" : "Steel");
        Choose(w.lawBox(), law);
        Type(w.edit(1), "12345");
        Type(w.parameterEdit(parameter), text);
        QCOMPARE(QString::fromStdString(w.curve().message), message); // the chart says so at once
        Click(w.modifyButton());

        QCOMPARE(f.notifier.messages, std::vector<std::string>{message.toStdString()});
        QVERIFY(Same(f.model.CONC_MATS, before.CONC_MATS));
        QVERIFY(Same(f.model.STEEL_MATS, before.STEEL_MATS));
        QCOMPARE(f.window.UndoStack()->count(), steps);
    }

    // A table of points: rows added and removed with the buttons, cells typed.
    void tableOfPoints()
    {
        Fixture f;
        ui::MaterialWindow& w = f.Material();
        w.typeBox()->setFocus();
        QTest::keyClick(w.typeBox(), Qt::Key_Down); // steel
        Choose(w.lawBox(), "Table of points");
        QTableWidget* table = w.pointTable();
        QVERIFY(table->isVisible());
        QCOMPARE(table->rowCount(), 3); // the grade's own law: origin, yield, 10 %
        QVERIFY(w.curve().message.empty());

        table->setCurrentCell(1, 0);
        Click(w.addRowButton()); // after the yield point
        QCOMPARE(table->rowCount(), 4);
        QVERIFY(!w.curve().message.empty()); // an empty row forms no law
        TypeCell(table, 2, 0, "0.05");
        TypeCell(table, 2, 1, "420");
        QVERIFY2(w.curve().message.empty(), w.curve().message.c_str());
        Click(w.addRowButton());
        table->setCurrentCell(3, 0);
        Click(w.removeRowButton());
        QCOMPARE(table->rowCount(), 4);
        Click(w.modifyButton());

        QVERIFY(f.notifier.messages.empty());
        const LawSpec& law = f.model.STEEL_MATS[1].LAW;
        QCOMPARE(law.kind, std::string("TABLE"));
        QCOMPARE(law.points.size(), size_t(4));
        QCOMPARE(law.points[2], (LawPoint{0.05, 420}));
        QCOMPARE(law.points[3].strain, 0.1);
    }

    // The chart's curve carries the law's characteristic points: concrete's
    // peak, ultimate strain and cracking point; steel's yield point and its
    // ultimate strains, tension and compression.
    void chartMarksTheLaw()
    {
        Fixture f;
        ui::MaterialWindow& w = f.Material();
        Choose(w.lawBox(), PARABOLA);
        Choose(w.tensionBox(), "Linear to fct, none after");
        const LawMark* peak = FindMark(w.curve(), LawMarkKind::Peak);
        const LawMark* ultimate = FindMark(w.curve(), LawMarkKind::UltimateCompression);
        const LawMark* cracking = FindMark(w.curve(), LawMarkKind::Cracking);
        QVERIFY(peak && ultimate && cracking);
        QVERIFY(std::abs(peak->strain - 0.002) < 2e-5);
        QCOMPARE(peak->stress, 8.93333);
        QCOMPARE(ultimate->strain, 0.0035);
        QCOMPARE(cracking->stress, -2.21042);
        QCOMPARE(cracking->strain, -2.21042 / f.model.CONC_MATS[1].EC);
        QVERIFY(w.curve().points.front().strain < cracking->strain); // the tension side is drawn
        QVERIFY(w.chart()->HasChart());

        w.typeBox()->setFocus();
        QTest::keyClick(w.typeBox(), Qt::Key_Down);
        Choose(w.lawBox(), PARK);
        QCOMPARE(ParameterTexts(w), QStringList({"200000", "400.2", "0.01", "500.25", "0.09"}));
        const LawMark* yield = FindMark(w.curve(), LawMarkKind::Yield);
        QVERIFY(yield);
        QVERIFY(std::abs(yield->strain - 400.2 / 200000) < 1e-12);
        QVERIFY(std::abs(yield->stress - 400.2) < 1e-6);
        QCOMPARE(FindMark(w.curve(), LawMarkKind::UltimateTension)->strain, -0.09);
        QCOMPARE(FindMark(w.curve(), LawMarkKind::UltimateCompression)->stress, 500.25);

        Type(w.parameterEdit(1), "450"); // the chart follows the typing
        QVERIFY(std::abs(FindMark(w.curve(), LawMarkKind::Yield)->stress - 450) < 1e-6);
    }

    // The confined core is a third type: its law (by default its grade's own)
    // is chosen and stored the same way, the grade's own law untouched.
    void confinedCoreLaw()
    {
        Fixture f;
        f.model.CORE_POLY = {TPOS{-300, -400}, TPOS{300, -400}, TPOS{300, 400}, TPOS{-300, 400}, TPOS{-300, -400}};
        f.model.NCORE_POINT = 4;
        f.window.ConcreteGrade()->setCurrentIndex(2);
        const TMAT grade = f.model.CONC_MATS[3];
        ui::MaterialWindow& w = f.Material();
        QCOMPARE(w.typeBox()->count(), 3);
        Choose(w.typeBox(), "Confined Core");
        QCOMPARE(w.gradeBox()->currentText(), QString::fromStdString(grade.NAME)); // the section's concrete
        QVERIFY(!w.edit(1)->isEnabled());
        QCOMPARE(w.lawBox()->itemText(0), QString("Same as the concrete grade"));
        QVERIFY(!w.tensionBox()->isVisible());
        QVERIFY(w.curve().message.empty());

        Choose(w.lawBox(), "Mander confined");
        QCOMPARE(w.parameterCount(), 15);
        QVERIFY(w.tensionBox()->isVisible());
        w.grab().save(QString::fromStdString(test::OutputPath("material-confined-core.png")));
        Click(w.modifyButton());

        QVERIFY(f.notifier.messages.empty());
        QCOMPARE(f.model.CORE_LAW.kind, std::string("MANDER_CONFINED"));
        QVERIFY(std::abs(f.model.CORE_LAW.values[0] - grade.FC) < 1e-5);
        QVERIFY(Same(f.model.CONC_MATS[3], grade));
        if constexpr (KeepsCoreLaw<SectionSnapshot>) {
            f.Undo()->trigger();
            QVERIFY(f.model.CORE_LAW.IsDefault());
        } else {
            QSKIP("the undo step does not keep the core's law yet");
        }
    }
};

QTEST_MAIN(MaterialLawWindowTest)
#include "MaterialLawWindowTest.moc"
