#pragma once
// "Move Rebars": move or replicate the selected bars by an offset, or move
// them to one coordinate.
#include "ui/rebars/RebarDialog.h"

#include <array>

class QLineEdit;

namespace korsec::ui {

class MoveRebarsWindow : public RebarDialog {
    Q_OBJECT
public:
    MoveRebarsWindow(SectionModel& model, Notifier& notifier, QWidget* main = nullptr);

public slots:
    void Button1Click(); // "Move"
    void Button2Click(); // "Replicate"
    void Button3Click(); // "Close": the selection stays
    void Button4Click(); // "Move to X"
    void Button5Click(); // "Move to Y"

protected:
    void showEvent(QShowEvent* event) override;

private:
    MoveRebarsForm Form() const;
    void RunForm(const QString& what, RebarCommandResult (*command)(SectionModel&, const MoveRebarsForm&, Notifier&));

    std::array<QLineEdit*, 6> edits_{}; // Edit1 ... Edit6
};

} // namespace korsec::ui
