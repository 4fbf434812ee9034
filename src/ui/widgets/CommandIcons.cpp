#include "ui/widgets/CommandIcons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace korsec::ui {

QIcon CommandIcon(const QString& mark, const QColor& tile)
{
    QPixmap picture(ICON_SIZE, ICON_SIZE);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(tile.darker(160));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(0.5, 0.5, ICON_SIZE - 1, ICON_SIZE - 1), 3, 3);
    QFont font("Arial");
    font.setPixelSize(mark.size() > 2 ? 7 : mark.size() > 1 ? 9 : 12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(tile.lightness() > 150 ? Qt::black : Qt::white);
    p.drawText(QRect(0, 0, ICON_SIZE, ICON_SIZE), Qt::AlignCenter, mark);
    return QIcon(picture);
}

} // namespace korsec::ui
