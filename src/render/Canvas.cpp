#include "render/Canvas.h"

#include <QFontMetrics>

namespace korsec::render {

void InstallFontSubstitutes()
{
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"});
    QFont::insertSubstitutions("Courier New", {"Liberation Mono", "Cousine", "DejaVu Sans Mono"});
    QFont::insertSubstitutions("Comic Sans MS", {"Comic Neue", "DejaVu Sans"});
    QFont::insertSubstitutions("Tahoma", {"DejaVu Sans", "Liberation Sans"});
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
}

QFont CanvasFont(const QString& family, int pointSize, bool bold)
{
    QFont f(family, pointSize);
    f.setBold(bold);
    return f;
}

void TextOut(QPainter& p, int x, int y, const QString& text, const QColor& colour)
{
    const QPen pen = p.pen();
    p.setPen(colour);
    p.drawText(x, y + p.fontMetrics().ascent(), text);
    p.setPen(pen);
}

void DRAW_BLANK(QPainter& p, int width, int height)
{
    p.setPen(Qt::white);
    p.setBrush(Qt::white);
    p.drawRect(0, 0, width, height);
    p.setPen(Qt::black);
    p.setBrush(QBrush(Qt::white, Qt::NoBrush));
    p.setFont(CanvasFont("Comic Sans MS", 12, true));
    TextOut(p, 10, 35, "KOR-Section");
    p.setFont(CanvasFont("Comic Sans MS", 8));
    TextOut(p, 10, 60, "by Vantor");
    TextOut(p, 10, 80, "HK-COP-2013");
    p.setFont(CanvasFont("Arial", 8));
    p.setBrush(Qt::white);
}

} // namespace korsec::render
