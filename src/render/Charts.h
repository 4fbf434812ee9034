#pragma once
// The interaction charts: the P-M curve and the Myy-Mzz curve on a dotted grid
// of round steps labelled outside the plot area, axes through the origin,
// and the load combinations as circles. One routine each draws into a
// rectangle (OX, OY, W, H) of any painter with a scale factor s for the
// layout's fixed distances: s = 1 on screen, s = 7 on the 1200 dpi printer
// page; the window, the printed reports and `korsec-cli chart` all draw
// through them.
#include "analysis/InteractionCurves.h"
#include "model/SectionModel.h"
#include "render/ChartAxes.h"

#include <QPainter>
#include <QString>
#include <QStringList>

#include <vector>

namespace korsec::render {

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

// The P-M chart; SANG is the moment angle the curve was computed at (degrees).
// A curve without extent gives the frame, the title and a message instead.
void DrawPMChart(QPainter& p, const ChartTarget& t, const PMCurveData& curve, double SANG, const SectionModel& m,
                 LoadMarks marks);

// The Myy-Mzz chart at the axial force of the caption (kN, compression
// positive), with the loads MMChartLoads picks and its legend at the bottom.
void DrawMMChart(QPainter& p, const ChartTarget& t, const MMCurveData& curve, double axialKN, const SectionModel& m,
                 LoadMarks marks);

// The ranges a P-M curve spans: moments -Mlim .. Mlim, forces Pmin .. Pmax
// (kN, kNm); ok is false for a curve without extent or with a number that is
// not finite.
struct PMScales {
    bool ok = false;
    double Mlim = 0, Pmin = 0, Pmax = 0;
};
PMScales PMChartScales(const PMCurveData& curve);

// The loads the Myy-Mzz chart at an axial force draws: a contour belongs to
// one axial force, so a load is drawn only when its own axial force lies
// within MM_LOAD_BAND of the section's squash load of the chart's. The legend
// says which rule was applied and what it left out.
constexpr double MM_LOAD_BAND = 0.05;
struct MMLoadMarks {
    double bandKN = 0;       // the half-width of the band (kN)
    std::vector<int> drawn;  // the combinations drawn (1-based), when all are marked
    bool criticalDrawn = false;
    QStringList legend;
};
MMLoadMarks MMChartLoads(const SectionModel& m, double axialKN, LoadMarks marks);

// The message shown by a chart whose curve has no extent.
extern const char* const EMPTY_CHART_MESSAGE;

} // namespace korsec::render
