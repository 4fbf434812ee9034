#pragma once
// "Add Rebar From Start Point to End Point": evenly spaced bars between the
// two selected bars.
#include "ui/rebars/RebarDialog.h"

class QLineEdit;

namespace korsec::ui {

class AddRebarAlongLineWindow : public RebarDialog {
    Q_OBJECT
public:
    AddRebarAlongLineWindow(SectionModel& model, Notifier& notifier, QWidget* main = nullptr);

public slots:
    void Button1Click(); // "Add Rebar"
    void Button2Click(); // "Close"

private:
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
};

} // namespace korsec::ui
