#include "render/SectionView.h"

#include "mesh/CoreRegion.h"
#include "render/Canvas.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <QFontMetrics>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace korsec::render {
namespace {

int nint(double v)
{
    return RoundHalfEvenInt(v);
}

// The canvas draws with pens of whole pixels and no smoothing, as a window
// canvas does.
QPen Pen(const QColor& colour, int width = 1, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, width, style);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The last index of a 1-based collection that both its count and its storage allow.
template <class T> int Last(const std::vector<T>& v, int count)
{
    return std::min(count, static_cast<int>(v.size()) - 1);
}

// Brush style changes keep the brush colour, as the window canvas does.
void BrushStyle(QPainter& p, Qt::BrushStyle style)
{
    QBrush b = p.brush();
    b.setStyle(style);
    p.setBrush(b);
}

void Disc(QPainter& p, QPoint centre, int r)
{
    p.drawEllipse(centre, r, r);
}

// A small disc drawn once with the painter's pen and brush and copied to
// each place: the same pixels as drawing it there, at a fraction of the cost.
// A painter that scales (a high-density screen) draws each disc itself.
class Stamp {
  public:
    Stamp(const QPainter& p, int r) : r_(r), image_(2 * r + 5, 2 * r + 5, QImage::Format_ARGB32_Premultiplied)
    {
        copy_ = p.deviceTransform().isIdentity() && !p.testRenderHint(QPainter::Antialiasing);
        image_.fill(Qt::transparent);
        QPainter d(&image_);
        d.setPen(p.pen());
        d.setBrush(p.brush());
        Disc(d, QPoint(r + 2, r + 2), r);
    }
    void Draw(QPainter& p, QPoint centre) const
    {
        if (copy_)
            p.drawImage(centre - QPoint(r_ + 2, r_ + 2), image_);
        else
            Disc(p, centre, r_);
    }

  private:
    int r_;
    QImage image_;
    bool copy_ = false;
};

// A closed outline through points 0..n-1 of a 0-based point list (input frame).
void Outline(QPainter& p, const std::vector<TPOS>& pts, int n, const ViewTransform& v)
{
    QPolygon poly;
    const int last = std::min(n, static_cast<int>(pts.size()));
    for (int i = 0; i < last; ++i)
        poly << v.InputToScreen(pts[static_cast<size_t>(i)].X, pts[static_cast<size_t>(i)].Y);
    p.drawPolygon(poly);
}

// Text with its top-left corner at (x, y), black on the brush colour.
void OpaqueText(QPainter& p, int x, int y, const QString& text, const QColor& background)
{
    const QFontMetrics fm = p.fontMetrics();
    p.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), background);
    TextOut(p, x, y, text);
}

// An arrow head at `tip` pointing along the unit direction (dx, dy) in pixels.
void ArrowHead(QPainter& p, QPoint tip, int dx, int dy, int size = 6)
{
    const QPoint back(-dx * size, -dy * size), side(-dy * size / 2, dx * size / 2);
    p.drawLine(tip, tip + back + side);
    p.drawLine(tip, tip + back - side);
}

// A vector from `from` along (dx, dy), `length` pixels, with one head or two.
void Vector(QPainter& p, QPoint from, int dx, int dy, int length, bool doubleHead)
{
    const QPoint tip = from + QPoint(dx * length, dy * length);
    p.drawLine(from, tip);
    ArrowHead(p, tip, dx, dy);
    if (doubleHead)
        ArrowHead(p, tip - QPoint(dx * 7, dy * 7), dx, dy);
}

} // namespace

ViewTransform::ViewTransform(const SectionModel& m, int width, int height)
    : W(width), H(height), CX(m.VIEW_CX), CY(m.VIEW_CY), SCALE(m.VIEW_SCALE), OX(m.SECTION_OX), OY(m.SECTION_OY)
{
}

QPoint ViewTransform::ToScreen(double x, double y) const
{
    return {nint(W / 2.0 + (x - CX) * SCALE), nint(H / 2.0 - (y - CY) * SCALE)};
}

QPoint ViewTransform::InputToScreen(double x, double y) const
{
    return ToScreen(x - OX, y - OY);
}

QPointF ViewTransform::FromScreen(double X, double Y) const
{
    if (SCALE == 0 || !std::isfinite(SCALE))
        throw ArithmeticError("The view has no scale yet.");
    return {(X - W / 2.0) / SCALE + CX, (H / 2.0 - Y) / SCALE + CY};
}

QPointF ViewTransform::FromScreenToInput(double X, double Y) const
{
    const QPointF s = FromScreen(X, Y);
    return {s.x() + OX, s.y() + OY};
}

bool DisplayFlag(const SectionModel& m, int flag)
{
    return flag < 0 || flag >= static_cast<int>(m.DISPLAY_FLAGS.size()) || m.DISPLAY_FLAGS[static_cast<size_t>(flag)];
}

void DRAW_STRU(QPainter& p, const SectionModel& m, const ViewTransform& v)
{
    DRAW_BLANK(p, v.W, v.H);
    if (m.NFIB > 0)
        DRAW_FIBER(p, m, v);
    if (DisplayFlag(m, 2))
        DRAW_BARS(p, m, v);
    if (DisplayFlag(m, 3))
        DRAW_REBAR_FIBER(p, m, v);
    if (DisplayFlag(m, 1)) {
        DRAW_POLYLINE(p, m, v);
        DRAW_CORE_POLYLINE(p, m, v);
        DRAW_sTEEL_POLYLINE(p, m, v);
        DRAW_REBAR_POLYLINE(p, m, v);
    }
    DRAW_SEL_FIBER(p, m, v);
    if (m.NCONC_POINT > 0 || m.NSTEELPOLY > 0 || m.NBAR > 0 || m.NFIB > 0)
        DRAW_AXES(p, v);
    DRAW_CENTER(p, v);
}

// Patches in light grey: quadrilaterals with the brush as it stands,
// triangles near-white for concrete and aqua for steel (the brush stays for
// the next patch); then the centre dots.
void DRAW_FIBER(QPainter& p, const SectionModel& m, const ViewTransform& v)
{
    const int last = Last(m.FIBS, m.NFIB);
    if (DisplayFlag(m, 3)) {
        p.setPen(Pen(LIGHT_GREY));
        QPoint corner[4];
        for (int i = 1; i <= last; ++i) {
            const TFIB& f = m.FIBS[static_cast<size_t>(i)];
            if (f.SHAPE != 1 && f.SHAPE != 3)
                continue;
            const QColor& concrete = f.CORE ? CORE_FILL : NEAR_WHITE;
            if (f.SHAPE == 3 && f.TY == FIB_CONCRETE && p.brush().color() != concrete)
                p.setBrush(concrete);
            else if (f.SHAPE == 3 && f.TY == FIB_STEEL && p.brush().color() != AQUA)
                p.setBrush(AQUA);
            const int n = f.SHAPE == 1 ? 4 : 3;
            for (int k = 0; k < n; ++k)
                corner[k] = v.ToScreen(f.POS[static_cast<size_t>(k + 1)].X, f.POS[static_cast<size_t>(k + 1)].Y);
            p.drawPolygon(corner, n);
        }
    }
    if (DisplayFlag(m, 4)) {
        p.setPen(Pen(YELLOW));
        p.setBrush(YELLOW);
        const Stamp dot(p, 2);
        for (int i = 1; i <= last; ++i) {
            const TFIB& f = m.FIBS[static_cast<size_t>(i)];
            if (f.SHAPE == 1 || f.SHAPE == 3)
                dot.Draw(p, v.ToScreen(f.X, f.Y));
        }
    }
}

void DRAW_REBAR_FIBER(QPainter& p, const SectionModel& m, const ViewTransform& v)
{
    p.setPen(Pen(Qt::black));
    p.setBrush(RED);
    const int last = Last(m.FIBS, m.NFIB);
    for (int i = 1; i <= last; ++i) {
        const TFIB& f = m.FIBS[static_cast<size_t>(i)];
        if (f.SHAPE == 2)
            Disc(p, v.ToScreen(f.X, f.Y), nint(f.DB / 2 * v.SCALE));
    }
}

// Magenta discs at the bars; with flag 5 each bar's diameter beside it.
void DRAW_BARS(QPainter& p, const SectionModel& m, const ViewTransform& v)
{
    const bool labels = DisplayFlag(m, 5);
    const int last = Last(m.BARS, m.NBAR);
    for (int i = 1; i <= last; ++i) {
        const TBAR& b = m.BARS[static_cast<size_t>(i)];
        p.setPen(Pen(MAGENTA));
        p.setBrush(MAGENTA);
        const int r = nint(b.DB / 2 * v.SCALE);
        const QPoint c = v.InputToScreen(b.X, b.Y);
        Disc(p, c, r);
        if (labels) {
            p.setBrush(YELLOW);
            OpaqueText(p, c.x() + r, c.y() + r, QString::fromStdString(FormatF(b.DB, 0)), YELLOW);
        }
    }
}

void DRAW_POLYLINE(QPainter& p, const SectionModel& m, const ViewTransform& v)
{
    if (m.NCONC_POINT == 0)
        return;
    p.setPen(Pen(Qt::black, 2));
    BrushStyle(p, Qt::NoBrush);
    Outline(p, m.CONC_POLY, m.NCONC_POINT, v);
    BrushStyle(p, Qt::SolidPattern);
    p.setPen(Pen(Qt::black));
}

void DRAW_CORE_POLYLINE(QPainter& p, const SectionModel& m, const ViewTransform& v)
{
    if (m.NCORE_POINT <= 0)
        return;
    p.setPen(Pen(CoreMeshable(m) ? CORE_LINE : RED, 2, Qt::DashLine));
    BrushStyle(p, Qt::NoBrush);
    Outline(p, m.CORE_POLY, m.NCORE_POINT, v);
    BrushStyle(p, Qt::SolidPattern);
    p.setPen(Pen(Qt::black));
}

void DRAW_sTEEL_POLYLINE(QPainter& p, const SectionModel& m, const ViewTransform& v)
{
    p.setPen(Pen(p.pen().color(), 2));
    const int last = Last(m.STEEL_POLYS, m.NSTEELPOLY);
    for (int k = 1; k <= last; ++k) {
        const TPOLYSHAPE& s = m.STEEL_POLYS[static_cast<size_t>(k)];
        if (s.NPOINT == 0)
            continue;
        p.setPen(Pen(BLUE, 2));
        BrushStyle(p, Qt::NoBrush);
        Outline(p, s.PT, s.NPOINT, v);
    }
    BrushStyle(p, Qt::SolidPattern);
    p.setPen(Pen(p.pen().color()));
}

void DRAW_REBAR_POLYLINE(QPainter& p, const SectionModel& m, const ViewTransform& v)
{
    if (m.NREBAR_POINT == 0)
        return;
    p.setPen(Pen(RED, 1, Qt::DotLine));
    BrushStyle(p, Qt::NoBrush);
    Outline(p, m.REBAR_POLY, m.NREBAR_POINT, v);
    BrushStyle(p, Qt::SolidPattern);
    p.setPen(Pen(RED));
}

void DRAW_SEL_FIBER(QPainter& p, const SectionModel& m, const ViewTransform& v)
{
    p.setPen(Pen(BLUE));
    p.setBrush(BLUE);
    const int last = Last(m.SEL_BARS, m.NSEL_BAR);
    for (int i = 1; i <= last; ++i) {
        const int bar = m.SEL_BARS[static_cast<size_t>(i)];
        if (bar < 1 || bar > Last(m.BARS, m.NBAR))
            continue;
        const TBAR& b = m.BARS[static_cast<size_t>(bar)];
        Disc(p, v.InputToScreen(b.X, b.Y), 4);
    }
}

void DRAW_AXES(QPainter& p, const ViewTransform& v)
{
    const QPoint c = v.ToScreen(0, 0);
    // Plain text pixels: the labels add no colour of their own to the picture.
    QFont font = CanvasFont("Arial", 8);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    const QFontMetrics fm = p.fontMetrics();
    const int th = fm.height();

    p.setPen(Pen(AXIS_GREEN, 1, Qt::DashDotLine));
    p.drawLine(c, c + QPoint(AXIS_LENGTH, 0));
    p.drawLine(c, c + QPoint(0, -AXIS_LENGTH));
    p.setPen(Pen(AXIS_GREEN));
    ArrowHead(p, c + QPoint(AXIS_LENGTH, 0), 1, 0);
    ArrowHead(p, c + QPoint(0, -AXIS_LENGTH), 0, -1);
    TextOut(p, c.x() + AXIS_LENGTH + 4, c.y() - th / 2, "X", AXIS_GREEN);
    TextOut(p, c.x() - fm.horizontalAdvance("Y") / 2, c.y() - AXIS_LENGTH - th - 2, "Y", AXIS_GREEN);

    p.setPen(Pen(MOMENT_ORANGE, 2));
    Vector(p, c, -1, 0, MOMENT_VECTOR_LENGTH, true);
    Vector(p, c, 0, -1, MOMENT_VECTOR_LENGTH, true);
    const QString mxx = "+Mxx: compresses +Y", myy = "+Myy: compresses +X";
    OpaqueText(p, c.x() - MOMENT_VECTOR_LENGTH - fm.horizontalAdvance(mxx) / 2, c.y() + 6, mxx, Qt::white);
    OpaqueText(p, c.x() + 8, c.y() - MOMENT_VECTOR_LENGTH - th / 2, myy, Qt::white);
    p.setPen(Pen(Qt::black));
}

// A red cross of 20 pixels at the section-frame origin.
void DRAW_CENTER(QPainter& p, const ViewTransform& v)
{
    p.setPen(Pen(RED));
    const QPoint c = v.ToScreen(0, 0);
    p.drawLine(c.x() - 10, c.y(), c.x() + 10, c.y());
    p.drawLine(c.x(), c.y() - 10, c.x(), c.y() + 10);
}

} // namespace korsec::render
