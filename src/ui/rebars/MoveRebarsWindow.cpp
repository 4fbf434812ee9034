#include "ui/rebars/MoveRebarsWindow.h"
#include "ui/main/WindowHost.h"
#include "ui/widgets/Tips.h"


#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korsec::ui {

namespace {

// A group of two edits "X-Dir(mm)" and "Y-Dir(mm)".
QGroupBox* PairGroup(const char* caption, QLineEdit* x, QLineEdit* y, QWidget* parent)
{
    auto* group = new QGroupBox(caption, parent);
    auto* fields = new QFormLayout(group);
    fields->addRow("X-Dir(mm)", x);
    fields->addRow("Y-Dir(mm)", y);
    return group;
}

} // namespace

MoveRebarsWindow::MoveRebarsWindow(SectionModel& model, Notifier& notifier, QWidget* main)
    : RebarDialog(model, notifier, main)
{
    setWindowTitle(WindowCaption(WindowId::MoveRebars));
    const MoveRebarsForm defaults;
    const std::string* texts[6] = {&defaults.Edit1, &defaults.Edit2, &defaults.Edit3,
                                   &defaults.Edit4, &defaults.Edit5, &defaults.Edit6};
    for (int i = 0; i < 6; ++i) {
        edits_[i] = new QLineEdit(QString::fromStdString(*texts[i]), this);
        edits_[i]->setObjectName(QString("Edit%1").arg(i + 1));
    }
    SetTips({
        {edits_[0], "Distance the selected bars move or are copied along X, mm"},
        {edits_[1], "Distance the selected bars move or are copied along Y, mm"},
        {edits_[2], "X co-ordinate the selected bars are moved to by \"Move to X\", mm"},
        {edits_[3], "Y co-ordinate the selected bars are moved to by \"Move to Y\", mm"},
        {edits_[4], "X co-ordinate of the first selected bar, mm"},
        {edits_[5], "Y co-ordinate of the first selected bar, mm"},
    });
    edits_[4]->setEnabled(false); // the first selected bar, shown only
    edits_[5]->setEnabled(false);

    QGroupBox* transition = PairGroup("Transition", edits_[0], edits_[1], this);
    QGroupBox* moveTo = PairGroup("Move to Co-ordinate", edits_[2], edits_[3], this);
    QGroupBox* coordinate = PairGroup("Co-ordinate", edits_[4], edits_[5], this);
    auto* moveToX = new QPushButton("Move to X", moveTo);
    auto* moveToY = new QPushButton("Move to Y", moveTo);
    static_cast<QFormLayout*>(moveTo->layout())->addRow(moveToX, moveToY);

    auto* move = new QPushButton("Move", this);
    auto* replicate = new QPushButton("Replicate", this);
    auto* close = new QPushButton("Close", this);
    connect(move, &QPushButton::clicked, this, &MoveRebarsWindow::Button1Click);
    connect(replicate, &QPushButton::clicked, this, &MoveRebarsWindow::Button2Click);
    connect(close, &QPushButton::clicked, this, &MoveRebarsWindow::Button3Click);
    connect(moveToX, &QPushButton::clicked, this, &MoveRebarsWindow::Button4Click);
    connect(moveToY, &QPushButton::clicked, this, &MoveRebarsWindow::Button5Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(move);
    buttons->addWidget(replicate);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(transition);
    layout->addWidget(moveTo);
    layout->addWidget(coordinate);
    layout->addLayout(buttons);
}

MoveRebarsForm MoveRebarsWindow::Form() const
{
    auto text = [&](int i) { return edits_[static_cast<size_t>(i)]->text().toStdString(); };
    return {text(0), text(1), text(2), text(3), text(4), text(5)};
}

void MoveRebarsWindow::showEvent(QShowEvent* event)
{
    MoveRebarsForm form = Form();
    RunGuarded(notifier_, [&] { MoveRebarsShow(model_, form); });
    edits_[4]->setText(QString::fromStdString(form.Edit5));
    edits_[5]->setText(QString::fromStdString(form.Edit6));
    QWidget::showEvent(event);
}

void MoveRebarsWindow::RunForm(const QString& what,
                               RebarCommandResult (*command)(SectionModel&, const MoveRebarsForm&, Notifier&))
{
    const MoveRebarsForm form = Form();
    Run(what, [&] { return command(model_, form, notifier_); });
}

void MoveRebarsWindow::Button1Click()
{
    RunForm("Move Rebars", MoveRebarsMove);
}

void MoveRebarsWindow::Button2Click()
{
    RunForm("Replicate Rebars", MoveRebarsReplicate);
}

void MoveRebarsWindow::Button3Click()
{
    close();
}

void MoveRebarsWindow::Button4Click()
{
    RunForm("Move Rebars", MoveRebarsMoveToX);
}

void MoveRebarsWindow::Button5Click()
{
    RunForm("Move Rebars", MoveRebarsMoveToY);
}

} // namespace korsec::ui
