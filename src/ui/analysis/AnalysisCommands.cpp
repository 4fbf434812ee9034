// The analysis window's commands: each runs its core command and shows the
// text and picture it gives. A run that stops with an error shows the message
// and leaves the memo and the picture as they were.
#include "ui/analysis/AnalysisWindow.h"

#include "render/Charts.h"
#include "render/PrintedReports.h"
#include "render/SectionPicture.h"
#include "reports/CurveText.h"
#include "ui/widgets/HandlerGuard.h"
#include "ui/main/MainWindow.h"
#include "ui/analysis/ReportPrinting.h"
#include "util/Format.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>

#include <memory>

namespace korsec::ui {

using render::MMData;
using render::PMData;

namespace {
const char* const RUN_AGAIN = "Run the analysis again to export it.";
}

// The critical circle only for a check of the section as it stands.
render::LoadMarks AnalysisWindow::ChartMarks() const
{
    return {allLoads_->isChecked(), criticalLoad_->isChecked() && CheckIsCurrent(model_)};
}

void AnalysisWindow::Button3Click()
{
    PMCurveForm form;
    for (int i = 0; i < 3; ++i)
        if (curveItems_[static_cast<size_t>(i)]->isChecked())
            form.curveItem = i;
    form.momentAngleText = momentAngle_->text().toStdString();
    if (!MeshIfChanged(main_))
        return;
    RunGuarded(notifier_, [&] {
        const double angle = RunPMAnalysis(model_, curves_, form);
        std::vector<std::string> lines;
        GEN_PM_CURVE_TEXT(curves_, lines);
        const auto section = std::make_shared<const SectionModel>(model_);
        ShowMemo(lines);
        ShowPicture([section, curve = PMData(curves_), angle, marks = ChartMarks()](QPainter& p, QSize size) {
            render::DrawPMChart(p, {0, 0, size.width(), size.height(), 1}, curve, angle, *section, marks);
        });
        banner_->SetCurrent();
    });
}

void AnalysisWindow::Button4Click()
{
    if (!MeshIfChanged(main_))
        return;
    RunGuarded(notifier_, [&] {
        const double axial = RunMMAnalysis(model_, curves_, axialForce_->text().toStdString());
        std::vector<std::string> lines;
        GEN_MM_CURVE_TEXT(curves_, lines);
        const auto section = std::make_shared<const SectionModel>(model_);
        ShowMemo(lines);
        ShowPicture([section, curve = MMData(curves_), axial, marks = ChartMarks()](QPainter& p, QSize size) {
            render::DrawMMChart(p, {0, 0, size.width(), size.height(), 1}, curve, axial, *section, marks);
        });
        banner_->SetCurrent();
    });
}

void AnalysisWindow::Button6Click()
{
    const auto section = std::make_shared<const SectionModel>(model_);
    ShowPicture([section](QPainter& p, QSize size) {
        render::DrawSectionPicture(p, *section, 0, 0, size.width(), size.height());
    });
}

// "Export CSV": the memo as it stands, whichever curve it shows; a memo of
// an earlier section is refused.
void AnalysisWindow::Button2Click()
{
    if (banner_->Refuses(notifier_, RUN_AGAIN))
        return;
    SaveTextLines(main_, this, notifier_, CURVE_CSV_FILTER, [&] { return memoLines_; });
}

// The figure report: the section, its data and the P-M charts at 0, 90 and
// 45 degrees with the Myy-Mzz chart at the typed axial force. Its runs
// replace the window's curves; the memo and the picture stay.
void AnalysisWindow::Button1Click()
{
    if (!MeshIfChanged(main_))
        return;
    render::FigureReportData d;
    PrintReport(
        main_, this, notifier_,
        [&] {
            SetSectionKind(model_);
            GEN_SECTION_DATA_TEXT(model_, TextInputs(), d.sectionData);
            curves_.RUN_PM_CURVE_ANALYSIS(model_, 0);
            d.pm0 = PMData(curves_);
            curves_.RUN_PM_CURVE_ANALYSIS(model_, 90);
            d.pm90 = PMData(curves_);
            curves_.RUN_PM_CURVE_ANALYSIS(model_, 45);
            d.pm45 = PMData(curves_);
            d.axialKN = StrToFloat(axialForce_->text().toStdString());
            curves_.RUN_MM_CURVE_ANALYSIS(model_, d.axialKN);
            d.mm = MMData(curves_);
            d.marks = ChartMarks();
        },
        [&](QPagedPaintDevice& device) { render::PrintFigureReport(device, model_, d); });
}

// The text report: the P-M tables at 0, 90 and the typed angle (as typed, not
// negated) and the Myy-Mzz table at the typed axial force.
void AnalysisWindow::Button7Click()
{
    if (!MeshIfChanged(main_))
        return;
    std::vector<std::string> l2, l3, l4, l5;
    PrintReport(
        main_, this, notifier_,
        [&] {
            SetSectionKind(model_);
            curves_.RUN_PM_CURVE_ANALYSIS(model_, 0);
            GEN_PM_analysis_result(curves_, 0, l2);
            curves_.RUN_PM_CURVE_ANALYSIS(model_, 90);
            GEN_PM_analysis_result(curves_, 90, l3);
            const double angle = StrToFloat(momentAngle_->text().toStdString());
            curves_.RUN_PM_CURVE_ANALYSIS(model_, angle);
            GEN_PM_analysis_result(curves_, angle, l4);
            const double axial = StrToFloat(axialForce_->text().toStdString());
            curves_.RUN_MM_CURVE_ANALYSIS(model_, axial);
            GEN_MM_analysis_result(curves_, axial, l5);
        },
        [&](QPagedPaintDevice& device) { render::PrintTextReport(device, l2, l3, l4, l5, model_.PROJECT_INFO); });
}

void AnalysisWindow::Button5Click()
{
    if (!MeshIfChanged(main_))
        return;
    std::vector<std::string> summary;
    PrintReport(
        main_, this, notifier_, [&] { GEN_SECTION_SUMMARY(model_, TextInputs(), summary); },
        [&](QPagedPaintDevice& device) { render::PrintSectionData(device, summary, model_.PROJECT_INFO); });
}

} // namespace korsec::ui
