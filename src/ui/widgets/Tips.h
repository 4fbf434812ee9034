#pragma once
// The help a control gives where the eye is: its tooltip, and the same text
// as its status tip for a window with a status bar. Each window keeps the
// texts of its controls in one table beside their creation.
#include <QString>
#include <QWidget>

#include <initializer_list>

namespace korsec::ui {

struct Tip {
    QWidget* control;
    QString text;
};

inline void SetTip(QWidget* control, const QString& text)
{
    control->setToolTip(text);
    control->setStatusTip(text);
}

inline void SetTips(std::initializer_list<Tip> tips)
{
    for (const Tip& tip : tips)
        SetTip(tip.control, tip.text);
}

} // namespace korsec::ui
