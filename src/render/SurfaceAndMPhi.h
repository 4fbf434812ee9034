#pragma once
// The P-M-M wire frame and the moment-curvature chart.
#include "analysis/PMMSurface.h"

#include <QPainter>

#include <vector>

namespace korsec::render {

// The wire frame window's picture: white, the titles, then the surface lines
// (blue along the rings, grey between them) and the red guide lines, at the
// positions CAL_NODE_POINT gave the nodes. The three guide lines through the
// origin are the axes: ticks with their values in kNm and kN along them and
// their titles ("Myy [kNm]", "Mxx [kNm]", "P [kN]") beyond their positive ends.
void DrawPMMSurface(QPainter& p, const PMMSurface& s, int W, int H);

// The M-Phi chart of steps 0 .. n; SANG is the angle of the bending axis.
// Without a step or a curvature the chart shows its frame and a message.
void GEN_M_fai_CURVE_IMAGE(QPainter& p, int W, int H, const std::vector<double>& MPHI_M,
                           const std::vector<double>& MPHI_PHI, int n, double SANG);

} // namespace korsec::render
