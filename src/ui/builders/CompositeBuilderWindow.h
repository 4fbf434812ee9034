#pragma once
// "Build Composite Section": RC columns and beams, RC with an encased steel
// shape or tube, concrete-filled tubes. "Input Data" takes the fields over
// and draws the sketch; "Gen Section" writes the section from the values of
// the last "Input Data" (the concrete outline and bars, and the steel outline
// of the types that have one).
#include "builders/CompositeSection.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <QWidget>

#include <array>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace korsec::ui {

class ConfinedCoreGroup;

class CompositeBuilderWindow : public QWidget {
    Q_OBJECT
  public:
    CompositeBuilderWindow(SectionModel& model, Notifier& notifier, QWidget* main);

  public slots:
    void ComboBox1Change();
    void Button3Click(); // "Input Data"
    void Button2Click(); // "Gen Section"
    void Button1Click(); // "Close"

  private:
    QWidget* BuildConcrete();
    QGroupBox* BuildSteel(const char* caption, int firstEdit);
    QLineEdit* Field(const char* caption, int edit, QWidget* group, QGridLayout* grid, int row, int column = 1);
    void TakeTexts();
    void ShowControls();
    void DRAW_STRU();

    SectionModel& model_;
    Notifier& notifier_;
    QWidget* main_;
    CompositeSectionBuilder builder_;
    QComboBox* combo_ = nullptr;
    std::array<QLineEdit*, 21> edits_{}; // Edit1..Edit20
    std::array<QLabel*, 21> captions_{}; // the caption beside each steel field
    QGroupBox* steel1_ = nullptr;
    QGroupBox* steel2_ = nullptr;
    QLabel* image_ = nullptr;
    ConfinedCoreGroup* core_ = nullptr; // shown for the tied column types
};

} // namespace korsec::ui
