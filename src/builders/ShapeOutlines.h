#pragma once
// Outline vertex lists of the parametric shapes, centred on the origin, in
// the vertex order the builders write them. Shared by the typical, steel and
// composite builders, whose shapes of the same name use the same formulas.
#include "model/SectionModel.h"

#include <vector>

namespace korsec {

using Points = std::vector<TPOS>;

// (cos θ, sin θ) for θ in degrees. The angle is first brought into
// [0°, 360°), so that 540° and -180° give exactly the point of 180° (the slit
// polygons close on themselves), and the quarter angles are exact.
TPOS UnitPoint(double deg);

// count points (cx + rx cos θ, cy + ry sin θ), θ = startDeg, startDeg + stepDeg, ...
void AppendArc(Points& pts, double cx, double cy, double rx, double ry, double startDeg, double stepDeg, int count);

// The eight-point rectangle of the concrete column and beam: corners and
// mid-sides, from the bottom-left corner up the left side.
Points ConcreteRectangle(double B, double H);
// The eight-point steel rectangle, W along x and D along y, from the
// bottom-left corner along the bottom.
Points SteelRectangle(double D, double W);
// Points i = 1..count at i·360°/count on a circle (the first at one step, the last at 360°).
Points CircleFromFirstStep(double D, int count);

// I shape with different top and bottom flanges and a web whose width goes
// from tb at the bottom flange to tt at the top flange (12 points). The I,
// general I and taper I shapes are special cases.
Points TaperIShape(double D, double Wt, double Wb, double Tt, double Tb, double tt, double tb);
// T with the flange on top and a web going from tb at the foot to tt under the flange (8 points).
Points TaperTShape(double D, double W, double T, double tt, double tb);
// Channel open to the right (8 points).
Points ChannelShape(double D, double W, double T, double t);
// Angle with the leg on the left, web from tb at the bottom leg to tt at the top (6 points).
Points TaperAngleShape(double D, double W, double T, double tt, double tb);
// Trapezoid of bottom width Wb and top width Wt with mid-side points (8 points).
Points TaperShape(double D, double Wt, double Wb);
// Horizontal bar W x T crossed by a vertical bar t x D (12 points).
Points CrossShape(double D, double W, double T, double t);
// Two I shapes crossed: the first upright, the second turned by 90° (28 points).
Points CrossedIShapes(double W1, double H1, double TF1, double TW1, double W2, double H2, double TF2, double TW2);

// Hollow rectangle as one slit polygon: outer boundary counter-clockwise,
// down the left side to the inner bottom face, the hole clockwise, back along
// the slit (10 points). Walls T top and bottom, t at the sides.
Points HollowRectangle(double D, double W, double T, double t);
// Circular tube as one slit polygon: 25 outer points from 180° to 540°, then
// 25 inner points from 180° back to -180° (50 points).
Points TubeRing(double D, double T);

} // namespace korsec
