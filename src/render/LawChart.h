#pragma once
// The stress-strain chart of the material window: the law being edited,
// compression positive, its characteristic points marked on the curve and
// listed with their values at the top of the plot area.
#include "model/LawCurve.h"

#include <QPainter>

namespace korsec::render {

// Draws CURVE into (0, 0) .. (W, H); a curve with a message shows the frame,
// the title and the message instead.
void DrawLawChart(QPainter& p, int W, int H, const LawCurve& curve);

} // namespace korsec::render
