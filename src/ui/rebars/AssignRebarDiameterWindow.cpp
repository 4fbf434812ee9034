#include "ui/rebars/AssignRebarDiameterWindow.h"
#include "ui/main/WindowHost.h"
#include "ui/widgets/Tips.h"


#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korsec::ui {

AssignRebarDiameterWindow::AssignRebarDiameterWindow(SectionModel& model, Notifier& notifier, QWidget* main)
    : RebarDialog(model, notifier, main)
{
    setWindowTitle(WindowCaption(WindowId::RebarDiameter));
    auto* group = new QGroupBox("Rebar Properties", this);
    edit1_ = new QLineEdit(group);
    edit1_->setObjectName("Edit1");
    SetTip(edit1_, "Diameter given to every selected bar, mm");
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel("Rebar Diameter (mm)", group));
    row->addWidget(edit1_);

    auto* assign = new QPushButton("Assign", this);
    auto* close = new QPushButton("Close", this);
    connect(assign, &QPushButton::clicked, this, &AssignRebarDiameterWindow::Button1Click);
    connect(close, &QPushButton::clicked, this, &AssignRebarDiameterWindow::Button2Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(assign);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

void AssignRebarDiameterWindow::showEvent(QShowEvent* event)
{
    AssignRebarDiameterForm form{edit1_->text().toStdString()};
    RunGuarded(notifier_, [&] { AssignRebarDiameterShow(model_, form); });
    edit1_->setText(QString::fromStdString(form.Edit1));
    QWidget::showEvent(event);
}

void AssignRebarDiameterWindow::Button1Click()
{
    const AssignRebarDiameterForm form{edit1_->text().toStdString()};
    Run("Rebar Diameter", [&] { return AssignRebarDiameterAssign(model_, form, notifier_); });
}

void AssignRebarDiameterWindow::Button2Click()
{
    close();
}

} // namespace korsec::ui
