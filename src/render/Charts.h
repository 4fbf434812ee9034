#pragma once
// The interaction charts: the P-M curve and the Myy-Mzz curve with a dotted
// 8 x 8 grid, axes through the origin, labels, and the load combinations as
// circles. One routine each draws into a rectangle (OX, OY, W, H) of any
// painter with a scale factor s for the layout's fixed distances: s = 1 on
// screen, s = 7 on the 1200 dpi printer page.
#include "analysis/InteractionCurves.h"
#include "model/SectionModel.h"

#include <QPainter>
#include <QString>

#include <vector>

namespace korsec::render {

struct ChartTarget {
    int OX = 0, OY = 0, W = 534, H = 439;
    int s = 1;
};

// Which load combinations are marked: "All Load Comb", "Critical Load Comb".
struct LoadMarks {
    bool all = false;
    bool critical = false;
};

// A P-M curve: points 1 .. 2N+2 of P (kN) and M (kNm), arrays indexed from 1.
struct PMCurveData {
    int N = 0;
    std::vector<double> P, M;
};

// A Myy-Mzz curve: points 0 .. N of MX (Myy) and MY (Mxx), kNm.
struct MMCurveData {
    int N = 0;
    std::vector<double> MX, MY;
};

// The curves of the last runs of C, as the charts take them.
PMCurveData PMData(const InteractionCurves& c);
MMCurveData MMData(const InteractionCurves& c);

// Text turned by angle degrees (90: reading upwards) in the current font at
// the given size, its reference corner at (x, y); the font is restored.
void TEXT_OUT_ROTATED(QPainter& p, const QString& text, int x, int y, int angle, int size);

// The P-M chart; SANG is the moment angle the curve was computed at (degrees).
// A curve without extent gives the frame, the title and a message instead.
void DrawPMChart(QPainter& p, const ChartTarget& t, const PMCurveData& curve, double SANG, const SectionModel& m,
                 LoadMarks marks);

// The Myy-Mzz chart at the axial force of the caption (kN).
void DrawMMChart(QPainter& p, const ChartTarget& t, const MMCurveData& curve, double axialKN, const SectionModel& m,
                 LoadMarks marks);

// The chart's ranges: moments -Mlim .. Mlim in steps of 500, forces Pbot ..
// Ptop in steps of 1000; ok is false for a curve without extent.
struct PMScales {
    bool ok = false;
    double Mlim = 0, Pbot = 0, Ptop = 0;
};
PMScales PMChartScales(const PMCurveData& curve);

// The nine grid labels from lo to hi ("%0.0F").
std::vector<std::string> GridLabels(double lo, double hi);

// The message shown by a chart whose curve has no extent.
extern const char* const EMPTY_CHART_MESSAGE;

} // namespace korsec::render
