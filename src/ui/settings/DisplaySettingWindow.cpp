#include "ui/settings/DisplaySettingWindow.h"

#include "ui/widgets/KeptSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace korsec::ui {

namespace {

const char* const CAPTION = "Display Setting";
const char* const BOX_CAPTIONS[6] = {"Section Polyline",     "Steel Rebar",           "Section Fiber Mesh",
                                     "Section Fiber Center", "Steel Rebar Diameter", "Section Center"};

} // namespace

DisplaySettingWindow::DisplaySettingWindow(SectionModel& model, Notifier&, QWidget* main)
    : QWidget(main, Qt::Window), model_(model)
{
    setWindowTitle(CAPTION);
    auto* group = new QGroupBox(CAPTION, this);
    auto* inside = new QVBoxLayout(group);
    for (size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i] = new QCheckBox(BOX_CAPTIONS[i], group);
        boxes_[i]->setChecked(true);
        inside->addWidget(boxes_[i]);
        connect(boxes_[i], &QCheckBox::clicked, this, &DisplaySettingWindow::CheckBoxClick);
    }
    auto* close = new QPushButton("Close", this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(close, 0, Qt::AlignRight);

    // The switches as they were left last time, in force from the start.
    if (model_.DISPLAY_FLAGS.size() < boxes_.size() + 1)
        model_.DISPLAY_FLAGS.resize(boxes_.size() + 1, true);
    DisplaySwitches inForce{};
    for (size_t i = 0; i < boxes_.size(); ++i)
        inForce[i] = model_.DISPLAY_FLAGS[i + 1];
    const DisplaySwitches kept = KeptDisplaySwitches(inForce);
    for (size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i]->setChecked(kept[i]);
        model_.DISPLAY_FLAGS[i + 1] = kept[i];
    }
}

void DisplaySettingWindow::showEvent(QShowEvent* event)
{
    for (size_t flag = 1; flag <= boxes_.size(); ++flag)
        if (flag < model_.DISPLAY_FLAGS.size())
            boxes_[flag - 1]->setChecked(model_.DISPLAY_FLAGS[flag]);
    QWidget::showEvent(event);
}

void DisplaySettingWindow::CheckBoxClick()
{
    if (model_.DISPLAY_FLAGS.size() < boxes_.size() + 1)
        model_.DISPLAY_FLAGS.resize(boxes_.size() + 1, true);
    for (size_t flag = 1; flag <= boxes_.size(); ++flag)
        model_.DISPLAY_FLAGS[flag] = boxes_[flag - 1]->isChecked();
    DisplaySwitches switches{};
    for (size_t i = 0; i < boxes_.size(); ++i)
        switches[i] = boxes_[i]->isChecked();
    KeepDisplaySwitches(switches);
}

} // namespace korsec::ui
