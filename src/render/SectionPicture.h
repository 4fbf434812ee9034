#pragma once
// The section as a picture: the concrete outline (cream), the steel shapes
// (aqua), a confined core's outline (dashed) and the bars (red) fitted into a
// box, for "Show Section Image" and the figure report.
#include "model/SectionModel.h"

#include <QPainter>

namespace korsec::render {

// Fits the section's outline (the concrete outline, else every steel shape;
// bars never count) into a WX x WY box: SCR pixels per mm about the centre
// (MIDX, MIDY). Without outlines the three values are left as they are; an
// outline of zero width or height leaves SCR as it is.
void CALC_POLY_ZONE_IMAGE(const SectionModel& m, int WX, int WY, double& SCR, double& MIDX, double& MIDY);

// Draws the section into the rectangle (OX, OY, W, H) on a white background.
void DrawSectionPicture(QPainter& p, const SectionModel& m, int OX, int OY, int W, int H);

} // namespace korsec::render
