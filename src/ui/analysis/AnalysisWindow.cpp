// The analysis window's layout: the picture at the left, the run groups, the
// report buttons and the "Load Checking" group at the right, the "Text
// Output" memo below.
#include "ui/analysis/AnalysisWindow.h"

#include "analysis/LoadCombinations.h"
#include "render/Canvas.h"
#include "ui/widgets/FormRows.h"
#include "ui/main/MainWindow.h"
#include "ui/main/WindowHost.h"
#include "ui/widgets/Tips.h"
#include "ui/widgets/WindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace korsec::ui {

// Builds the window from the top down, with the layouts taking over the placing of the widgets.
// The chart, the memo and the load checking group must exist before the banner, which is handed
// their pointers.
AnalysisWindow::AnalysisWindow(SectionModel& model, Notifier& notifier, QWidget* main)
    : QWidget(main, Qt::Window), model_(model), notifier_(notifier), main_(main), curves_(notifier)
{
    setWindowTitle(WindowCaption(WindowId::Analysis));

    chart_ = new ChartBox(IMAGE_WIDTH, IMAGE_HEIGHT, main, notifier, this);
    LetGrow(chart_, QSize(IMAGE_WIDTH, IMAGE_HEIGHT)); // the chart takes the room the window gains

    // The trailing stretch takes the spare height, so the groups stay packed at the top when the
    // window grows.
    auto* controls = new QVBoxLayout;
    controls->addWidget(BuildCurveGroups());
    controls->addWidget(BuildButtons());
    controls->addWidget(BuildLoadChecking());
    controls->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(chart_, 1);
    top->addLayout(controls);

    memo_ = new QPlainTextEdit(this);
    memo_->setReadOnly(true);
    memo_->setFont(render::CanvasFont("Courier New", 8));
    // Without wrapping, one report line stays one memo line, and the fixed-width font keeps its
    // columns aligned.
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setMinimumHeight(170);

    // The callback reaches the memo, the picture and the load checking edits through ClearResults,
    // so all of them have to be created by the time it can run.
    banner_ = new OutOfDateBanner(
        main, this, {chart_, memo_, loadCheckingGroup_}, [this] { ClearResults(); }, true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner_);
    layout->addLayout(top, 1);
    layout->addWidget(new QLabel("Text Output", this));
    layout->addWidget(memo_);
    KeepEditsReadable(this);
}

// Builds the two run groups and connects their buttons. The edits start with texts that are parsed
// only when a command runs, so a text that is not a number is not rejected while it is typed.
QWidget* AnalysisWindow::BuildCurveGroups()
{
    // The starting angle text comes from a default-constructed form, so the edit and the run
    // command share one default.
    const PMCurveForm defaults;
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);

    auto* pm = new QGroupBox("P-M Curve Analysis", box);
    auto* pmGrid = new QGridLayout(pm);
    const char* items[3] = {"Mxx", "Myy", "M with Angle"};
    // The position of a button is the number Button3Click stores as form.curveItem: "Mxx" is 0,
    // "Myy" 1 and "M with Angle" 2. Reordering the captions would therefore change which curve is
    // run.
    for (int i = 0; i < 3; ++i) {
        curveItems_[static_cast<size_t>(i)] = new QRadioButton(items[i], pm);
        pmGrid->addWidget(curveItems_[static_cast<size_t>(i)], i, 0);
    }
    // Radio buttons with the same parent exclude each other, so with one checked from the start a
    // run finds exactly one choice.
    curveItems_[0]->setChecked(true);
    momentAngle_ = new QLineEdit(QString::fromStdString(defaults.momentAngleText), pm);
    // Row 2 is the row of "M with Angle" (i = 2), which puts the angle edit beside the choice it
    // belongs to.
    pmGrid->addWidget(new QLabel("Moment Angle", pm), 2, 1);
    pmGrid->addWidget(momentAngle_, 2, 2);
    runPM_ = new QPushButton("Run P-M Analysis", pm);
    pmGrid->addWidget(runPM_, 3, 0, 1, 3);
    column->addWidget(pm);

    auto* mm = new QGroupBox("Myy-Mzz Curve Analysis", box);
    auto* mmGrid = new QGridLayout(mm);
    axialForce_ = LabelledEdit(mmGrid, 0, "Axial Force (kN)", "1000", mm);
    runMM_ = new QPushButton("Run Myy-Mzz Analysis", mm);
    mmGrid->addWidget(runMM_, 1, 0, 1, 2);
    column->addWidget(mm);

    SetTips({
        {momentAngle_, "Angle of the moment direction of the \"M with Angle\" curve, degrees"},
        {axialForce_, "Axial force at which the Myy-Mzz curve is found, kN (compression positive)"},
    });
    connect(runPM_, &QPushButton::clicked, this, &AnalysisWindow::Button3Click);
    connect(runMM_, &QPushButton::clicked, this, &AnalysisWindow::Button4Click);
    return box;
}

// The buttons have no state of their own; each click goes straight to a command slot, and the
// slots work on the window's shared curves, memo lines and picture.
QWidget* AnalysisWindow::BuildButtons()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    sectionImage_ = new QPushButton("Show Section Image", box);
    exportCsv_ = new QPushButton("Export CSV", box);
    printFig_ = new QPushButton("Print PMM Report(Fig)", box);
    printTxt_ = new QPushButton("Print PMM Report(Txt)", box);
    printSection_ = new QPushButton("Print Section Data", box);
    grid->addWidget(sectionImage_, 0, 0);
    grid->addWidget(exportCsv_, 0, 1);
    grid->addWidget(printFig_, 1, 0);
    grid->addWidget(printTxt_, 1, 1);
    grid->addWidget(printSection_, 2, 0);
    connect(sectionImage_, &QPushButton::clicked, this, &AnalysisWindow::Button6Click);
    connect(exportCsv_, &QPushButton::clicked, this, &AnalysisWindow::Button2Click);
    connect(printFig_, &QPushButton::clicked, this, &AnalysisWindow::Button1Click);
    connect(printTxt_, &QPushButton::clicked, this, &AnalysisWindow::Button7Click);
    connect(printSection_, &QPushButton::clicked, this, &AnalysisWindow::Button5Click);
    return box;
}

// Builds six read-only result edits, filled by FormShow and emptied by ClearResults, and beside
// them the two boxes that choose the load marks on a chart.
QWidget* AnalysisWindow::BuildLoadChecking()
{
    auto* group = new QGroupBox("Load Checking", this);
    loadCheckingGroup_ = group;
    auto* grid = new QGridLayout(group);
    const char* labels[6] = {"Critical LoadComb", "Comb Name",       "Critical Load Fraction",
                             "Axial Force P[kN]", "Moment Myy[kNm]", "Moment Mxx[kNm]"};
    // The index i is both the grid row and the slot in loadChecking_, so the captions, the tips
    // and the values in FormShow have to keep one order.
    for (int i = 0; i < 6; ++i) {
        loadChecking_[static_cast<size_t>(i)] = LabelledEdit(grid, i, labels[i], QString(), group);
        loadChecking_[static_cast<size_t>(i)]->setReadOnly(true);
    }
    SetTips({
        {loadChecking_[0], "Number of the critical load combination of the last member check"},
        {loadChecking_[1], "Name of the critical load combination"},
        {loadChecking_[2], "Capacity over demand of the critical combination (below 1 the section fails)"},
        {loadChecking_[3], "Axial force P of the critical combination, kN"},
        {loadChecking_[4], "Moment Myy of the critical combination, kNm"},
        {loadChecking_[5], "Moment Mxx of the critical combination, kNm"},
    });
    auto* image = new QGroupBox("Image Setting", group);
    auto* boxes = new QVBoxLayout(image);
    // No signal of these boxes is connected here: ChartMarks reads them when a chart is prepared,
    // so a tick shows in the next run and not in the picture already drawn.
    criticalLoad_ = new QCheckBox("Critical Load Comb", image);
    allLoads_ = new QCheckBox("All Load Comb", image);
    boxes->addWidget(criticalLoad_);
    boxes->addWidget(allLoads_);
    // Column 2 lies to the right of the captions and edits, and the span of 6 rows matches the six
    // result rows.
    grid->addWidget(image, 0, 2, 6, 1, Qt::AlignTop);
    return group;
}

// The edits are filled before the base class handles the event, so the window appears with the
// current values.
void AnalysisWindow::showEvent(QShowEvent* event)
{
    FormShow();
    QWidget::showEvent(event);
}

// The critical combination of the last member check, at every showing; the
// group keeps its contents while there is none, or while the check belongs
// to an earlier revision of the section.
void AnalysisWindow::FormShow()
{
    const auto texts = CriticalCombination(model_);
    if (!texts || !CheckIsCurrent(model_))
        return;
    // These point into texts, which lives to the end of the function, so no string is copied
    // before the conversion to QString.
    const std::string* values[6] = {&texts->index, &texts->combName, &texts->loadFraction,
                                    &texts->P,     &texts->MX,       &texts->MY};
    for (size_t i = 0; i < 6; ++i)
        loadChecking_[i]->setText(QString::fromStdString(*values[i]));
    if (!banner_->OutOfDate())
        banner_->SetCurrent(); // an edit from now on marks the group too
}

// A new section: no curve, text or critical combination of the one before.
void AnalysisWindow::ClearResults()
{
    // An empty list also empties memoLines_, so the CSV export has no text of the earlier section
    // left to write. The arrays in curves_ are not touched here.
    ShowMemo({});
    ShowPicture({});
    for (QLineEdit* e : loadChecking_)
        e->clear();
}

// Hands over the raw texts; turning them into numbers, and failing on a bad one, is left to the
// command that receives them.
AnalysisEdits AnalysisWindow::Edits() const
{
    return {momentAngle_->text().toStdString(), axialForce_->text().toStdString()};
}

SectionTextInputs AnalysisWindow::TextInputs() const
{
    SectionTextInputs in;
    // The cast gives nullptr when the parent is absent or is not a MainWindow; the inputs then
    // keep the defaults of SectionTextInputs.
    if (auto* main = qobject_cast<MainWindow*>(main_)) {
        in.concreteGradeItem = main->ConcreteGrade()->currentIndex();
        in.rebarGradeItem = main->RebarGrade()->currentIndex();
        in.steelGradeItem = main->SteelGrade()->currentIndex();
        in.meshSizeText = main->MeshSizeEdit()->text().toStdString();
    }
    return in;
}

void AnalysisWindow::ShowMemo(const std::vector<std::string>& lines)
{
    // The lines are kept next to the displayed text because the CSV export and MemoLines() read
    // this copy, not the text widget.
    memoLines_ = lines;
    QStringList text;
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    memo_->setPlainText(text.join('\n'));
}

void AnalysisWindow::ShowPicture(ChartBox::PaintChart paint)
{
    // The painter is taken by value and moved on, so whatever it captured, such as a copy of the
    // section, travels with it without another copy.
    chart_->SetChart(std::move(paint));
}

// Returns a reference to the image held by the chart, not a copy; a caller that needs the picture
// after a later redraw should copy it.
const QImage& AnalysisWindow::Picture() const
{
    return chart_->Picture();
}

// Both casts pass a null pointer through, so a foreign parent, no parent and a missing analysis
// window all end in nullptr and callers need only one test.
AnalysisWindow* FindAnalysisWindow(QWidget* main)
{
    auto* mainWindow = qobject_cast<MainWindow*>(main);
    return mainWindow ? qobject_cast<AnalysisWindow*>(mainWindow->windows().Window(WindowId::Analysis)) : nullptr;
}

} // namespace korsec::ui
