/*
 * Supplies the icon of a command, from the desktop's icon theme where it has a fitting one and
 * otherwise drawn by code. CommandIcon asks ThemeName for a theme name and falls back to
 * DrawnIcon, whose PictogramEngine paints on request. The engine centres a square in the space
 * given and calls PaintPictogram, which maps the grid onto it and lets Paint pick the drawing. The
 * helpers work in grid units with y growing downwards, paint later shapes over earlier ones, and
 * leave their pen and brush set; PaintPictogram restores the painter at the end.
 */
#include "ui/widgets/CommandIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <array>
#include <cmath>

namespace korsec::ui {

namespace {

// The pictograms are drawn on a 24 x 24 grid, scaled to the requested box.
constexpr double GRID = 24.0;

// Some colours carry a meaning across the set: GO marks additions and incoming arrows, OUT
// outgoing arrows, STOP deletions, and REBAR is the default colour of a bar.
const QColor INK(45, 45, 50), PAPER(255, 255, 255), CONCRETE(196, 196, 196), STEEL(30, 90, 200), REBAR(215, 35, 35),
    GO(30, 150, 60), OUT(230, 125, 20), STOP(200, 20, 20), FOLDER(235, 185, 70), GEAR(120, 124, 135),
    SURFACE(20, 140, 150);

// Widths are in grid units and scale with the icon: 1.5 becomes 3 pixels in a 48 pixel box. Round
// caps lengthen a line by half its width at both ends.
QPen Pen(const QColor& colour, double width = 1.5, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(colour, width, style, Qt::RoundCap, Qt::RoundJoin);
}

void Dot(QPainter& p, QPointF at, double radius, const QColor& colour = REBAR)
{
    // Half of the outline lies outside the radius, so a dot of radius 2.9 covers 3.3. Pen and
    // brush stay changed, and a caller that goes on drawing must set its own.
    p.setPen(Pen(colour.darker(140), 0.8));
    p.setBrush(colour);
    p.drawEllipse(at, radius, radius);
}

// A solid arrow from FROM to TO with its head at TO.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, double width = 2.5, double head = 4.5)
{
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    // Two equal points give no direction, and the division below would be by zero; nothing is
    // drawn.
    if (length <= 0)
        return;
    // The unit vector along the arrow, and the one at right angles to it for the head's width.
    const QPointF u = d / length, n(-u.y(), u.x());
    p.setPen(Pen(colour, width));
    // The shaft ends inside the head so that its thick round cap does not blunt the tip. With
    // width 2.5 and head 4.5 it stops 3.6 before the tip, and the cap reaches 1.25 further, still
    // under the head.
    p.drawLine(from, to - u * head * 0.8);
    p.setPen(Pen(colour, 0.8));
    p.setBrush(colour);
    // The head is 1.2 times as wide as it is long: a length of 4.5 gives a base of 5.4.
    p.drawPolygon(QPolygonF{to, to - u * head + n * head * 0.6, to - u * head - n * head * 0.6});
}

// A sheet of paper with its top-right corner folded.
void Page(QPainter& p, const QRectF& r)
{
    const double fold = r.width() * 0.3;
    p.setPen(Pen(INK, 1.2));
    p.setBrush(PAPER);
    // The outline cuts the corner off along the diagonal, leaving the background visible there;
    // the grey triangle then fills only the folded flap. A sheet 14 wide has a fold of 4.2.
    p.drawPolygon(QPolygonF{r.topLeft(), QPointF(r.right() - fold, r.top()), QPointF(r.right(), r.top() + fold),
                            r.bottomRight(), r.bottomLeft()});
    p.setBrush(QColor(220, 220, 220));
    p.drawPolygon(QPolygonF{QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                            QPointF(r.right(), r.top() + fold)});
}

// A round badge in the bottom-right corner: a plus (add) or a cross (delete).
void Badge(QPainter& p, bool add)
{
    // The badge spans 12.4 to 23.6 both ways and covers what is there, so callers draw it last.
    // Its light rim sets it off from the picture below.
    const QPointF c(18, 18);
    p.setPen(Pen(PAPER, 1.2));
    p.setBrush(add ? GO : STOP);
    p.drawEllipse(c, 5.6, 5.6);
    p.setPen(Pen(PAPER, 2.0));
    if (add) {
        p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
        p.drawLine(c + QPointF(0, -3), c + QPointF(0, 3));
    } else {
        // Diagonal arms of 2.3 each way are about 3.25 long, which matches the plus sign's arms of
        // 3 by eye.
        p.drawLine(c + QPointF(-2.3, -2.3), c + QPointF(2.3, 2.3));
        p.drawLine(c + QPointF(-2.3, 2.3), c + QPointF(2.3, -2.3));
    }
}

void Column(QPainter& p, const QRectF& r)
{
    p.setPen(Pen(INK, 1.3));
    p.setBrush(CONCRETE);
    p.drawRect(r);
    // The inset comes from the width on all four sides, so the bars keep the same distance from
    // every edge even if R is not square. A box 18 wide gives an inset of 3.6 and bars of radius
    // 1.53.
    const double in = r.width() * 0.2;
    const QRectF bars = r.adjusted(in, in, -in, -in);
    const double radius = r.width() * 0.085;
    // Four corner bars and one in the middle of each side, eight in all.
    for (const QPointF at : {bars.topLeft(), bars.topRight(), bars.bottomLeft(), bars.bottomRight(),
                             QPointF(bars.center().x(), bars.top()), QPointF(bars.center().x(), bars.bottom()),
                             QPointF(bars.left(), bars.center().y()), QPointF(bars.right(), bars.center().y())})
        Dot(p, at, radius);
}

// An I shape in R: two flanges and a web.
void IShape(QPainter& p, const QRectF& r)
{
    // Flange thickness follows the height and web thickness the width: 17 x 19 gives flanges of
    // 3.8 and a web of 3.4.
    const double f = r.height() * 0.2, w = r.width() * 0.2;
    const double l = r.left(), t = r.top(), rt = r.right(), b = r.bottom(), c = r.center().x();
    p.setPen(Pen(STEEL.darker(150), 1.0));
    p.setBrush(STEEL);
    // One polygon of twelve corners, clockwise from the top left, so no outline crosses the joints
    // between web and flanges.
    p.drawPolygon(QPolygonF{{l, t},
                            {rt, t},
                            {rt, t + f},
                            {c + w / 2, t + f},
                            {c + w / 2, b - f},
                            {rt, b - f},
                            {rt, b},
                            {l, b},
                            {l, b - f},
                            {c - w / 2, b - f},
                            {c - w / 2, t + f},
                            {l, t + f}});
}

void MeshSquare(QPainter& p, const QRectF& r)
{
    p.setPen(Pen(INK, 1.3));
    p.setBrush(QColor(245, 245, 245));
    p.drawRect(r);
    p.setPen(Pen(QColor(110, 110, 110), 0.9));
    // The cell size is taken from the width and used in both directions, so R has to be square for
    // the grid to fill it.
    const double s = r.width() / 3;
    // Only the two inner lines are drawn each way; the frame already gives the outer ones.
    for (int i = 1; i < 3; ++i) {
        p.drawLine(QPointF(r.left() + i * s, r.top()), QPointF(r.left() + i * s, r.bottom()));
        p.drawLine(QPointF(r.left(), r.top() + i * s), QPointF(r.right(), r.top() + i * s));
    }
    // A diagonal from bottom left to top right splits each of the nine cells into two triangles.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            p.drawLine(QPointF(r.left() + i * s, r.top() + (j + 1) * s),
                       QPointF(r.left() + (i + 1) * s, r.top() + j * s));
}

void Magnifier(QPainter& p, bool in)
{
    // The handle comes first because its thick round end at (15, 15) reaches into the lens, which
    // then covers it.
    p.setPen(Pen(INK, 3.5));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.setPen(Pen(INK, 2.0));
    p.setBrush(QColor(215, 235, 250));
    p.drawEllipse(QPointF(10, 10), 7, 7);
    p.setPen(Pen(INK, 2.6));
    p.drawLine(QPointF(6, 10), QPointF(14, 10));
    // The horizontal stroke alone is the minus; this one makes it a plus.
    if (in)
        p.drawLine(QPointF(10, 6), QPointF(10, 14));
}

// A drawing sheet with a polyline on it, for the DXF commands.
void DrawingSheet(QPainter& p)
{
    // The sheet ends at x = 15.5 and leaves the right side free for the arrow that the DXF
    // commands add.
    Page(p, QRectF(1.5, 1.5, 14, 19));
    p.setPen(Pen(STEEL, 1.5));
    p.setBrush(Qt::NoBrush);
    // The first point is repeated at the end, since a polyline does not close itself.
    p.drawPolyline(QPolygonF{{4, 17}, {4, 9}, {8, 5}, {12, 9}, {12, 17}, {4, 17}});
    p.drawLine(QPointF(4, 9), QPointF(12, 17));
}

// Axes of a chart: Y up at LEFT, X along BOTTOM.
void Axes(QPainter& p, double left, double bottom)
{
    p.setPen(Pen(INK, 1.4));
    p.drawLine(QPointF(left, 2), QPointF(left, bottom));
    p.drawLine(QPointF(left, bottom), QPointF(22, bottom));
}

// Bars set out evenly on a guide line that points along the alignment.
void AlignedBars(QPainter& p, QPointF from, QPointF to)
{
    const QPointF d = to - from;
    p.setPen(Pen(STEEL, 1.3, Qt::DashLine));
    // The dashes run slightly past the arrow's start at 0.78, so no gap shows between the two.
    p.drawLine(from, from + d * 0.8);
    Arrow(p, from + d * 0.78, to, STEEL, 1.5, 5.0);
    for (const double t : {0.1, 0.38, 0.66})
        Dot(p, from + d * t, 2.9);
}

void Gear(QPainter& p)
{
    p.setPen(Pen(GEAR.darker(150), 1.0));
    p.setBrush(GEAR);
    QPainterPath teeth;
    // Eight teeth at 45 degrees. A point is turned first and moved to the centre afterwards, so
    // each tooth is described as if it stood upright over (0, 0).
    for (int i = 0; i < 8; ++i) {
        QTransform turn;
        turn.translate(12, 12);
        turn.rotate(45.0 * i);
        QPainterPath tooth;
        // The tooth reaches from 5 to 11 units from the centre, and its root lies inside the
        // body's radius of 7.5, so the union has no gap.
        tooth.addRect(-2.3, -11, 4.6, 6);
        teeth = teeth.united(turn.map(tooth));
    }
    QPainterPath body;
    body.addEllipse(QPointF(12, 12), 7.5, 7.5);
    QPainterPath hole;
    hole.addEllipse(QPointF(12, 12), 3, 3);
    // Uniting the shapes removes the outlines where teeth and body overlap. The hole is
    // subtracted, not painted, so the background shows through it.
    p.drawPath(teeth.united(body).subtracted(hole));
}

void Printer(QPainter& p)
{
    // Drawn from back to front: the body hides the lower end of the blank sheet, and the printed
    // sheet lies over the body.
    p.setPen(Pen(INK, 1.2));
    p.setBrush(PAPER);
    p.drawRect(QRectF(6.5, 2.5, 11, 7));
    p.setBrush(GEAR);
    p.drawRoundedRect(QRectF(2, 8.5, 20, 9), 2, 2);
    p.setBrush(PAPER);
    p.drawRect(QRectF(6.5, 14, 11, 8));
    p.setPen(Pen(QColor(150, 150, 150), 1.0));
    p.drawLine(QPointF(8.5, 17), QPointF(15.5, 17));
    p.drawLine(QPointF(8.5, 19.5), QPointF(15.5, 19.5));
    Dot(p, QPointF(18.5, 11.5), 1.2, GO);
}

void Cube(QPainter& p)
{
    // The three faces meet at (12, 11.5) and darken from the top to the right one, which gives the
    // depth.
    p.setPen(Pen(INK, 1.1));
    p.setBrush(QColor(225, 225, 225));
    p.drawPolygon(QPolygonF{{12, 2.5}, {21, 7}, {12, 11.5}, {3, 7}});
    p.setBrush(QColor(185, 185, 185));
    p.drawPolygon(QPolygonF{{3, 7}, {12, 11.5}, {12, 21.5}, {3, 17}});
    p.setBrush(QColor(145, 145, 145));
    p.drawPolygon(QPolygonF{{12, 11.5}, {21, 7}, {21, 17}, {12, 21.5}});
}

void Eye(QPainter& p)
{
    QPainterPath eye;
    eye.moveTo(2, 12);
    // A quadratic curve goes only halfway to its control point: with y = 1 the lid peaks at 6.5,
    // and the lower one at 17.5. The iris, from 7.5 to 16.5, fits between them.
    eye.quadTo(12, 1, 22, 12);
    eye.quadTo(12, 23, 2, 12);
    p.setPen(Pen(INK, 1.5));
    p.setBrush(PAPER);
    p.drawPath(eye);
    p.setBrush(STEEL);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(12, 12), 4.5, 4.5);
    p.setBrush(INK);
    p.drawEllipse(QPointF(12, 12), 2, 2);
}

void Redraw(QPainter& p)
{
    p.setPen(Pen(GO, 2.6));
    p.setBrush(Qt::NoBrush);
    const QRectF circle(5, 5, 14, 14);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. This one
    // starts at the top (90) and ends at 370, which is 10 degrees above three o'clock.
    p.drawArc(circle, 90 * 16, 280 * 16);
    // The head at the arc's end (at 10 degrees past the top, going round).
    const double a = (90.0 + 280.0) * M_PI / 180.0;
    // The sine is subtracted because y grows downwards. With radius 7 the end lies near (18.9,
    // 10.8), and the head's corners are offsets from there.
    const QPointF end(12 + 7 * std::cos(a), 12 - 7 * std::sin(a));
    p.setPen(Pen(GO, 0.8));
    p.setBrush(GO);
    p.drawPolygon(QPolygonF{end + QPointF(-1, -4.5), end + QPointF(4.5, 0.5), end + QPointF(-2.5, 3.5)});
}

void MoveView(QPainter& p)
{
    const QPointF c(12, 12);
    // Four arrows from the centre, each 10 long, so the cross spans 2 to 22.
    for (const QPointF d : {QPointF(0, -1), QPointF(0, 1), QPointF(-1, 0), QPointF(1, 0)})
        Arrow(p, c, c + d * 10, INK, 2.0, 5.0);
}

void Fit(QPainter& p)
{
    p.setPen(Pen(INK, 2.0));
    p.setBrush(Qt::NoBrush);
    // Near edge, far edge and arm length of the corner brackets: arms of 5 between 3 and 21 leave
    // 8 open on every side.
    const double a = 3, b = 21, l = 5;
    p.drawPolyline(QPolygonF{{a, a + l}, {a, a}, {a + l, a}});
    p.drawPolyline(QPolygonF{{b - l, a}, {b, a}, {b, a + l}});
    p.drawPolyline(QPolygonF{{a, b - l}, {a, b}, {a + l, b}});
    p.drawPolyline(QPolygonF{{b - l, b}, {b, b}, {b, b - l}});
    p.setPen(Pen(INK, 1.0));
    p.setBrush(CONCRETE);
    p.drawRect(QRectF(8, 7, 8, 10));
}

void Folder(QPainter& p)
{
    // The darker back goes first; the front flap leans to the right over it and leaves the back
    // visible at the upper left.
    p.setPen(Pen(FOLDER.darker(170), 1.1));
    p.setBrush(FOLDER.darker(115));
    p.drawPolygon(QPolygonF{{2, 5}, {9, 5}, {11, 7.5}, {20, 7.5}, {20, 19}, {2, 19}});
    p.setBrush(FOLDER);
    p.drawPolygon(QPolygonF{{5, 11}, {23, 11}, {20, 19.5}, {2, 19.5}});
}

void Floppy(QPainter& p)
{
    p.setPen(Pen(STEEL.darker(160), 1.1));
    p.setBrush(STEEL);
    p.drawPolygon(QPolygonF{{3, 3}, {18, 3}, {21, 6}, {21, 21}, {3, 21}});
    p.setBrush(PAPER);
    p.drawRect(QRectF(6.5, 3, 10, 6.5));
    p.setBrush(STEEL.darker(140));
    p.drawRect(QRectF(13, 4.2, 2.3, 4));
    p.setBrush(PAPER);
    p.drawRect(QRectF(6, 13, 12, 8));
}

void TextSheet(QPainter& p)
{
    Page(p, QRectF(1.5, 1.5, 14, 19));
    p.setPen(Pen(QColor(110, 110, 110), 1.2));
    // Only the line at 16 is above the limit of 14 and ends at 9 instead of 12. That also keeps it
    // clear of the export arrow, which starts at x = 11.
    for (const double y : {7.0, 10.0, 13.0, 16.0})
        p.drawLine(QPointF(4, y), QPointF(y > 14 ? 9 : 12, y));
}

void CadWindow(QPainter& p)
{
    p.setPen(Pen(INK, 1.1));
    p.setBrush(QColor(40, 45, 60)); // a drawing program's dark model space
    p.drawRect(QRectF(1.5, 3, 16, 15));
    p.setBrush(STEEL);
    p.drawRect(QRectF(1.5, 3, 16, 3.5));
    p.setPen(Pen(QColor(255, 220, 60), 1.0));
    p.drawLine(QPointF(9.5, 8), QPointF(9.5, 17)); // the cross-hair cursor
    p.drawLine(QPointF(3, 12.5), QPointF(16, 12.5));
    p.setPen(Pen(PAPER, 1.3));
    // Without a fill the cross-hair stays visible through the rectangle drawn over it.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(5, 9.5, 6, 6));
}

void PMCurve(QPainter& p)
{
    Axes(p, 4, 12); // P up, M to the right; tension below the M axis
    QPainterPath curve;
    curve.moveTo(4, 2.5);
    // The second curve leaves (17.5, 14) in the direction in which the first arrives, (-3.5, 4),
    // so there is no kink. Moving one control point means moving the other.
    curve.cubicTo(14, 3, 21, 10, 17.5, 14);
    curve.cubicTo(14, 18, 8, 21, 4, 21.5);
    p.setPen(Pen(STEEL, 2.2));
    // The fill closes the open curve along the P axis, where both ends have x = 4, and is
    // translucent so that the axes drawn before show through.
    p.setBrush(QColor(30, 90, 200, 50));
    p.drawPath(curve);
    p.setPen(Pen(INK, 1.4));
    // Axes stops the P axis at the M axis; this extends it down to the tension side.
    p.drawLine(QPointF(4, 12), QPointF(4, 22));
    Dot(p, QPointF(10, 9), 1.8);
}

void MPhiCurve(QPainter& p)
{
    Axes(p, 3.5, 20.5);
    QPainterPath curve;
    curve.moveTo(3.5, 20.5);
    // A straight rise to (7, 11), then a flattening curve. The brush is off because an open path
    // would otherwise be filled down to its chord.
    curve.lineTo(7, 11);
    curve.cubicTo(9, 6, 14, 5.5, 21.5, 5);
    p.setPen(Pen(REBAR, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    Dot(p, QPointF(7, 11), 1.6, INK); // the first yield
}

void Surface(QPainter& p)
{
    p.setPen(Pen(SURFACE, 1.0));
    p.setBrush(QColor(20, 140, 150, 45));
    p.drawEllipse(QRectF(3, 2, 18, 20));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(8, 2, 8, 20));
    p.drawLine(QPointF(12, 2), QPointF(12, 22));
    for (const double y : {6.5, 12.0, 17.5}) {
        // Half the width of the outer ellipse at this height, from its half axes 9 and 10 about
        // (12, 12), so that each ring ends on the outline. At y = 6.5 the root is 0.835 and the
        // half width about 7.5.
        const double half = 9 * std::sqrt(1 - std::pow((y - 12) / 10, 2));
        p.drawEllipse(QRectF(12 - half, y - 1.6, 2 * half, 3.2));
    }
    p.setPen(Pen(SURFACE.darker(150), 1.6));
    p.setBrush(Qt::NoBrush);
    // The outline is drawn again, darker and thicker, to cover the ends of the thin lines.
    p.drawEllipse(QRectF(3, 2, 18, 20));
}

void Loading(QPainter& p)
{
    p.setPen(Pen(INK, 1.2));
    p.setBrush(CONCRETE);
    p.drawRect(QRectF(7, 15, 10, 7.5));
    // The axial force pressing on the member and a moment turning it.
    Arrow(p, QPointF(12, 1.5), QPointF(12, 14.5), REBAR, 2.6, 5.0);
    p.setPen(Pen(STEEL, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(3, 4, 18, 14), 200 * 16, -140 * 16);
    p.setPen(Pen(STEEL, 0.8));
    p.setBrush(STEEL);
    p.drawPolygon(QPolygonF{{20.8, 14.2}, {22.6, 9.8}, {18, 11.5}});
}

void Table(QPainter& p)
{
    const QRectF r(2, 4, 20, 16);
    p.setPen(Pen(INK, 1.2));
    p.setBrush(PAPER);
    p.drawRect(r);
    p.setBrush(QColor(90, 140, 210));
    p.drawRect(QRectF(2, 4, 20, 4));
    p.setPen(Pen(QColor(120, 120, 120), 1.0));
    for (const double y : {12.0, 16.0})
        p.drawLine(QPointF(2, y), QPointF(22, y));
    // Column lines begin at 8, below the header band; the rows below it are 4 high.
    for (const double x : {8.5, 15.0})
        p.drawLine(QPointF(x, 8), QPointF(x, 20));
}

void Select(QPainter& p)
{
    p.setPen(Pen(STEEL, 1.3, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2.5, 2.5, 15, 12));
    Dot(p, QPointF(6.5, 6.5), 2.2);
    Dot(p, QPointF(13, 6.5), 2.2);
    Dot(p, QPointF(9.5, 11), 2.2);
    // The pointer that dragged the band.
    p.setPen(Pen(PAPER, 1.0));
    p.setBrush(INK);
    p.drawPolygon(QPolygonF{{14, 12}, {14, 23}, {16.8, 20.2}, {19, 24}, {21, 23}, {18.8, 19.3}, {22.5, 19.3}});
}

void AssignDiameter(QPainter& p)
{
    p.setPen(Pen(REBAR.darker(140), 1.2));
    p.setBrush(QColor(240, 120, 120));
    p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
    // A dimension line across the bar: its diameter.
    Arrow(p, QPointF(12, 12), QPointF(21.5, 12), INK, 1.5, 4.0);
    Arrow(p, QPointF(12, 12), QPointF(2.5, 12), INK, 1.5, 4.0);
}

void MoveReplicate(QPainter& p)
{
    p.setPen(Pen(REBAR, 1.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // The dashed ring is the old place and the filled dot the new one; the arrow between them
    // starts and ends just short of their edges.
    p.drawEllipse(QPointF(6, 18), 3.5, 3.5);
    Arrow(p, QPointF(8.8, 15.2), QPointF(15.2, 8.8), INK, 2.0, 4.5);
    Dot(p, QPointF(18, 6), 3.5);
}

void Paint(QPainter& p, Pictogram picture)
{
    // A new Pictogram needs its case here: there is no default, and a value without one draws
    // nothing.
    switch (picture) {
    case Pictogram::NewSection:
        Page(p, QRectF(3.5, 1.5, 15, 20));
        Badge(p, true);
        break;
    case Pictogram::OpenSection:
        Folder(p);
        break;
    case Pictogram::SaveSection:
        Floppy(p);
        break;
    case Pictogram::XtractExport:
        TextSheet(p);
        Arrow(p, QPointF(11, 17), QPointF(23, 17), OUT, 2.8, 5.5);
        break;
    case Pictogram::CompositeSection:
        p.setPen(Pen(INK, 1.3));
        p.setBrush(CONCRETE);
        p.drawRect(QRectF(2.5, 2.5, 19, 19));
        // The steel shape lies on the concrete, and the four bars stand in the corners outside it.
        IShape(p, QRectF(7.5, 7, 9, 10));
        for (const QPointF at : {QPointF(5.5, 5.5), QPointF(18.5, 5.5), QPointF(5.5, 18.5), QPointF(18.5, 18.5)})
            Dot(p, at, 1.7);
        break;
    case Pictogram::GeneralSetting:
        Gear(p);
        break;
    case Pictogram::Material:
        Cube(p);
        break;
    case Pictogram::PrinterSetting:
        Printer(p);
        break;
    case Pictogram::MoveView:
        MoveView(p);
        break;
    case Pictogram::Fit:
        Fit(p);
        break;
    case Pictogram::ZoomIn:
    case Pictogram::ZoomOut:
        Magnifier(p, picture == Pictogram::ZoomIn);
        break;
    case Pictogram::Redraw:
        Redraw(p);
        break;
    case Pictogram::DisplaySetting:
        Eye(p);
        break;
    case Pictogram::TypicalSection:
        Column(p, QRectF(3, 2, 18, 20));
        break;
    case Pictogram::SteelSection:
        IShape(p, QRectF(3.5, 2.5, 17, 19));
        break;
    case Pictogram::Mesh:
        MeshSquare(p, QRectF(2.5, 2.5, 19, 19));
        break;
    case Pictogram::DeleteSection:
        // The delete commands reuse the drawing of the section in a 15 x 15 box at the top left,
        // which leaves the badge a clear corner.
        Column(p, QRectF(1.5, 1.5, 15, 15));
        Badge(p, false);
        break;
    case Pictogram::DeleteSteelSection:
        IShape(p, QRectF(1.5, 1.5, 15, 15));
        Badge(p, false);
        break;
    case Pictogram::DeleteMesh:
        MeshSquare(p, QRectF(1.5, 1.5, 15, 15));
        Badge(p, false);
        break;
    case Pictogram::ImportFromCad:
        CadWindow(p);
        // The arrow points at the picture for an import and away from it for an export.
        Arrow(p, QPointF(23, 20), QPointF(12, 20), GO, 2.8, 5.5);
        break;
    case Pictogram::ExportDxf:
        DrawingSheet(p);
        Arrow(p, QPointF(11, 18), QPointF(23, 18), OUT, 2.8, 5.5);
        break;
    case Pictogram::ImportDxf:
        DrawingSheet(p);
        Arrow(p, QPointF(23, 18), QPointF(11.5, 18), GO, 2.8, 5.5);
        break;
    case Pictogram::PMAnalysis:
        PMCurve(p);
        break;
    case Pictogram::MPhi:
        MPhiCurve(p);
        break;
    case Pictogram::Surface:
        Surface(p);
        break;
    case Pictogram::Loading:
        Loading(p);
        break;
    case Pictogram::Tables:
        Table(p);
        break;
    case Pictogram::SelectRebars:
        Select(p);
        break;
    case Pictogram::AddRebar:
        Dot(p, QPointF(9, 9), 6.0);
        Badge(p, true);
        break;
    case Pictogram::AddRebarsAlongLine:
        p.setPen(Pen(INK, 1.3));
        // The bar centres below are points of this line: at x = 3.5 it passes y = 13.77, hence
        // 13.8. Moving the line means working them out again.
        p.drawLine(QPointF(1.5, 15.5), QPointF(16.5, 2.5));
        for (const QPointF at : {QPointF(3.5, 13.8), QPointF(9, 9), QPointF(14.5, 4.2)})
            Dot(p, at, 2.4);
        Badge(p, true);
        break;
    case Pictogram::AssignDiameter:
        AssignDiameter(p);
        break;
    case Pictogram::DeleteRebars:
        for (const QPointF at : {QPointF(5, 5), QPointF(13, 5), QPointF(5, 13)})
            Dot(p, at, 3.0);
        Badge(p, false);
        break;
    case Pictogram::MoveRebars:
        MoveReplicate(p);
        break;
    case Pictogram::AlignX:
        AlignedBars(p, QPointF(2, 12), QPointF(22.5, 12));
        break;
    case Pictogram::AlignY:
        // From 22 to 1.5, as y grows downwards and the arrow is to point up.
        AlignedBars(p, QPointF(12, 22), QPointF(12, 1.5));
        break;
    case Pictogram::AlignDirection:
        AlignedBars(p, QPointF(2.5, 21.5), QPointF(21.5, 2.5));
        break;
    }
}

// Draws the pictogram afresh for every size and pixel ratio asked for.
class PictogramEngine : public QIconEngine {
  public:
    explicit PictogramEngine(Pictogram picture) : picture_(picture) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const double side = std::min(rect.width(), rect.height());
        // Centres the largest square that fits, so a wide space does not stretch the picture: 32 x
        // 24 gives a side of 24, moved 4 to the right.
        const QRectF box(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
        painter->save();
        // Only the disabled mode looks different; active, selected and on or off are drawn like
        // the normal icon.
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.35);
        PaintPictogram(*painter, picture_, box);
        painter->restore();
    }

    // SIZE in device pixels: Qt asks for the size times the pixel ratio and
    // sets the ratio on what it gets.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        // A new pixmap has undefined contents, and the drawing leaves parts of the box untouched.
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return picture;
    }

    // Any size can be drawn exactly, so the one asked for is the one given.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    bool isNull() override { return false; }
    // Qt clones the engine when a shared icon is about to change; the caller owns the copy.
    QIconEngine* clone() const override { return new PictogramEngine(picture_); }
    // Names the kind of engine, not the picture: it is the same for every pictogram.
    QString key() const override { return "KorsecPictogram"; }

  private:
    Pictogram picture_;
};

} // namespace

const std::vector<Pictogram>& AllPictograms()
{
    static const std::vector<Pictogram> all = [] {
        std::vector<Pictogram> list;
        // Relies on the enum running from 0 without gaps and ending with AlignDirection; a value
        // added after that would be left out of the list.
        for (int i = 0; i <= static_cast<int>(Pictogram::AlignDirection); ++i)
            list.push_back(static_cast<Pictogram>(i));
        return list;
    }();
    // The list is built on the first call and lives until the program ends, so the reference stays
    // valid.
    return all;
}

const char* ThemeName(Pictogram picture)
{
    switch (picture) {
    case Pictogram::NewSection:
        return "document-new";
    case Pictogram::OpenSection:
        return "document-open";
    case Pictogram::SaveSection:
        return "document-save";
    case Pictogram::PrinterSetting:
        return "document-print";
    case Pictogram::ZoomIn:
        return "zoom-in";
    case Pictogram::ZoomOut:
        return "zoom-out";
    case Pictogram::Fit:
        return "zoom-fit-best";
    case Pictogram::Redraw:
        return "view-refresh";
    default:
        // No theme name, so CommandIcon draws the picture itself.
        return nullptr;
    }
}

void PaintPictogram(QPainter& p, Pictogram picture, const QRectF& box)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Moving before scaling keeps the offset in the caller's units. For a box at (4, 0) with side
    // 48 the scale is 2, and the grid's centre (12, 12) lands on (28, 24).
    p.translate(box.topLeft());
    p.scale(box.width() / GRID, box.height() / GRID);
    Paint(p, picture);
    p.restore();
}

QIcon DrawnIcon(Pictogram picture)
{
    // The icon takes ownership of the engine and deletes it.
    return QIcon(new PictogramEngine(picture));
}

QIcon CommandIcon(Pictogram picture)
{
    const char* name = ThemeName(picture);
    // The theme is asked first because fromTheme gives an empty icon for a name it lacks, and the
    // button would then show no picture.
    if (name && QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return DrawnIcon(picture);
}

} // namespace korsec::ui
