#include "ui/widgets/StatusPanels.h"

#include <QHBoxLayout>
#include <QLabel>

namespace korsec::ui {

StatusPanels::StatusPanels(const std::vector<int>& widths, QWidget* parent) : QFrame(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const int width : widths) {
        auto* panel = new QLabel(this);
        panel->setFixedWidth(width);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        row->addWidget(panel);
        panels_.push_back(panel);
    }
    message_ = new QLabel(this);
    message_->setMinimumWidth(0);
    row->addWidget(message_, 1);
    setFixedHeight(19);
}

QString StatusPanels::Text(int panel) const
{
    return panels_.at(static_cast<size_t>(panel))->text();
}

void StatusPanels::SetText(int panel, const QString& text)
{
    panels_.at(static_cast<size_t>(panel))->setText(text);
}

int StatusPanels::PanelWidth(int panel) const
{
    return panels_.at(static_cast<size_t>(panel))->maximumWidth();
}

QString StatusPanels::Message() const
{
    return message_->text();
}

void StatusPanels::SetMessage(const QString& text)
{
    message_->setText(text);
}

} // namespace korsec::ui
