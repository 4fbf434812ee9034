#pragma once
// The "Confined core" group of the column builders: the check box (off by
// default) and the tie edits "TieDia", "TieSpacing", "TieFy", "TieLegsX" and
// "TieLegsY", found by their control names like the builders' other edits.
// The edits are enabled while the box is ticked.
#include "builders/ConfinedCore.h"

#include <QGroupBox>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace korsec::ui {

class ConfinedCoreGroup : public QGroupBox {
    Q_OBJECT
  public:
    // CHANGED is called with the box's state whenever it is ticked or cleared.
    ConfinedCoreGroup(QWidget* parent, std::function<void(bool)> changed);
    bool Checked() const;
    // The legs belong to rectangular ties only.
    void ShowLegs(bool show);

  private:
    QCheckBox* check_ = nullptr;
    QLabel* legsLabel_[2] = {};
    QLineEdit* edits_[5] = {};
};

// The grades the main window's "Concrete Grade" and "Rebar Grade" boxes
// choose (the first grades without a main window).
CoreGrades ChosenGrades(QWidget* main);

} // namespace korsec::ui
