#include "ui/analysis/MPhiWindow.h"

#include "render/SurfaceAndMPhi.h"
#include "reports/MPhiCurveText.h"
#include "ui/widgets/FormRows.h"
#include "ui/widgets/HandlerGuard.h"
#include "ui/main/MainWindow.h"
#include "ui/widgets/ChartBox.h"
#include "ui/widgets/WindowKeys.h"
#include "ui/analysis/ReportPrinting.h"
#include "ui/main/WindowHost.h"
#include "ui/widgets/Tips.h"
#include "ui/widgets/WindowPlacement.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace korsec::ui {

namespace {

QGroupBox* RadioGroup(const QString& title, const char* first, const char* second, std::array<QRadioButton*, 2>& items,
                      QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    items[0] = new QRadioButton(first, group);
    items[1] = new QRadioButton(second, group);
    items[0]->setChecked(true);
    for (QRadioButton* item : items)
        item->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed); // a click beside the caption misses it
    layout->addWidget(items[0]);
    layout->addWidget(items[1]);
    return group;
}

QString MemoText(const std::vector<std::string>& lines)
{
    QStringList text;
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    return text.join('\n');
}

// The pointer waits while the run blocks the window.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

MPhiWindow::MPhiWindow(SectionModel& model, Notifier& notifier, QWidget* main)
    : QWidget(main, Qt::Window), model_(model), notifier_(notifier), analysis_(notifier)
{
    setWindowTitle(WindowCaption(WindowId::MPhi));

    auto* output = new QWidget(this);
    auto* outputLayout = new QVBoxLayout(output);
    outputLayout->setContentsMargins(0, 0, 0, 0);
    memo1_ = new QPlainTextEdit(output);
    memo1_->setReadOnly(true);
    memo1_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The curve's lines are narrower than the memo; the lines of its cracking,
    // yield and ultimate points are not, and wrap rather than hide behind a
    // scroll bar.
    memo1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo1_->setMinimumWidth(230);
    outputLayout->addWidget(new QLabel("Text Output", output));
    outputLayout->addWidget(memo1_);

    image1_ = new ChartBox(CHART_WIDTH, CHART_HEIGHT, main, notifier, this);
    LetGrow(image1_, QSize(CHART_WIDTH, CHART_HEIGHT)); // the chart takes the room the window gains

    auto* row = new QHBoxLayout;
    row->addWidget(BuildInputs());
    row->addWidget(output);
    row->addWidget(image1_, 1);
    banner_ = new OutOfDateBanner(main, this, {memo1_, image1_}, [this] {
        memo1_->clear();
        image1_->SetChart({});
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner_);
    layout->addLayout(row, 1);
    KeepEditsReadable(this);
}

QWidget* MPhiWindow::BuildInputs()
{
    const MPhiForm defaults;
    auto* inputs = new QWidget(this);
    auto* column = new QVBoxLayout(inputs);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(RadioGroup("M-Phi Analysis", "Mxx about X Axis", "Myy about Y Axis", axis_, inputs));
    column->addWidget(RadioGroup("Moment", "Positive", "Negative", moment_, inputs));

    auto* fields = new QGridLayout;
    edit2_ = LabelledEdit(fields, 0, "Axial Force (kN)", QString::fromStdString(defaults.axialForceText), inputs);
    edit1_ = LabelledEdit(fields, 1, "Max Comp strain", QString::fromStdString(defaults.maxStrainText), inputs);
    edit3_ = LabelledEdit(fields, 2, "Num of Steps", QString::fromStdString(defaults.stepsText), inputs);
    column->addLayout(fields);
    SetTips({
        {edit2_, "Axial force held while the section bends, kN (compression positive)"},
        {edit1_, "Compressive strain of the extreme fiber at the last step, a strain (0.0035 = 3.5 ‰)"},
        {edit3_, "Number of curvature steps up to the maximum strain, a whole number"},
    });

    button3_ = new QPushButton("Run M-Phi Analysis", inputs);
    button2_ = new QPushButton("Export CSV", inputs);
    connect(button3_, &QPushButton::clicked, this, &MPhiWindow::Button3Click);
    RunOnEnter(this, button3_);
    connect(button2_, &QPushButton::clicked, this, &MPhiWindow::Button2Click);
    column->addWidget(button3_);
    column->addWidget(button2_);
    column->addStretch(1);
    return inputs;
}

MPhiForm MPhiWindow::Form() const
{
    MPhiForm form;
    form.axisItem = axis_[1]->isChecked() ? 1 : 0;
    form.momentItem = moment_[1]->isChecked() ? 1 : 0;
    form.axialForceText = edit2_->text().toStdString();
    form.maxStrainText = edit1_->text().toStdString();
    form.stepsText = edit3_->text().toStdString();
    return form;
}

// The text and the chart are renewed only after the whole curve is there.
void MPhiWindow::Button3Click()
{
    const MPhiForm form = Form();
    if (!MeshIfChanged(parentWidget()))
        return;
    WaitCursor wait;
    RunGuarded(notifier_, [&] {
        const MPhiRunResult run = RunMPhiAnalysis(model_, analysis_, form);
        memo1_->setPlainText(MemoText(MPhiRunText(analysis_, run)));
        csvLines_ = MPhiCurveCsv(analysis_.MPHI_M, analysis_.MPHI_PHI, run.n);
        image1_->SetChart([M = analysis_.MPHI_M, PHI = analysis_.MPHI_PHI, n = run.n,
                           angle = run.axis.angle](QPainter& p, QSize size) {
            render::GEN_M_fai_CURVE_IMAGE(p, size.width(), size.height(), M, PHI, n, angle);
        });
        banner_->SetCurrent();
    });
}

// The curve of the last run that finished; nothing before the first.
void MPhiWindow::Button2Click()
{
    if (banner_->Refuses(notifier_, "Run the analysis again to export it."))
        return;
    SaveTextLines(parentWidget(), this, notifier_, CURVE_CSV_FILTER, [&] { return csvLines_; });
}

} // namespace korsec::ui
