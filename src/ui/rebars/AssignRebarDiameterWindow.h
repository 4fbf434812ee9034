#pragma once
// "Assign Rebar Diameter": one diameter for every selected bar.
#include "ui/rebars/RebarDialog.h"

class QLineEdit;

namespace korsec::ui {

class AssignRebarDiameterWindow : public RebarDialog {
    Q_OBJECT
public:
    AssignRebarDiameterWindow(SectionModel& model, Notifier& notifier, QWidget* main = nullptr);

public slots:
    void Button1Click(); // "Assign"
    void Button2Click(); // "Close": the selection stays

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* edit1_ = nullptr;
};

} // namespace korsec::ui
