#pragma once
// The builders' pictures: the diagram strips of the typical and steel
// builders (one line drawing per shape, with the dimension letters of its
// edit labels, side by side) and the composite builder's sketch.
#include "builders/CompositeSection.h"

#include <QImage>
#include <QPainter>

namespace korsec::render {

// The typical builder's strip, 3343 x 172 pixels: fifteen panels at the
// positions the window copies them from (222.866 pixels each).
QImage TypicalDiagramStrip();
// The steel builder's strip, 2263 x 172 pixels: ten panels of equal width.
QImage SteelDiagramStrip();

// The composite builder's sketch (its DRAW_STRU) on an image of the sketch's
// size: white, the concrete in black with white fill, the preview bars as red
// dots, the steel in blue without fill.
void DRAW_COMPOSITE_SKETCH(QPainter& p, const CompositeSectionParams& P, const CompositeSketch& sketch);

} // namespace korsec::render
