#include "ui/settings/GeneralSettingWindow.h"
#include "ui/main/WindowHost.h"

#include "ui/widgets/HandlerGuard.h"
#include "ui/widgets/KeptSettings.h"
#include "ui/widgets/Tips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korsec::ui {

GeneralSettingWindow::GeneralSettingWindow(SectionModel& model, Notifier& notifier, QWidget* main)
    : QWidget(main, Qt::Window), model_(model), notifier_(notifier)
{
    setWindowTitle(WindowCaption(WindowId::GeneralSetting)); // with its trailing blank
    const GeneralSettingsForm defaults;
    auto* group = new QGroupBox("PM/MM Analysis Setting", this);
    auto* fields = new QGridLayout(group);
    edit1_ = new QLineEdit(QString::fromStdString(defaults.pmStepsText), group);
    edit2_ = new QLineEdit(QString::fromStdString(defaults.mmStepsText), group);
    SetTips({
        {edit1_, "Number of axial-force steps of a P-M curve, a whole number"},
        {edit2_, "Number of moment-angle steps of a Myy-Mzz curve, a whole number"},
    });
    fields->addWidget(new QLabel("P-M Analysis Axial Force Num of Steps", group), 0, 0);
    fields->addWidget(edit1_, 0, 1);
    fields->addWidget(new QLabel("Myy-Mzz Analysis Angle Num of Steps", group), 1, 0);
    fields->addWidget(edit2_, 1, 1);

    okay_ = new QPushButton("Okay", this);
    connect(okay_, &QPushButton::clicked, this, &GeneralSettingWindow::Button1Click);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(okay_, 0, Qt::AlignRight);

    // The counts stored last time are in force from the start, as if typed
    // and confirmed with "Okay"; they were checked as it checks them.
    const GeneralSettingsForm inForce = ShowGeneralSettings(model_);
    const GeneralSettingsForm kept = KeptGeneralSettings(inForce);
    if (kept.pmStepsText != inForce.pmStepsText || kept.mmStepsText != inForce.mmStepsText)
        RunGuarded(notifier_, [&] { ApplyGeneralSettings(model_, kept); });
}

void GeneralSettingWindow::showEvent(QShowEvent* event)
{
    const GeneralSettingsForm form = ShowGeneralSettings(model_);
    edit1_->setText(QString::fromStdString(form.pmStepsText));
    edit2_->setText(QString::fromStdString(form.mmStepsText));
    QWidget::showEvent(event);
}

void GeneralSettingWindow::Button1Click()
{
    const GeneralSettingsForm form{edit1_->text().toStdString(), edit2_->text().toStdString()};
    if (!RunGuarded(notifier_, [&] { ApplyGeneralSettings(model_, form); }))
        return;
    KeepGeneralSettings(form);
    close();
}

} // namespace korsec::ui
