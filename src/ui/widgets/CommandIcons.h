#pragma once
// The 20 x 20 pictures of the toolbar buttons and menu items, painted here:
// a coloured tile with a short mark, one distinct picture per command.
#include <QColor>
#include <QIcon>
#include <QString>

namespace korsec::ui {

constexpr int ICON_SIZE = 20;

QIcon CommandIcon(const QString& mark, const QColor& tile);

} // namespace korsec::ui
