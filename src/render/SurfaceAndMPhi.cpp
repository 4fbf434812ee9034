#include "render/SurfaceAndMPhi.h"

#include "render/Canvas.h"
#include "render/DisplayString.h"
#include "render/Charts.h"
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
