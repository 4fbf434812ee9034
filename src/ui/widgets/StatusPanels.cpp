/*
 * Lays out a row of numbered labels, then a message label that two texts share: the standing
 * message and a passing status tip. SetMessage stores the first and drops the tip; the event
 * filter shows a tip and falls back to the stored message when the tip is empty.
 */
#include "ui/widgets/StatusPanels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStatusTipEvent>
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
    // Panels count from 0 in the order of the widths; a number out of range, negative included,
    // makes at() throw.
    return panels_.at(static_cast<size_t>(panel))->text();
}

void StatusPanels::SetText(int panel, const QString& text)
{
    panels_.at(static_cast<size_t>(panel))->setText(text);
}

int StatusPanels::PanelWidth(int panel) const
{
    // setFixedWidth set minimum and maximum alike, so this is the given width even before the
    // layout has run.
    return panels_.at(static_cast<size_t>(panel))->maximumWidth();
}

QString StatusPanels::Message() const
{
    return standing_;
}

void StatusPanels::SetMessage(const QString& text)
{
    standing_ = text;
    tip_.clear();
    message_->setText(text);
}

void StatusPanels::ShowTipsOf(QWidget* window)
{
    window->installEventFilter(this);
}

bool StatusPanels::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::StatusTip)
        return QFrame::eventFilter(watched, event);
    tip_ = static_cast<QStatusTipEvent*>(event)->tip();
    message_->setText(tip_.isEmpty() ? standing_ : tip_);
    // The event counts as handled and goes no further to the window.
    return true;
}

} // namespace korsec::ui
