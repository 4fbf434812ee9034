#pragma once
// "P-M/Myy-Mzz Curve Analysis": the P-M and Myy-Mzz runs with their text in
// the "Text Output" memo and their chart in the picture, the section picture,
// "Export CSV" of the memo and the three printed reports. The window owns the
// load-fraction solver and the curve arrays; the load-combination and data
// table windows run their solves and curves on it too.
#include "analysis/InteractionCurves.h"
#include "model/SectionModel.h"
#include "reports/DataTableCommands.h"
#include "render/Charts.h"
#include "reports/SectionText.h"
#include "ui/widgets/ChartBox.h"
#include "ui/widgets/OutOfDateBanner.h"
#include "util/Notifier.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace korsec::ui {

class AnalysisWindow : public QWidget {
    Q_OBJECT
  public:
    AnalysisWindow(SectionModel& model, Notifier& notifier, QWidget* main = nullptr);

    static constexpr int IMAGE_WIDTH = 534;
    static constexpr int IMAGE_HEIGHT = 439;

    // The solver and curve arrays of the window.
    InteractionCurves& Curves() { return curves_; }
    // The "Moment Angle" and "Axial Force (kN)" edits as typed.
    AnalysisEdits Edits() const;
    // The picture as it stands: the chart's size on screen (534 x 439 unless
    // the window was resized) times the screen's pixel ratio.
    const QImage& Picture() const;
    // The memo's lines as the last run left them.
    const std::vector<std::string>& MemoLines() const { return memoLines_; }

    // Controls, for the tests and the screenshots.
    QRadioButton* curveItem(int i) const { return curveItems_[static_cast<size_t>(i)]; }
    QLineEdit* momentAngleEdit() const { return momentAngle_; }
    QLineEdit* axialForceEdit() const { return axialForce_; }
    QPushButton* runPMButton() const { return runPM_; }
    QPushButton* runMMButton() const { return runMM_; }
    QPushButton* sectionImageButton() const { return sectionImage_; }
    QPushButton* exportCsvButton() const { return exportCsv_; }
    QPushButton* printFigButton() const { return printFig_; }
    QPushButton* printTxtButton() const { return printTxt_; }
    QPushButton* printSectionButton() const { return printSection_; }
    QCheckBox* criticalLoadBox() const { return criticalLoad_; }
    QCheckBox* allLoadsBox() const { return allLoads_; }
    // "Critical LoadComb", "Comb Name", "Critical Load Fraction", "Axial Force P[kN]",
    // "Moment Myy[kNm]" (MX), "Moment Mxx[kNm]" (MY).
    QLineEdit* loadCheckingEdit(int i) const { return loadChecking_[static_cast<size_t>(i)]; }
    QPlainTextEdit* memo() const { return memo_; }
    ChartBox* chart() const { return chart_; }
    QWidget* imageLabel() const { return chart_; }
    OutOfDateBanner* banner() const { return banner_; }

  public slots:
    void Button3Click(); // "Run P-M Analysis"
    void Button4Click(); // "Run Myy-Mzz Analysis"
    void Button6Click(); // "Show Section Image"
    void Button2Click(); // "Export CSV"
    void Button1Click(); // "Print PMM Report(Fig)"
    void Button7Click(); // "Print PMM Report(Txt)"
    void Button5Click(); // "Print Section Data"

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* BuildCurveGroups();
    QWidget* BuildButtons();
    QWidget* BuildLoadChecking();
    void FormShow();
    void ShowMemo(const std::vector<std::string>& lines);
    // The chart's painting routine: what it draws is taken now, so that a
    // resize draws the same chart again.
    void ShowPicture(ChartBox::PaintChart paint);
    SectionTextInputs TextInputs() const;
    void ClearResults();
    render::LoadMarks ChartMarks() const;

    SectionModel& model_;
    Notifier& notifier_;
    QWidget* main_;
    InteractionCurves curves_;
    std::vector<std::string> memoLines_;

    std::array<QRadioButton*, 3> curveItems_{};
    QLineEdit* momentAngle_ = nullptr;
    QLineEdit* axialForce_ = nullptr;
    QPushButton* runPM_ = nullptr;
    QPushButton* runMM_ = nullptr;
    QPushButton* sectionImage_ = nullptr;
    QPushButton* exportCsv_ = nullptr;
    QPushButton* printFig_ = nullptr;
    QPushButton* printTxt_ = nullptr;
    QPushButton* printSection_ = nullptr;
    QCheckBox* criticalLoad_ = nullptr;
    QCheckBox* allLoads_ = nullptr;
    std::array<QLineEdit*, 6> loadChecking_{};
    QPlainTextEdit* memo_ = nullptr;
    ChartBox* chart_ = nullptr;
    QGroupBox* loadCheckingGroup_ = nullptr;
    OutOfDateBanner* banner_ = nullptr;
};

// The analysis window of the main window MAIN, or nullptr when it has none.
AnalysisWindow* FindAnalysisWindow(QWidget* main);

} // namespace korsec::ui
