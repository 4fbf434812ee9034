#pragma once
// "Display Setting": the six display switches of the section picture as check
// boxes. Showing the window sets each box from its switch; clicking any box
// copies all six into the switches, which take effect at the next redraw (the
// window does not redraw the main window).
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <QWidget>

#include <array>

class QCheckBox;

namespace korsec::ui {

class DisplaySettingWindow : public QWidget {
    Q_OBJECT
public:
    DisplaySettingWindow(SectionModel& model, Notifier& notifier, QWidget* main = nullptr);

    // The box of display flag 1 ... 6.
    QCheckBox* box(int flag) const { return boxes_[static_cast<size_t>(flag - 1)]; }

public slots:
    void CheckBoxClick(); // any of the six boxes

protected:
    void showEvent(QShowEvent* event) override; // FormShow

private:
    SectionModel& model_;
    std::array<QCheckBox*, 6> boxes_{};
};

} // namespace korsec::ui
