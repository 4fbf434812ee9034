#pragma once
// "Build Steel Section": ten structural steel shapes. "Gen Section" replaces
// the steel outlines by the shape and leaves the concrete and bars alone.
#include "builders/SteelSection.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <QImage>
#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;

namespace korsec::ui {

class SteelBuilderWindow : public QWidget {
    Q_OBJECT
  public:
    SteelBuilderWindow(SectionModel& model, Notifier& notifier, QWidget* main);

  public slots:
    void FormShow();
    void ComboBox1Change();
    void Button1Click(); // "Gen Section"
    void Button2Click(); // "Close"

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void TakeTexts();
    void ShowControls();

    SectionModel& model_;
    Notifier& notifier_;
    QWidget* main_;
    SteelSectionBuilder builder_;
    QImage strip_; // the ten diagrams side by side
    QComboBox* combo_ = nullptr;
    std::array<QLabel*, 8> kLabels_{};
    std::array<QLineEdit*, 8> kEdits_{};
    QLabel* image_ = nullptr;
};

} // namespace korsec::ui
