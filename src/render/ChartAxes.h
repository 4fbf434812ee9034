#pragma once
// The axes of the charts: round tick steps fitted to the room the labels
// need, the dotted grid with its labels in the margins (never over a curve,
// which stays inside the plot area), the axes through the origin and the
// axis titles. The P-M, Myy-Mzz and M-Phi charts all lay out through these.
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace korsec::render {

// Where a chart is drawn: the rectangle (OX, OY, W, H) and the scale s of the
// layout's fixed distances (1 on screen, 7 on the 1200 dpi printer page).
struct ChartTarget {
    int OX = 0, OY = 0, W = 534, H = 439;
    int s = 1;
};

// The ticks of a chart axis: lo, lo + step, ... hi, where the step is 1, 2 or
// 5 x 10^n and lo and hi are the multiples of it that enclose the range asked.
struct Ticks {
    double lo = 0, hi = 1, step = 1;
    int Intervals() const;
    double At(int k) const { return lo + k * step; }
};

// The roundest ticks with at most MOST intervals (2 at the least) over
// lo .. hi. A range without extent is widened by a tenth of its value (by 1
// at 0) on either side; a bound that is not finite gives 0 .. 1.
Ticks NiceTicks(double lo, double hi, int most);

// A tick value as its label: as many decimals as the step needs ("2000",
// "0.5", "0.002"); steps finer than 10^-6 in exponent form.
std::string TickLabel(double value, const Ticks& ticks);

// The ticks of an axis LENGTH pixels long whose labels, EXTENT pixels each
// along the axis, keep at least GAP pixels between them: the most intervals
// (up to 12) that leave room for the labels.
Ticks FittedTicks(double lo, double hi, int length, int gap, const std::function<int(const std::string&)>& extent);

// The plot area of a chart, MARGIN pixels inside its rectangle on every
// side, with u running to the right and v upwards over their ticks.
struct ChartAxes {
    const ChartTarget* t = nullptr;
    int margin = 0;
    Ticks u, v;
    int X(double u) const;
    int Y(double v) const;
    QRect PlotArea() const;
};

// Ticks fitted to the plot area for labels in the painter's current font.
ChartAxes FitAxes(const QPainter& p, const ChartTarget& t, int margin, double ulo, double uhi, double vlo, double vhi);

// The tick labels and where they go: the u labels centred under their grid
// lines below the plot area, the v labels ending left of it.
struct TickLabelBox {
    QRect box;
    QString text;
};
std::vector<TickLabelBox> TickLabels(const QFontMetrics& fm, const ChartAxes& a);

// The dotted grid at the ticks, the tick labels below and left of the plot
// area, minor ticks and the axes through the origin (along the plot area's
// edge where the origin lies outside it). Returns the width of the widest
// label on the left.
int DrawGrid(QPainter& p, const ChartAxes& a);

// The axis titles: U centred under the tick labels, V reading upwards left
// of the labels (LABELS is the width DrawGrid returned).
void DrawAxisTitles(QPainter& p, const ChartAxes& a, int labels, const QString& u, const QString& v);

// Text turned by angle degrees (90: reading upwards) in the current font at
// the given size, its reference corner at (x, y); the font is restored.
void TEXT_OUT_ROTATED(QPainter& p, const QString& text, int x, int y, int angle, int size);

} // namespace korsec::render
