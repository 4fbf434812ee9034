#pragma once
// "Add Rebar From Start Point to End Point": evenly spaced bars between the
// two selected bars.
#include "model/RebarEdit.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <QWidget>

class QLineEdit;

namespace korsec::ui {

class AddRebarAlongLineWindow : public QWidget {
    Q_OBJECT
public:
    AddRebarAlongLineWindow(SectionModel& model, Notifier& notifier, QWidget* main = nullptr);

signals:
    void Changed(); // bars changed: the main window redraws

public slots:
    void Button1Click(); // "Add Rebar"
    void Button2Click(); // "Close"

private:
    SectionModel& model_;
    Notifier& notifier_;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
};

} // namespace korsec::ui
