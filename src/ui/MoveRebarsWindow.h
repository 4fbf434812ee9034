#pragma once
// "Move Rebars": move or replicate the selected bars by an offset, or move
// them to one coordinate.
#include "model/RebarEdit.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <QWidget>

#include <array>

class QLineEdit;

namespace korsec::ui {

class MoveRebarsWindow : public QWidget {
    Q_OBJECT
public:
    MoveRebarsWindow(SectionModel& model, Notifier& notifier, QWidget* main = nullptr);

signals:
    void Changed(); // bars changed: the main window redraws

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
    void Run(RebarCommandResult (*command)(SectionModel&, const MoveRebarsForm&, Notifier&));

    SectionModel& model_;
    Notifier& notifier_;
    std::array<QLineEdit*, 6> edits_{}; // Edit1 ... Edit6
};

} // namespace korsec::ui
