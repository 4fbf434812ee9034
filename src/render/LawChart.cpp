#include "render/LawChart.h"

#include "render/Canvas.h"
#include "render/ChartAxes.h"
#include "render/DisplayString.h"

#include <algorithm>
#include <cmath>

namespace korsec::render {

namespace {

constexpr int MARGIN = 60;
constexpr int MARK_RADIUS = 4;
const QColor CURVE(0, 0, 200);
const QColor MARK(220, 30, 30);

// The first word of a mark's label names it on the curve ("peak", "yield").
QString Tag(const LawMark& m)
{
    const QString label = DisplayString(m.label);
    return label.left(label.indexOf(' '));
}

// The strains (per mille) and stresses the chart spans, with room above the
// curve for the list of marks (LINES of text) and the tags of the marks.
struct Span {
    double ulo = 0, uhi = 1, vlo = 0, vhi = 1;
};
Span Spanned(const LawCurve& c, int lines, int H, int lineHeight)
{
    Span s{0, 0, 0, 0};
    for (const LawPoint& p : c.points) {
        s.ulo = std::min(s.ulo, p.strain * 1000), s.uhi = std::max(s.uhi, p.strain * 1000);
        s.vlo = std::min(s.vlo, p.stress), s.vhi = std::max(s.vhi, p.stress);
    }
    const double plot = std::max(1, H - 2 * MARGIN);
    const double room = std::min(0.6, ((lines + 2) * lineHeight + 12) / plot); // and the tags above the curve
    s.vhi = s.vlo + (s.vhi - s.vlo) / (1 - room);
    return s;
}

// A message in the middle of the chart, wrapped to its width.
void Message(QPainter& p, int W, int H, const QString& text)
{
    p.drawText(QRect(10, 0, W - 20, H), Qt::AlignCenter | Qt::TextWordWrap, text);
}

} // namespace

void DrawLawChart(QPainter& p, int W, int H, const LawCurve& c)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(CanvasFont("Courier New", 8));
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::white);
    p.drawRect(0, 0, W - 1, H - 1);
    p.setBackgroundMode(Qt::TransparentMode);
    TextOut(p, 10, 10, DisplayString(c.title));
    if (!c.message.empty() || c.points.size() < 2 || W <= 2 * MARGIN + 40 || H <= 2 * MARGIN + 40) {
        Message(p, W, H, c.message.empty() ? QString("No curve to draw.") : DisplayString(c.message));
        return;
    }
    if (!c.note.empty())
        TextOut(p, 10, 10 + p.fontMetrics().height(), DisplayString(c.note));

    const QFontMetrics fm = p.fontMetrics();
    const Span s = Spanned(c, static_cast<int>(c.marks.size()), H, fm.height());
    const ChartTarget t{0, 0, W, H, 1};
    const ChartAxes a = FitAxes(p, t, MARGIN, s.ulo, s.uhi, s.vlo, s.vhi);
    const int labels = DrawGrid(p, a);
    p.setBackgroundMode(Qt::TransparentMode);
    DrawAxisTitles(p, a, labels, QString::fromUtf8("Strain [‰] (compression positive)"), "Stress [MPa]");

    p.setRenderHint(QPainter::Antialiasing, true);
    QPolygonF curve;
    for (const LawPoint& q : c.points)
        curve << QPointF(a.X(q.strain * 1000), a.Y(q.stress));
    p.setPen(QPen(CURVE, 2));
    p.drawPolyline(curve);

    const QRect area = a.PlotArea();
    p.setPen(QPen(MARK, 1));
    p.setBrush(MARK);
    for (const LawMark& m : c.marks) {
        const QPoint at(a.X(m.strain * 1000), a.Y(m.stress));
        p.drawEllipse(at, MARK_RADIUS, MARK_RADIUS);
        // The tag beside the point, inside the plot area, above the curve in
        // compression and below it in tension.
        const QString tag = Tag(m);
        const int w = fm.horizontalAdvance(tag);
        int x = at.x() + 2 * MARK_RADIUS;
        if (x + w > area.right())
            x = at.x() - 2 * MARK_RADIUS - w;
        const int y = m.stress >= 0 ? at.y() - 2 * MARK_RADIUS - fm.height() : at.y() + 2 * MARK_RADIUS;
        TextOut(p, std::max(area.left() + 2, x), y, tag, MARK);
    }
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The values of the marks, listed in the room kept at the top, over
    // the grid on a white ground.
    int widest = 0;
    for (const LawMark& m : c.marks)
        widest = std::max(widest, fm.horizontalAdvance(DisplayString(m.label)));
    if (!c.marks.empty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(area.left() + 2, area.top() + 2, widest + 8, static_cast<int>(c.marks.size()) * fm.height() + 4);
        p.setBrush(Qt::NoBrush);
    }
    int y = area.top() + 4;
    for (const LawMark& m : c.marks) {
        TextOut(p, area.left() + 6, y, DisplayString(m.label), MARK);
        y += fm.height();
    }
}

} // namespace korsec::render
