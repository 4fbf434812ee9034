#pragma once
// The P-M-M interaction surface built from six P-M curves 30 degrees apart:
// its text, the wire frame (rings of 12 nodes, lines along and between the
// rings, 15 guide lines), the projection onto the picture and the view state
// that the mouse drives. Plain data: the window only draws the lines.
#include "analysis/StrainLimits.h"

#include <array>
#include <string>
#include <vector>

namespace korsec {

// Curves of runs 0..5 (angles 0, 30, ..., 150), points 1 .. 2n+2 used.
struct PMMCurves {
    int n = -1; // step count the curves were computed with; -1: never run
    std::array<std::vector<double>, 7> P, MX, MY;
    std::array<std::vector<GoverningLimit>, 7> LIMIT; // the limit that placed each point
};

struct PMMNode {
    double X = 0, Y = 0, Z = 0; // MX, MY, P
    int DX = 0, DY = 0; // position on the picture, pixels
};

struct PMMFrame {
    int I = 0, J = 0, CL = 0; // 1 ring line, 2 ring closing line, 3 line between rings, 4 guide
};

struct PMMView {
    double alpha = 0, beta = 0; // rotation, degrees
    double z = 1; // model units per pixel
    double cx = 0, cy = 0; // view centre, projected model units
    double SX = 1, SY = 1, SZ = 1;
    int drag = 0; // 4 rotating, 2 panning
    int x0 = 0, y0 = 0;
    int keepWhole = -1; // a turn keeps the surface whole: 1 yes, 0 no, -1 not known before its first move
};

struct PMMSurface {
    PMMCurves curves;
    std::vector<PMMNode> nodes; // 1-based
    std::vector<PMMFrame> frames; // 1-based
    std::vector<PMMNode> guideNodes; // 1..30
    std::vector<PMMFrame> guideFrames; // 1..15
    PMMView view;
    int NodeCount() const { return static_cast<int>(nodes.size()) - 1; }
    int FrameCount() const { return static_cast<int>(frames.size()) - 1; }
};

// Sizes the curve arrays for n steps (7 runs of 2n + 3 points).
void SizePMMCurves(PMMCurves& c, int n);

// "PMM_CURVE_DATA", the heading, then P, MX, MY of every point of every run;
// after them the points a limit other than the concrete's compression placed
// ("  angle 30, point 5: bar 3, tension 0.05000").
std::vector<std::string> GEN_PMM_CURVE_TEXT(const PMMCurves& c);

void GEN_PMM_NODE(PMMSurface& s);
void GEN_PMM_LINE(PMMSurface& s);
void CAL_NODE_POINT(PMMSurface& s, int W, int H);
void ZOOM_ALL(PMMSurface& s, int W, int H);

// "Draw": the scale edits, nodes, lines and a fitted view. Refused with an
// InputError when no curves were computed or they were computed for another
// step count than currentSteps (nothing stale is drawn); a scale text that is
// not a number throws ConversionError.
void PMMDraw(PMMSurface& s, const std::string& sx, const std::string& sy, const std::string& sz, int currentSteps,
             int W, int H);

// Mouse rules; each returns true when the picture must be redrawn. The left
// button turns the surface about the middle of its box, so that it stays
// where it is on the picture; a surface that was whole on the picture when
// the turn began stays whole, the view zooming out as far as the turned
// surface needs (never in). A surface zoomed or panned past the picture's
// edge is turned as it stands. The middle button pans.
enum class PMMButton { Left, Middle, Right };
void PMMMouseDown(PMMSurface& s, PMMButton b, int x, int y);
bool PMMMouseMove(PMMSurface& s, int x, int y, int W, int H);
bool PMMMouseUp(PMMSurface& s, int x, int y, int W, int H);
void PMMWheel(PMMSurface& s, bool down);

// The surface as a triangle mesh: the nodes as vertices, each quad between
// neighbouring rings split in two triangles (Wavefront OBJ); and the nodes as
// CSV ("NODE,P,MX,MY,").
std::vector<std::string> PMMSurfaceObj(const PMMSurface& s);
std::vector<std::string> PMMSurfaceCsv(const PMMSurface& s);

} // namespace korsec
