#include "render/ChartAxes.h"

#include "render/Canvas.h"
#include "util/Format.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <vector>

namespace korsec::render {

namespace {

const QColor GREY(128, 128, 128);
const QColor BLUE(0, 0, 255);

int nint(double v)
{
    return RoundHalfEvenInt(v);
}

// Tick indices are computed with a little slack, so that a bound that is a
// multiple of the step up to rounding (-0.5 / 0.1) is not widened by a step.
constexpr double SLACK = 1e-9;

int DecimalExponent(double v)
{
    return static_cast<int>(std::floor(std::log10(v) + SLACK));
}

} // namespace

int Ticks::Intervals() const
{
    return std::max(1, nint((hi - lo) / step));
}

Ticks NiceTicks(double lo, double hi, int most)
{
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return {};
    if (lo > hi)
        std::swap(lo, hi);
    if (!std::isfinite(hi - lo))
        return {};
    if (!(hi - lo > 1e-12 * std::max(std::fabs(lo), std::fabs(hi)))) {
        const double widen = lo == 0 ? 1.0 : std::fabs(lo) / 10;
        lo -= widen;
        hi += widen;
    }
    most = std::max(2, most);
    double base = std::pow(10.0, DecimalExponent((hi - lo) / most));
    // 1, 2, 5, 10, 20 ... times the base: the first step whose multiples
    // enclose the range in few enough intervals. A range across 0 needs two
    // intervals at least, which `most` allows, so the search ends.
    for (int k = 0;; ++k) {
        const double step = base * (k % 3 == 0 ? 1 : k % 3 == 1 ? 2 : 5);
        const double a = std::floor(lo / step + SLACK), b = std::ceil(hi / step - SLACK);
        if (b - a <= most || k > 60)
            return {a * step, b * step, step};
        if (k % 3 == 2)
            base *= 10;
    }
}

std::string TickLabel(double value, const Ticks& ticks)
{
    const int e = DecimalExponent(ticks.step);
    if (e >= 0)
        return FormatF(value, 0);
    if (e >= -6)
        return FormatF(value, -e);
    // Exponent form with the digits the step changes.
    const double largest = std::max(std::fabs(ticks.lo), std::fabs(ticks.hi));
    if (std::fabs(value) < ticks.step / 2)
        return "0";
    return FormatE(value, std::max(0, DecimalExponent(largest) - e));
}

Ticks FittedTicks(double lo, double hi, int length, int gap, const std::function<int(const std::string&)>& extent)
{
    for (int most = 12; most > 2; --most) {
        const Ticks t = NiceTicks(lo, hi, most);
        int widest = 0;
        for (int k = 0; k <= t.Intervals(); ++k)
            widest = std::max(widest, extent(TickLabel(t.At(k), t)));
        if (length >= t.Intervals() * (widest + gap))
            return t;
    }
    return NiceTicks(lo, hi, 2);
}

int ChartAxes::X(double value) const
{
    const double k = (t->W - 2.0 * margin) / (u.hi - u.lo);
    return t->OX + nint(margin + (value - u.lo) * k);
}

int ChartAxes::Y(double value) const
{
    const double k = (t->H - 2.0 * margin) / (v.hi - v.lo);
    return t->OY + nint(t->H - margin - (value - v.lo) * k);
}

QRect ChartAxes::PlotArea() const
{
    return QRect(QPoint(t->OX + margin, t->OY + margin), QPoint(t->OX + t->W - margin, t->OY + t->H - margin));
}

ChartAxes FitAxes(const QPainter& p, const ChartTarget& t, int margin, double ulo, double uhi, double vlo, double vhi)
{
    const QFontMetrics fm = p.fontMetrics();
    ChartAxes a;
    a.t = &t;
    a.margin = margin;
    a.u = FittedTicks(ulo, uhi, t.W - 2 * margin, 8 * t.s,
                      [&](const std::string& l) { return fm.horizontalAdvance(QString::fromStdString(l)); });
    a.v = FittedTicks(vlo, vhi, t.H - 2 * margin, 4 * t.s, [&](const std::string&) { return fm.height(); });
    return a;
}

std::vector<TickLabelBox> TickLabels(const QFontMetrics& fm, const ChartAxes& a)
{
    const QRect area = a.PlotArea();
    const int gap = 5 * a.t->s, h = fm.height();
    std::vector<TickLabelBox> boxes;
    for (int k = 0; k <= a.u.Intervals(); ++k) {
        const QString text = QString::fromStdString(TickLabel(a.u.At(k), a.u));
        const int w = fm.horizontalAdvance(text);
        // Half a line lower than the gap alone, clear of the lowest v label.
        boxes.push_back({QRect(a.X(a.u.At(k)) - w / 2, area.bottom() + gap + h / 2, w, h), text});
    }
    for (int k = 0; k <= a.v.Intervals(); ++k) {
        const QString text = QString::fromStdString(TickLabel(a.v.At(k), a.v));
        const int w = fm.horizontalAdvance(text);
        boxes.push_back({QRect(area.left() - gap - w, a.Y(a.v.At(k)) - h / 2, w, h), text});
    }
    return boxes;
}

int DrawGrid(QPainter& p, const ChartAxes& a)
{
    const QRect area = a.PlotArea();
    const int gap = 5 * a.t->s;
    p.setPen(QPen(GREY, 0, Qt::DotLine));
    p.setBrush(Qt::white);
    p.setBackground(Qt::white);
    p.setBackgroundMode(Qt::OpaqueMode);
    for (int k = 0; k <= a.u.Intervals(); ++k) {
        const int x = a.X(a.u.At(k));
        p.drawLine(x, area.top(), x, area.bottom());
    }
    for (int k = 0; k <= a.v.Intervals(); ++k) {
        const int y = a.Y(a.v.At(k));
        p.drawLine(area.left(), y, area.right(), y);
    }
    int widest = 0;
    for (const TickLabelBox& l : TickLabels(p.fontMetrics(), a)) {
        TextOut(p, l.box.left(), l.box.top(), l.text);
        if (l.box.right() < area.left())
            widest = std::max(widest, l.box.width());
    }
    // The axes through the origin, or along the edge the origin lies beyond.
    const int x0 = a.X(std::clamp(0.0, a.u.lo, a.u.hi)), y0 = a.Y(std::clamp(0.0, a.v.lo, a.v.hi));
    p.setPen(QPen(BLUE, 0, Qt::DotLine));
    for (int k = 0; k <= 5 * a.v.Intervals(); ++k) {
        const int y = a.Y(a.v.lo + k * a.v.step / 5);
        p.drawLine(x0, y, x0 - gap, y);
    }
    for (int k = 0; k <= 5 * a.u.Intervals(); ++k) {
        const int x = a.X(a.u.lo + k * a.u.step / 5);
        p.drawLine(x, y0, x, y0 + gap);
    }
    p.setPen(QPen(Qt::black, 0));
    p.drawLine(x0, area.top(), x0, area.bottom());
    p.drawLine(area.left(), y0, area.right(), y0);
    return widest;
}

void DrawAxisTitles(QPainter& p, const ChartAxes& a, int labels, const QString& u, const QString& v)
{
    const ChartTarget& t = *a.t;
    const QRect area = a.PlotArea();
    const QFontMetrics fm = p.fontMetrics();
    const int gap = 5 * t.s;
    TextOut(p, t.OX + nint(t.W / 2.0) - fm.horizontalAdvance(u) / 2, area.bottom() + 2 * gap + 3 * fm.height() / 2, u);
    const int x = std::max(t.OX + 2 * t.s, area.left() - 3 * gap - labels - fm.height());
    TEXT_OUT_ROTATED(p, v, x, t.OY + nint(t.H / 2.0) + fm.horizontalAdvance(v) / 2, 90, 8);
}

void TEXT_OUT_ROTATED(QPainter& p, const QString& text, int x, int y, int angle, int size)
{
    const QFont kept = p.font();
    QFont f = kept;
    f.setFixedPitch(true);
    f.setPointSize(size);
    p.save();
    p.setFont(f);
    p.setBackgroundMode(Qt::TransparentMode);
    p.translate(x, y);
    p.rotate(-angle);
    TextOut(p, 0, 0, text);
    p.restore();
    p.setFont(kept);
}

} // namespace korsec::render
