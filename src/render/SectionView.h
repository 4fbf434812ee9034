#pragma once
// The main window's picture of the section: the view transform between
// section coordinates and pixels, and DRAW_STRU with its drawing steps, on
// any painter.
#include "model/SectionModel.h"

#include <QPainter>
#include <QPoint>
#include <QPointF>

namespace korsec::render {

// Where the view puts the section: W and H are the main window's outer size
// (the numbers the view fit used), the rest is the model's view state and
// section reference point.
struct ViewTransform {
    int W = 0, H = 0;
    double CX = 0, CY = 0, SCALE = 0;
    double OX = 0, OY = 0;

    ViewTransform() = default;
    ViewTransform(const SectionModel& m, int width, int height);

    // A point of the section frame (fibers, check points) in pixels, rounded
    // half to even.
    QPoint ToScreen(double x, double y) const;
    // A point of the input frame (outlines, bars, selection marks) in pixels.
    QPoint InputToScreen(double x, double y) const;
    // A pixel back in the section frame and in the input frame. Throws
    // ArithmeticError while the scale is 0.
    QPointF FromScreen(double X, double Y) const;
    QPointF FromScreenToInput(double X, double Y) const;
};

// The display flags 1..6 as the model holds them; a missing flag reads true.
bool DisplayFlag(const SectionModel& m, int flag);

// The whole picture in its order: blank, fibers, bars, rebar fibers,
// outlines (concrete, core, steel, rebar polyline), selection, the axes
// with the moment vectors (when there is a section to show), centroid mark. The painter is left as the last step
// set it.
void DRAW_STRU(QPainter& p, const SectionModel& m, const ViewTransform& v);

void DRAW_FIBER(QPainter& p, const SectionModel& m, const ViewTransform& v);
void DRAW_REBAR_FIBER(QPainter& p, const SectionModel& m, const ViewTransform& v);
void DRAW_BARS(QPainter& p, const SectionModel& m, const ViewTransform& v);
void DRAW_POLYLINE(QPainter& p, const SectionModel& m, const ViewTransform& v);
// The confined core's outline, dashed: dark grey, or red while the core
// cannot be meshed (see CoreFault) and so analyses as cover concrete.
void DRAW_CORE_POLYLINE(QPainter& p, const SectionModel& m, const ViewTransform& v);
void DRAW_sTEEL_POLYLINE(QPainter& p, const SectionModel& m, const ViewTransform& v);
void DRAW_REBAR_POLYLINE(QPainter& p, const SectionModel& m, const ViewTransform& v);
void DRAW_SEL_FIBER(QPainter& p, const SectionModel& m, const ViewTransform& v);
void DRAW_CENTER(QPainter& p, const ViewTransform& v);

// The section frame's X and Y axes through the reference point, and the
// positive moments as double-headed vectors (right-hand rule, the member axis
// toward the viewer): +Mxx along -X, as it compresses the fibres at +Y, and
// +Myy along +Y, as it compresses the fibres at +X. Fixed lengths in pixels,
// whatever the zoom.
void DRAW_AXES(QPainter& p, const ViewTransform& v);
constexpr int AXIS_LENGTH = 90, MOMENT_VECTOR_LENGTH = 60;

// The canvas colours.
inline const QColor LIGHT_GREY(220, 220, 220);
inline const QColor NEAR_WHITE(245, 245, 245);
inline const QColor AQUA(0, 255, 255);
inline const QColor YELLOW(255, 255, 0);
inline const QColor RED(255, 0, 0);
inline const QColor MAGENTA(255, 0, 255);
inline const QColor BLUE(0, 0, 255);
inline const QColor AXIS_GREEN(0, 128, 0);
inline const QColor MOMENT_ORANGE(230, 110, 0);
// The confined core: its fibers' fill, a shade darker and warmer than the
// cover's near-white, and its dashed outline.
inline const QColor CORE_FILL(228, 222, 208);
inline const QColor CORE_LINE(90, 90, 90);

} // namespace korsec::render
