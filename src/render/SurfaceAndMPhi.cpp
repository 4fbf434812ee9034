#include "render/SurfaceAndMPhi.h"

#include "render/Canvas.h"
#include "render/DisplayString.h"
#include "render/Charts.h"
#include "util/Format.h"

#include <algorithm>
#include <cmath>

namespace korsec::render {
namespace {

int nint(double v) { return RoundHalfEvenInt(v); }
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
    const double Mtop = std::ceil(mMax / 200) * 200;
    if (last < 1 || !(phiMax > 0) || !(Mtop > 0) || !std::isfinite(phiMax) || !std::isfinite(Mtop) || W <= 160 ||
        H <= 160) {
        const QString msg = EMPTY_CHART_MESSAGE;
        TextOut(p, (W - p.fontMetrics().horizontalAdvance(msg)) / 2, H / 2, msg);
        return;
    }
    const double sx = (W - 160) / phiMax, sy = (H - 160) / Mtop, dX = phiMax / 8, dY = Mtop / 8;
    const auto X = [&](double phi) { return nint(80 + phi * sx); };
    const auto Y = [&](double m) { return nint(H - 80 - m * sy); };
    const int th = p.fontMetrics().height();
    const auto width = [&](const QString& t) { return p.fontMetrics().horizontalAdvance(t); };

    TextOut(p, 10, 10, "M-Phi Curve");
    TextOut(p, W / 2 - width("Curvature[1/m]") / 2, H - 80 + th + 5, "Curvature[1/m]");
    const QString ang = Q("Moment angle = " + FormatF(SANG, 0));
    TextOut(p, W - 80 - width(ang), 80 - 5 - th, ang);
    TEXT_OUT_ROTATED(p, "Moment[kNm]", 80 - th - 40, H / 2 + width("Moment[kNm]") / 2, 90, 8);

    p.setPen(QPen(QColor(128, 128, 128), 0, Qt::DotLine));
    p.setBrush(Qt::white);
    for (int g = 0; g <= 8; g += 2) {
        const int x = X(g * dX);
        p.drawLine(x, 80, x, H - 80);
        const QString label = Q(FormatE(g * dX, 3));
        TextOut(p, x - width(label) / 2, H - 80 + 5, label);
    }
    for (int g = 0; g <= 8; ++g) {
        const int y = Y(g * dY);
        p.drawLine(80, y, W - 80, y);
        const QString label = Q(FormatF(g * dY, 0));
        TextOut(p, 80 - 5 - width(label), y - th / 2, label);
    }
    p.setPen(QPen(QColor(0, 0, 255), 0));
    for (int k = 0; k <= 40; ++k) {
        const int y = Y(k / 5.0 * dY), x = X(k / 5.0 * dX);
        p.drawLine(80, y, 75, y);
        p.drawLine(x, H - 80, x, H - 75);
    }
    p.setPen(QPen(Qt::black, 0));
    p.drawLine(80, 80, 80, H - 80);
    p.drawLine(80, H - 80, W - 80, H - 80);
    p.setPen(QPen(QColor(255, 0, 0), 2));
    QPolygon curve;
    for (int i = 0; i <= last; ++i)
        curve << QPoint(X(PHI[static_cast<size_t>(i)]), Y(M[static_cast<size_t>(i)]));
    p.drawPolyline(curve);
    p.setPen(QPen(QColor(255, 0, 0), 1));
}

} // namespace korsec::render
