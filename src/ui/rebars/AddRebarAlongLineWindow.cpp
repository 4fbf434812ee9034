#include "ui/rebars/AddRebarAlongLineWindow.h"
#include "ui/main/WindowHost.h"
#include "ui/widgets/Tips.h"


#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korsec::ui {

AddRebarAlongLineWindow::AddRebarAlongLineWindow(SectionModel& model, Notifier& notifier, QWidget* main)
    : RebarDialog(model, notifier, main)
{
    setWindowTitle(WindowCaption(WindowId::AddRebarLine));
    const AddRebarAlongLineForm defaults;
    auto* group = new QGroupBox("Add New Rebar", this);
    edit1_ = new QLineEdit(QString::fromStdString(defaults.Edit1), group);
    edit1_->setObjectName("Edit1");
    edit2_ = new QLineEdit(QString::fromStdString(defaults.Edit2), group);
    edit2_->setObjectName("Edit2");
    SetTips({
        {edit1_, "Number of bars added between the two selected bars, a whole number"},
        {edit2_, "Diameter of the added bars, mm"},
    });
    auto* fields = new QFormLayout(group);
    fields->addRow("Number of New Rebars", edit1_);
    fields->addRow("Rebar Diameter(mm)", edit2_);

    auto* add = new QPushButton("Add Rebar", this);
    auto* close = new QPushButton("Close", this);
    connect(add, &QPushButton::clicked, this, &AddRebarAlongLineWindow::Button1Click);
    connect(close, &QPushButton::clicked, this, &AddRebarAlongLineWindow::Button2Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(add);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

void AddRebarAlongLineWindow::Button1Click()
{
    const AddRebarAlongLineForm form{edit1_->text().toStdString(), edit2_->text().toStdString()};
    Run("Add Rebars", [&] { return AddRebarAlongLineAdd(model_, form, notifier_); });
}

void AddRebarAlongLineWindow::Button2Click()
{
    close();
}

} // namespace korsec::ui
