#include "render/Charts.h"

#include "analysis/MomentConvention.h"
#include "render/Canvas.h"
#include "render/DisplayString.h"
#include "util/Format.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace korsec::render {

PMCurveData PMData(const InteractionCurves& c)
{
    return {c.pmSteps(), c.PM_P, c.PM_M};
}

MMCurveData MMData(const InteractionCurves& c)
{
    return {c.mmSteps(), c.MM_MX, c.MM_MY};
}

const char* const EMPTY_CHART_MESSAGE = "No curve to draw: run the analysis on a meshed section first.";

namespace {

const QColor GREY(128, 128, 128);
const QColor BLUE(0, 0, 255);
const QColor RED(255, 0, 0);

int nint(double v) { return RoundHalfEvenInt(v); }

QString Q(const std::string& s) { return DisplayString(s); }

int TextW(const QPainter& p, const QString& t) { return p.fontMetrics().horizontalAdvance(t); }
int TextH(const QPainter& p) { return p.fontMetrics().height(); }

// Horizontal axis u from -ulim..+ulim (or umin..umax), vertical v likewise.
struct Axes {
    double umin, umax, vmin, vmax;
    double ku, kv;
    int m;
    const ChartTarget* t;
    int X(double u) const { return t->OX + nint(m + (u - umin) * ku); }
    int Y(double v) const { return t->OY + nint(t->H - m - (v - vmin) * kv); }
};

void Frame(QPainter& p, const ChartTarget& t)
{
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::white);
    p.drawRect(t.OX, t.OY, t.W - 1, t.H - 1); // the right and bottom edges inside the box
}

void Empty(QPainter& p, const ChartTarget& t)
{
    p.setBackgroundMode(Qt::TransparentMode);
    const QString msg = EMPTY_CHART_MESSAGE;
    TextOut(p, t.OX + (t.W - TextW(p, msg)) / 2, t.OY + t.H / 2, msg);
}

// Grid lines with their labels, minor ticks and the axes through the origin.
struct GridStyle {
    int labelGap; // below the horizontal axis
    int tick;
    bool vLabelOnAxis; // Myy-Mzz: labels end on the vertical axis, with two blanks
    int vLabelGap;
};

void Grid(QPainter& p, const Axes& a, const GridStyle& g)
{
    const ChartTarget& t = *a.t;
    const int m = a.m;
    const double du = (a.umax - a.umin) / 8, dv = (a.vmax - a.vmin) / 8;
    const int x0 = a.X(0), y0 = a.Y(0);
    p.setPen(QPen(GREY, 0, Qt::DotLine));
    p.setBrush(Qt::white);
    p.setBackground(Qt::white);
    p.setBackgroundMode(Qt::OpaqueMode);
    for (int k = 0; k <= 8; ++k) {
        const int x = nint(t.OX + m + k * du * a.ku);
        p.drawLine(x, t.OY + m, x, t.OY + t.H - m);
        const QString label = Q(FormatF(a.umin + k * du, 0));
        TextOut(p, x - TextW(p, label) / 2, y0 + g.labelGap, label);
    }
    for (int k = 0; k <= 8; ++k) {
        const int y = nint(t.OY + t.H - m - k * dv * a.kv);
        p.drawLine(t.OX + m, y, t.OX + t.W - m, y);
        QString label = Q(FormatF(a.vmin + k * dv, 0));
        if (g.vLabelOnAxis)
            label += "  ";
        TextOut(p, x0 - g.vLabelGap - TextW(p, label), y - TextH(p) / 2, label);
    }
    p.setPen(QPen(BLUE, 0, Qt::DotLine));
    for (int k = 0; k <= 40; ++k) {
        const int y = nint(t.OY + t.H - m - (k / 5.0) * dv * a.kv);
        p.drawLine(x0, y, x0 - g.tick, y);
        const int x = nint(t.OX + m + (k / 5.0) * du * a.ku);
        p.drawLine(x, y0, x, y0 + g.tick);
    }
    p.setPen(QPen(Qt::black, 0));
    p.drawLine(x0, t.OY + m, x0, t.OY + t.H - m);
    p.drawLine(t.OX + m, y0, t.OX + t.W - m, y0);
}

void Polyline(QPainter& p, const Axes& a, const std::vector<double>& u, const std::vector<double>& v, int first,
              int last)
{
    p.setPen(QPen(RED, 0));
    QPolygon poly;
    for (int i = first; i <= last; ++i)
        poly << QPoint(a.X(u[static_cast<size_t>(i)]), a.Y(v[static_cast<size_t>(i)]));
    p.drawPolyline(poly);
}

// Circles of radius rho around the load points; point(k) gives (u, v).
template <class PointOf>
void LoadCircles(QPainter& p, const Axes& a, const SectionModel& m, LoadMarks marks, int rho, PointOf point)
{
    p.setBrush(Qt::NoBrush);
    const auto circle = [&](int k) {
        const auto [u, v] = point(m.FORCES[static_cast<size_t>(k)]);
        p.drawEllipse(QPoint(a.X(u), a.Y(v)), rho, rho);
    };
    p.setPen(QPen(GREY, 0));
    if (marks.all)
        for (int k = 1; k <= m.NFORCE; ++k)
            circle(k);
    p.setPen(QPen(BLUE, 0));
    if (marks.critical && m.CRIT_FORCE >= 1 && m.CRIT_FORCE <= m.NFORCE)
        circle(m.CRIT_FORCE);
    p.setBrush(Qt::SolidPattern);
}

bool Usable(const std::vector<double>& a, const std::vector<double>& b, int first, int last)
{
    if (last < first || static_cast<int>(a.size()) <= last || static_cast<int>(b.size()) <= last)
        return false;
    for (int i = first; i <= last; ++i)
        if (!std::isfinite(a[static_cast<size_t>(i)]) || !std::isfinite(b[static_cast<size_t>(i)]))
            return false;
    return true;
}

} // namespace

PMScales PMChartScales(const PMCurveData& c)
{
    PMScales sc;
    const int last = 2 * c.N + 2;
    if (c.N < 0 || !Usable(c.M, c.P, 1, last))
        return sc;
    const auto [mmin, mmax] = std::minmax_element(c.M.begin() + 1, c.M.begin() + last + 1);
    const auto [pmin, pmax] = std::minmax_element(c.P.begin() + 1, c.P.begin() + last + 1);
    sc.Mlim = 500 * std::ceil(std::max(std::fabs(*mmin), std::fabs(*mmax)) / 500);
    sc.Ptop = 1000 * std::ceil(*pmax / 1000);
    sc.Pbot = 1000 * std::floor(*pmin / 1000);
    sc.ok = sc.Mlim > 0 && sc.Ptop > sc.Pbot;
    return sc;
}

std::vector<std::string> GridLabels(double lo, double hi)
{
    std::vector<std::string> labels;
    const double d = (hi - lo) / 8;
    for (int k = 0; k <= 8; ++k)
        labels.push_back(FormatF(lo + k * d, 0));
    return labels;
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

void DrawPMChart(QPainter& p, const ChartTarget& t, const PMCurveData& c, double SANG, const SectionModel& m,
                 LoadMarks marks)
{
    QFont font("Courier New");
    font.setPointSize(8);
    p.setFont(font);
    Frame(p, t);
    const int last = 2 * c.N + 2;
    const PMScales sc = PMChartScales(c);
    const int s = t.s, mg = 80 * s;
    if (!sc.ok || t.W <= 2 * mg || t.H <= 2 * mg)
        return Empty(p, t);
    const double Mlim = sc.Mlim, Ptop = sc.Ptop, Pbot = sc.Pbot;
    const Axes a{-Mlim, Mlim, Pbot, Ptop, (t.W - 2.0 * mg) / (2 * Mlim), (t.H - 2.0 * mg) / (Ptop - Pbot), mg, &t};

    p.setBackgroundMode(Qt::TransparentMode);
    p.setBrush(Qt::NoBrush);
    TextOut(p, t.OX + 10 * s, t.OY + 10 * s, "P-M Curve [HK-COP-2013]");
    const QString mt = Q(PMMomentTitle(SANG));
    TextOut(p, t.OX + nint(t.W / 2.0) - TextW(p, mt) / 2, t.OY + nint(t.H - mg) + TextH(p), mt);
    const QString ang = Q("Moment angle = " + FormatF(SANG, 0));
    TextOut(p, t.OX + nint(t.W - mg) - TextW(p, ang), t.OY + mg - TextH(p) - 5 * s, ang);
    const QString pt = "Axial Force[kN]";
    TEXT_OUT_ROTATED(p, pt, t.OX + mg - TextH(p) - 20 * s, t.OY + nint(t.H / 2.0) + TextW(p, pt) / 2, 90, 8);

    Grid(p, a, {5 * s, 5 * s, false, 5 * s});
    Polyline(p, a, c.M, c.P, 1, last);
    const double c1 = std::sin(SANG * M_PI / 180), c2 = std::cos(SANG * M_PI / 180);
    p.setBackgroundMode(Qt::TransparentMode);
    LoadCircles(p, a, m, marks, 4 * s, [&](const TFORCE& f) {
        const double mc = (f.MX == 0 && f.MY == 0) ? 0.0 : f.MX * c1 + f.MY * c2;
        return std::pair<double, double>(mc, -f.P);
    });
}

void DrawMMChart(QPainter& p, const ChartTarget& t, const MMCurveData& c, double axialKN, const SectionModel& m,
                 LoadMarks marks)
{
    QFont font = p.font();
    font.setPointSize(8);
    p.setFont(font);
    Frame(p, t);
    if (c.N < 0 || !Usable(c.MX, c.MY, 0, c.N))
        return Empty(p, t);
    double ux = 0, uy = 0;
    for (int j = 0; j <= c.N; ++j) {
        ux = std::max(ux, std::fabs(c.MX[static_cast<size_t>(j)]));
        uy = std::max(uy, std::fabs(c.MY[static_cast<size_t>(j)]));
    }
    const double Xlim = 500 * std::ceil(ux / 500), Ylim = 500 * std::ceil(uy / 500);
    const int s = t.s, mg = 80 * s;
    if (Xlim <= 0 || Ylim <= 0 || t.W <= 2 * mg || t.H <= 2 * mg)
        return Empty(p, t);
    const Axes a{-Xlim, Xlim, -Ylim, Ylim, (t.W - 2.0 * mg) / (2 * Xlim), (t.H - 2.0 * mg) / (2 * Ylim), mg, &t};

    // The Myy-Mzz texts keep an opaque white background.
    p.setBackground(Qt::white);
    p.setBackgroundMode(Qt::OpaqueMode);
    TextOut(p, t.OX + 10, t.OY + 10, "Myy-Mzz Curve [HK-COP-2013]");
    const QString mt = "Moment Myy[kNm]";
    TextOut(p, t.OX + nint(t.W / 2.0) - TextW(p, mt) / 2, t.OY + nint(t.H - mg) + TextH(p), mt);
    const QString cap = Q("Axial Load = " + FormatF(axialKN, 2) + " kN");
    TextOut(p, t.OX + nint(t.W - mg) - TextW(p, cap), t.OY + mg - TextH(p) - 5, cap);
    const QString yt = "Moment Mxx[kNm]";
    TEXT_OUT_ROTATED(p, yt, t.OX + mg - TextH(p) - 20 * s, t.OY + nint(t.H / 2.0) + TextW(p, yt) / 2, 90, 8);

    Grid(p, a, {5, 5, true, 0});
    Polyline(p, a, c.MX, c.MY, 0, c.N);
    p.setBackgroundMode(Qt::TransparentMode);
    LoadCircles(p, a, m, marks, 4 * s, [](const TFORCE& f) { return std::pair<double, double>(f.MX, f.MY); });
}

} // namespace korsec::render
