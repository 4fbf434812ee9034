#include "render/SurfaceAndMPhi.h"

#include "render/Canvas.h"
#include "render/ChartAxes.h"
#include "render/Charts.h"
#include "render/DisplayString.h"
#include "util/Format.h"

#include <algorithm>
#include <cmath>

namespace korsec::render {
namespace {

QString Q(const std::string& s) { return DisplayString(s); }

void Line(QPainter& p, const std::vector<PMMNode>& nodes, const PMMFrame& f)
{
    const int n = static_cast<int>(nodes.size());
    if (f.I < 1 || f.I >= n || f.J < 1 || f.J >= n)
        return;
    const PMMNode& a = nodes[static_cast<size_t>(f.I)];
    const PMMNode& b = nodes[static_cast<size_t>(f.J)];
    p.drawLine(a.DX, a.DY, b.DX, b.DY);
}

// One axis of the surface: the guide line from node A to node B (1-based
// guide nodes) along the coordinate K (0 X = Myy, 1 Y = Mxx, 2 Z = P).
struct SurfaceAxis {
    int a, b, k;
    const char* title;
};
constexpr SurfaceAxis SURFACE_AXES[3] = {
    {1, 2, 0, "Myy [kNm]"},
    {3, 4, 1, "Mxx [kNm]"},
    {21, 22, 2, "P [kN]"},
};

double Coordinate(const PMMNode& n, int k)
{
    return k == 0 ? n.X : k == 1 ? n.Y : n.Z;
}

// Ticks with their values along one axis, as many as its length on the
// picture leaves room for; an axis seen end on gets only its title, at its
// positive end.
void DrawSurfaceAxis(QPainter& p, const PMMSurface& s, const SurfaceAxis& axis)
{
    const PMMNode& a = s.guideNodes[static_cast<size_t>(axis.a)];
    const PMMNode& b = s.guideNodes[static_cast<size_t>(axis.b)];
    const double lo = Coordinate(a, axis.k), hi = Coordinate(b, axis.k);
    const QPointF from(a.DX, a.DY), to(b.DX, b.DY);
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    const QFontMetrics fm = p.fontMetrics();
    const QPointF unit = length > 0 ? along / length : QPointF(1, 0);
    const QPointF normal(-unit.y(), unit.x());
    const auto labelAt = [&](QPointF at, const QString& text) {
        const QSize box(fm.horizontalAdvance(text), fm.height());
        const QPointF centre =
            at + normal * (4 + 0.5 * (std::fabs(normal.x()) * box.width() + std::fabs(normal.y()) * box.height()));
        TextOut(p, static_cast<int>(std::lround(centre.x() - box.width() / 2.0)),
                static_cast<int>(std::lround(centre.y() - box.height() / 2.0)), text);
    };
    if (length >= 40 && hi > lo && std::isfinite(lo) && std::isfinite(hi)) {
        const int room = std::max(fm.horizontalAdvance("-00000"), 2 * fm.height());
        const Ticks t = NiceTicks(lo, hi, std::clamp(static_cast<int>(length / room), 1, 8));
        for (int i = 0; i <= t.Intervals(); ++i) {
            const double v = t.At(i);
            if (v < lo || v > hi || std::fabs(v) < t.step / 2)
                continue; // the origin is where the axes cross
            const QPointF at = from + along * ((v - lo) / (hi - lo));
            p.setPen(QPen(QColor(255, 0, 0), 0));
            p.drawLine(at - normal * 3, at + normal * 3);
            labelAt(at, QString::fromStdString(TickLabel(v, t)));
        }
    }
    const QString title = axis.title;
    const QSize box(fm.horizontalAdvance(title), fm.height());
    const QPointF end =
        to + unit * (6 + 0.5 * (std::fabs(unit.x()) * box.width() + std::fabs(unit.y()) * box.height()));
    TextOut(p, static_cast<int>(std::lround(end.x() - box.width() / 2.0)),
            static_cast<int>(std::lround(end.y() - box.height() / 2.0)), title);
}

} // namespace

void DrawPMMSurface(QPainter& p, const PMMSurface& s, int W, int H)
{
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::white);
    p.drawRect(0, 0, W - 1, H - 1);
    p.setBackgroundMode(Qt::TransparentMode);
    p.setFont(CanvasFont("Comic Sans MS", 8));
    TextOut(p, 8, 5, "P-M-M Surface");
    TextOut(p, 8, 25, "KOR-SEC");
    const QPen blue(QColor(0, 0, 255), 0), grey(QColor(128, 128, 128), 0);
    for (size_t i = 1; i < s.frames.size(); ++i) {
        p.setPen(s.frames[i].CL == 3 ? grey : blue);
        Line(p, s.nodes, s.frames[i]);
    }
    p.setPen(QPen(QColor(255, 0, 0), 0));
    for (size_t i = 1; i < s.guideFrames.size(); ++i)
        Line(p, s.guideNodes, s.guideFrames[i]);
    if (s.guideNodes.size() > 22)
        for (const SurfaceAxis& axis : SURFACE_AXES)
            DrawSurfaceAxis(p, s, axis);
}

void GEN_M_fai_CURVE_IMAGE(QPainter& p, int W, int H, const std::vector<double>& M, const std::vector<double>& PHI,
                           int n, double SANG)
{
    p.setFont(CanvasFont("Courier New", 8));
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::white);
    p.drawRect(0, 0, W - 1, H - 1);
    p.setBackgroundMode(Qt::TransparentMode);
    const int last = std::min({n, static_cast<int>(M.size()) - 1, static_cast<int>(PHI.size()) - 1});
    double phiMax = 0, mMax = 0;
    for (int i = 1; i <= last; ++i) {
        phiMax = std::max(phiMax, PHI[static_cast<size_t>(i)]);
        mMax = std::max(mMax, M[static_cast<size_t>(i)]);
    }
    if (last < 1 || !(phiMax > 0) || !(mMax > 0) || !std::isfinite(phiMax) || !std::isfinite(mMax) || W <= 160 ||
        H <= 160) {
        const QString msg = EMPTY_CHART_MESSAGE;
        TextOut(p, (W - p.fontMetrics().horizontalAdvance(msg)) / 2, H / 2, msg);
        return;
    }
    const ChartTarget t{0, 0, W, H, 1};
    const ChartAxes a = FitAxes(p, t, 80, 0, phiMax, 0, mMax);

    TextOut(p, 10, 10, "M-Phi Curve");
    const QString ang = Q("Moment angle = " + FormatF(SANG, 0));
    TextOut(p, W - 80 - p.fontMetrics().horizontalAdvance(ang), 80 - 5 - p.fontMetrics().height(), ang);
    const int labels = DrawGrid(p, a);
    p.setBackgroundMode(Qt::TransparentMode);
    DrawAxisTitles(p, a, labels, "Curvature[1/m]", "Moment[kNm]");
    p.setPen(QPen(QColor(255, 0, 0), 2));
    QPolygon curve;
    for (int i = 0; i <= last; ++i)
        curve << QPoint(a.X(PHI[static_cast<size_t>(i)]), a.Y(M[static_cast<size_t>(i)]));
    p.drawPolyline(curve);
    p.setPen(QPen(QColor(255, 0, 0), 1));
}

} // namespace korsec::render
