#include "render/SectionPicture.h"

#include "render/SectionView.h"
#include "util/Format.h"

#include <algorithm>
#include <cmath>

namespace korsec::render {
namespace {

int nint(double v) { return RoundHalfEvenInt(v); }

struct Box {
    bool any = false;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    void Add(const TPOS& p)
    {
        if (!any) {
            xmin = xmax = p.X;
            ymin = ymax = p.Y;
            any = true;
        }
        xmin = std::min(xmin, p.X);
        xmax = std::max(xmax, p.X);
        ymin = std::min(ymin, p.Y);
        ymax = std::max(ymax, p.Y);
    }
};

} // namespace

void CALC_POLY_ZONE_IMAGE(const SectionModel& m, int WX, int WY, double& SCR, double& MIDX, double& MIDY)
{
    Box b;
    if (m.NCONC_POINT > 0) {
        for (int i = 0; i < m.NCONC_POINT && i < static_cast<int>(m.CONC_POLY.size()); ++i)
            b.Add(m.CONC_POLY[static_cast<size_t>(i)]);
    } else {
        for (int k = 1; k <= m.NSTEELPOLY; ++k) {
            const TPOLYSHAPE& s = m.STEEL_POLYS[static_cast<size_t>(k)];
            for (int i = 0; i < s.NPOINT && i < static_cast<int>(s.PT.size()); ++i)
                b.Add(s.PT[static_cast<size_t>(i)]);
        }
    }
    if (!b.any)
        return;
    MIDX = (b.xmin + b.xmax) / 2;
    MIDY = (b.ymin + b.ymax) / 2;
    const double w = b.xmax - b.xmin, h = b.ymax - b.ymin;
    if (w > 0 && h > 0 && std::isfinite(WY / h) && std::isfinite(WX / w))
        SCR = std::min(WY / h, WX / w);
}

void DrawSectionPicture(QPainter& p, const SectionModel& m, int OX, int OY, int W, int H)
{
    double SCR = 0, MIDX = 0, MIDY = 0;
    CALC_POLY_ZONE_IMAGE(m, nint(0.75 * W), nint(0.75 * H), SCR, MIDX, MIDY);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::white);
    p.drawRect(OX, OY, W - 1, H - 1); // the right and bottom edges inside the box
    const auto at = [&](const TPOS& q) {
        return QPoint(nint(nint(q.X - MIDX) * SCR + W / 2.0 + OX), nint(H / 2.0 + OY - nint(q.Y - MIDY) * SCR));
    };
    const auto polygon = [&](const std::vector<TPOS>& pts, int n) {
        QPolygon poly;
        for (int i = 0; i < n && i < static_cast<int>(pts.size()); ++i)
            poly << at(pts[static_cast<size_t>(i)]);
        if (!poly.isEmpty())
            p.drawPolygon(poly);
    };
    p.setBrush(QColor(255, 251, 240));
    polygon(m.CONC_POLY, m.NCONC_POINT);
    if (m.NCORE_POINT > 0) { // the confined core, dashed over the concrete
        const QPen pen = p.pen();
        p.setPen(QPen(CORE_LINE, 0, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        polygon(m.CORE_POLY, m.NCORE_POINT);
        p.setPen(pen);
    }
    p.setBrush(QColor(0, 255, 255));
    for (int k = 1; k <= m.NSTEELPOLY; ++k)
        polygon(m.STEEL_POLYS[static_cast<size_t>(k)].PT, m.STEEL_POLYS[static_cast<size_t>(k)].NPOINT);
    p.setBrush(QColor(255, 0, 0));
    for (int i = 1; i <= m.NBAR; ++i) {
        const TBAR& b = m.BARS[static_cast<size_t>(i)];
        const int r = nint(b.DB / 2 * SCR);
        p.drawEllipse(at({b.X, b.Y}), r, r);
    }
    p.setBrush(Qt::white);
}

} // namespace korsec::render
