#pragma once
// "Section M-Phi Analysis": the moment-curvature curve of the meshed section
// for an axial force and a bending axis. "Run M-Phi Analysis" runs the
// window's own analysis and, when it ends, writes the curve text into the
// memo and draws the chart; a run that stops with a message leaves the
// previous text and chart as they were. "Export CSV" saves the curve shown.
#include "analysis/MPhiAnalysis.h"
#include "model/SectionModel.h"
#include "ui/widgets/OutOfDateBanner.h"
#include "util/Notifier.h"

#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace korsec::ui {

class ChartBox;

class MPhiWindow : public QWidget {
    Q_OBJECT
  public:
    MPhiWindow(SectionModel& model, Notifier& notifier, QWidget* main = nullptr);

    static constexpr int CHART_WIDTH = 534, CHART_HEIGHT = 439;

    // The controls as they stand.
    MPhiForm Form() const;
    const MPhiAnalysis& Analysis() const { return analysis_; }

    QRadioButton* axisButton(int item) const { return axis_[static_cast<size_t>(item)]; }     // RadioGroup1
    QRadioButton* momentButton(int item) const { return moment_[static_cast<size_t>(item)]; } // RadioGroup2
    QLineEdit* axialForceEdit() const { return edit2_; }
    QLineEdit* maxStrainEdit() const { return edit1_; }
    QLineEdit* stepsEdit() const { return edit3_; }
    QPlainTextEdit* memo() const { return memo1_; }
    ChartBox* chart() const { return image1_; }
    QPushButton* runButton() const { return button3_; }
    QPushButton* exportButton() const { return button2_; }
    OutOfDateBanner* banner() const { return banner_; }

  public slots:
    void Button3Click(); // "Run M-Phi Analysis"
    void Button2Click(); // "Export CSV": the curve shown, as CSV with units

  private:
    QWidget* BuildInputs();

    SectionModel& model_;
    Notifier& notifier_;
    MPhiAnalysis analysis_;
    std::array<QRadioButton*, 2> axis_{};
    std::array<QRadioButton*, 2> moment_{};
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QLineEdit* edit3_ = nullptr;
    QPlainTextEdit* memo1_ = nullptr;
    ChartBox* image1_ = nullptr;
    QPushButton* button3_ = nullptr;
    QPushButton* button2_ = nullptr;
    OutOfDateBanner* banner_ = nullptr;
    std::vector<std::string> csvLines_; // the curve shown, as "Export CSV" writes it
};

} // namespace korsec::ui
