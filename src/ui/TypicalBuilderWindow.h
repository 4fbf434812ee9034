#pragma once
// "Build Typical Section": fifteen concrete shapes, their dimensions and, for
// the rectangles and the circle, the bar layout. "Gen Section" replaces the
// whole section by the shape.
#include "builders/TypicalSection.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <QImage>
#include <QWidget>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace korsec::ui {

class TypicalBuilderWindow : public QWidget {
    Q_OBJECT
  public:
    TypicalBuilderWindow(SectionModel& model, Notifier& notifier, QWidget* main);

  public slots:
    void FormShow();
    void ComboBox1Change();
    void Button1Click(); // "Gen Section"
    void Button2Click(); // "Close"

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* BuildDimensions();
    QWidget* BuildReinforcement();
    QWidget* BuildProperties();
    void TakeTexts();
    void ShowControls();

    SectionModel& model_;
    Notifier& notifier_;
    QWidget* main_;
    TypicalSectionBuilder builder_;
    QImage strip_; // the fifteen diagrams side by side
    QComboBox* combo_ = nullptr;
    std::array<QLabel*, 8> kLabels_{};
    std::array<QLineEdit*, 8> kEdits_{};
    std::array<QLineEdit*, 16> edits_{}; // Edit3..Edit15
    QLabel* label5_ = nullptr;
    QLabel* label6_ = nullptr;
    QLabel* label7_ = nullptr;
    QGroupBox* reinforcement_ = nullptr;
    QLabel* image_ = nullptr;
};

} // namespace korsec::ui
