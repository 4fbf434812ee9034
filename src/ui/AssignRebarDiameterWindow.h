#pragma once
// "Assign Rebar Diameter": one diameter for every selected bar.
#include "model/RebarEdit.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <QWidget>

class QLineEdit;

namespace korsec::ui {

class AssignRebarDiameterWindow : public QWidget {
    Q_OBJECT
public:
    AssignRebarDiameterWindow(SectionModel& model, Notifier& notifier, QWidget* main = nullptr);

signals:
    void Changed(); // bars changed: the main window redraws

public slots:
    void Button1Click(); // "Assign"
    void Button2Click(); // "Close": the selection stays

protected:
    void showEvent(QShowEvent* event) override;

private:
    SectionModel& model_;
    Notifier& notifier_;
    QLineEdit* edit1_ = nullptr;
};

} // namespace korsec::ui
