#include "analysis/PMMSurface.h"

#include "util/Errors.h"
#include "util/Format.h"

#include <algorithm>
#include <cmath>

namespace korsec {
namespace {

constexpr double DEG = M_PI / 180;

double At(const std::vector<double>& v, int i)
{
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : 0.0;
}

std::string Cell(const std::string& s) { return ALIGN_RIGHT(12, s); }

struct Projected {
    double px, py;
};

Projected Project(const PMMView& v, const PMMNode& n)
{
    const double u = v.SX * n.X, w = v.SY * n.Y, p = v.SZ * n.Z;
    const double a = v.alpha * DEG, b = v.beta * DEG;
    return {u * std::cos(a) - w * std::sin(a), p * std::sin(b) - (u * std::sin(a) + w * std::cos(a)) * std::cos(b)};
}

void Place(PMMNode& n, const PMMView& v, int W, int H)
{
    const Projected q = Project(v, n);
    n.DX = RoundHalfEvenInt(W / 2.0 + (q.px - v.cx) / v.z);
    n.DY = RoundHalfEvenInt(H / 2.0 + (q.py - v.cy) / v.z);
}

// Applies the move of a drag; an angle beyond 360 degrees starts again at 0.
void DragTo(PMMView& v, int x, int y, int W, int H)
{
    if (v.drag == 4) {
        v.alpha += static_cast<double>(x - v.x0) / W * 180;
        v.beta += static_cast<double>(y - v.y0) / H * 180;
        if (std::fabs(v.alpha) > 360)
            v.alpha = 0;
        if (std::fabs(v.beta) > 360)
            v.beta = 0;
    } else if (v.drag == 2) {
        v.cx -= (x - v.x0) * v.z;
        v.cy -= (y - v.y0) * v.z;
    }
    v.x0 = x;
    v.y0 = y;
}

// The middle of the box the nodes span.
PMMNode Middle(const PMMSurface& s)
{
    PMMNode lo = s.nodes[1], hi = s.nodes[1];
    for (int i = 2; i <= s.NodeCount(); ++i) {
        const PMMNode& q = s.nodes[static_cast<size_t>(i)];
        lo.X = std::min(lo.X, q.X), hi.X = std::max(hi.X, q.X);
        lo.Y = std::min(lo.Y, q.Y), hi.Y = std::max(hi.Y, q.Y);
        lo.Z = std::min(lo.Z, q.Z), hi.Z = std::max(hi.Z, q.Z);
    }
    return {(lo.X + hi.X) / 2, (lo.Y + hi.Y) / 2, (lo.Z + hi.Z) / 2, 0, 0};
}

// Every node on the picture where it was last placed.
bool Whole(const PMMSurface& s, int W, int H)
{
    for (int i = 1; i <= s.NodeCount(); ++i) {
        const PMMNode& q = s.nodes[static_cast<size_t>(i)];
        if (q.DX < 0 || q.DX >= W || q.DY < 0 || q.DY >= H)
            return false;
    }
    return true;
}

// Zooms out about the view centre until every node lies within the middle
// four fifths of the picture, as "Draw" fits it; a view that fits stays.
void ZoomOutToFit(PMMSurface& s, int W, int H)
{
    if (W <= 0 || H <= 0)
        return;
    double z = s.view.z;
    for (int i = 1; i <= s.NodeCount(); ++i) {
        const Projected q = Project(s.view, s.nodes[static_cast<size_t>(i)]);
        z = std::max({z, std::fabs(q.px - s.view.cx) / (0.4 * W), std::fabs(q.py - s.view.cy) / (0.4 * H)});
    }
    if (std::isfinite(z))
        s.view.z = z;
}

// A turn by the move to (x, y) about the middle of the surface.
void Turn(PMMSurface& s, int x, int y, int W, int H)
{
    if (s.NodeCount() <= 0) {
        DragTo(s.view, x, y, W, H);
        return;
    }
    if (s.view.keepWhole < 0)
        s.view.keepWhole = Whole(s, W, H) ? 1 : 0;
    const PMMNode middle = Middle(s);
    const Projected before = Project(s.view, middle);
    DragTo(s.view, x, y, W, H);
    const Projected after = Project(s.view, middle);
    s.view.cx += after.px - before.px;
    s.view.cy += after.py - before.py;
    if (s.view.keepWhole == 1)
        ZoomOutToFit(s, W, H);
}

} // namespace

void SizePMMCurves(PMMCurves& c, int n)
{
    c.n = n;
    for (int r = 0; r < 7; ++r) {
        c.P[static_cast<size_t>(r)].assign(static_cast<size_t>(2 * n + 3), 0.0);
        c.MX[static_cast<size_t>(r)].assign(static_cast<size_t>(2 * n + 3), 0.0);
        c.MY[static_cast<size_t>(r)].assign(static_cast<size_t>(2 * n + 3), 0.0);
        c.LIMIT[static_cast<size_t>(r)].assign(static_cast<size_t>(2 * n + 3), GoverningLimit{});
    }
}

std::vector<std::string> GEN_PMM_CURVE_TEXT(const PMMCurves& c)
{
    std::vector<std::string> lines{"PMM_CURVE_DATA", Cell("P,") + Cell("Myy,") + Cell("Mxx,")};
    for (size_t r = 0; r < 6; ++r)
        for (int i = 1; i <= 2 * c.n + 2; ++i)
            lines.push_back(Cell(FormatF(At(c.P[r], i), 3) + ",") + Cell(FormatF(At(c.MX[r], i), 3) + ",") +
                            Cell(FormatF(At(c.MY[r], i), 3) + ","));
    std::vector<std::string> notes;
    for (size_t r = 0; r < 6; ++r) {
        const std::vector<std::string> more =
            LimitNoteLines(c.LIMIT[r], 1, 2 * c.n + 2, "angle " + FormatD(30 * static_cast<int>(r)) + ", ");
        notes.insert(notes.end(), more.begin(), more.end());
    }
    if (!notes.empty()) {
        lines.push_back(LIMIT_NOTES_HEADING);
        lines.insert(lines.end(), notes.begin(), notes.end());
    }
    return lines;
}

void GEN_PMM_NODE(PMMSurface& s)
{
    const PMMCurves& c = s.curves;
    const int n = c.n;
    s.nodes.assign(1, PMMNode{});
    for (int k = 0; k <= n; ++k) {
        for (int half = 0; half < 2; ++half)
            for (size_t r = 0; r < 6; ++r) {
                const int i = half == 0 ? k + 1 : 2 * n + 2 - k;
                s.nodes.push_back({At(c.MX[r], i), At(c.MY[r], i), At(c.P[r], i), 0, 0});
            }
    }
    double minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
    if (s.NodeCount() > 0) {
        const PMMNode& f = s.nodes[1];
        minX = maxX = f.X;
        minY = maxY = f.Y;
        minZ = maxZ = f.Z;
    }
    for (int i = 1; i <= s.NodeCount(); ++i) {
        const PMMNode& q = s.nodes[static_cast<size_t>(i)];
        minX = std::min(minX, q.X), maxX = std::max(maxX, q.X);
        minY = std::min(minY, q.Y), maxY = std::max(maxY, q.Y);
        minZ = std::min(minZ, q.Z), maxZ = std::max(maxZ, q.Z);
    }
    const double xn = 1.1 * minX, xp = 1.1 * maxX, yn = 1.1 * minY, yp = 1.1 * maxY, zn = 1.1 * minZ, zp = 1.1 * maxZ;
    const double ends[15][6] = {
        {xn, 0, 0, xp, 0, 0},     {0, yn, 0, 0, yp, 0},     {xn, 0, zn, xp, 0, zn},   {0, yp, zn, 0, yn, zn},
        {xn, 0, zp, xp, 0, zp},   {0, yp, zp, 0, yn, zp},   {xp, yn, 0, xp, yp, 0},   {xn, yn, 0, xn, yp, 0},
        {xp, yn, 0, xn, yn, 0},   {xp, yp, 0, xn, yp, 0},   {0, 0, zn, 0, 0, zp},     {xp, 0, zp, xp, 0, zn},
        {xn, 0, zp, xn, 0, zn},   {0, yp, zp, 0, yp, zn},   {0, yn, zp, 0, yn, zn},
    };
    s.guideNodes.assign(1, PMMNode{});
    s.guideFrames.assign(1, PMMFrame{});
    for (int k = 0; k < 15; ++k) {
        s.guideNodes.push_back({ends[k][0], ends[k][1], ends[k][2], 0, 0});
        s.guideNodes.push_back({ends[k][3], ends[k][4], ends[k][5], 0, 0});
        s.guideFrames.push_back({2 * k + 1, 2 * k + 2, 4});
    }
}

void GEN_PMM_LINE(PMMSurface& s)
{
    const int n = s.curves.n;
    s.frames.assign(1, PMMFrame{});
    for (int k = 0; k <= n; ++k) {
        for (int j = 1; j <= 11; ++j)
            s.frames.push_back({12 * k + j, 12 * k + j + 1, 1});
        s.frames.push_back({12 * k + 12, 12 * k + 1, 2});
    }
    for (int k = 0; k < n; ++k)
        for (int j = 1; j <= 12; ++j)
            s.frames.push_back({12 * k + j, 12 * (k + 1) + j, 3});
}

void CAL_NODE_POINT(PMMSurface& s, int W, int H)
{
    for (size_t i = 1; i < s.nodes.size(); ++i)
        Place(s.nodes[i], s.view, W, H);
    for (size_t i = 1; i < s.guideNodes.size(); ++i)
        Place(s.guideNodes[i], s.view, W, H);
}

void ZOOM_ALL(PMMSurface& s, int W, int H)
{
    if (s.NodeCount() <= 0)
        return;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int i = 1; i <= s.NodeCount(); ++i) {
        const Projected q = Project(s.view, s.nodes[static_cast<size_t>(i)]);
        if (i == 1) {
            x0 = x1 = q.px;
            y0 = y1 = q.py;
        }
        x0 = std::min(x0, q.px), x1 = std::max(x1, q.px);
        y0 = std::min(y0, q.py), y1 = std::max(y1, q.py);
    }
    s.view.cx = (x0 + x1) / 2;
    s.view.cy = (y0 + y1) / 2;
    const double z = std::max((x1 - x0) / (0.8 * W), (y1 - y0) / (0.8 * H));
    s.view.z = (z > 0 && std::isfinite(z)) ? z : 1;
    CAL_NODE_POINT(s, W, H);
}

void PMMDraw(PMMSurface& s, const std::string& sx, const std::string& sy, const std::string& sz, int currentSteps,
             int W, int H)
{
    if (s.curves.n < 0)
        throw InputError("There is no surface to draw yet: press \"Run\" first.");
    if (s.curves.n != currentSteps)
        throw InputError("The stored surface was computed with " + FormatD(s.curves.n) +
                         " steps but the step count is now " + FormatD(currentSteps) + ": press \"Run\" again.");
    // All three are read before any is kept, so a refused edit leaves the
    // view that drew the picture on the screen.
    const double scaleX = StrToFloat(sx), scaleY = StrToFloat(sy), scaleZ = StrToFloat(sz);
    s.view.SX = scaleX;
    s.view.SY = scaleY;
    s.view.SZ = scaleZ;
    GEN_PMM_NODE(s);
    GEN_PMM_LINE(s);
    ZOOM_ALL(s, W, H);
}

void PMMMouseDown(PMMSurface& s, PMMButton b, int x, int y)
{
    if (b == PMMButton::Right) {
        s.view.drag = 0;
        return;
    }
    s.view.x0 = x;
    s.view.y0 = y;
    s.view.drag = b == PMMButton::Left ? 4 : 2;
    s.view.keepWhole = -1;
}

bool PMMMouseMove(PMMSurface& s, int x, int y, int W, int H)
{
    if (s.view.drag != 4 && s.view.drag != 2)
        return false;
    if (s.view.drag == 4)
        Turn(s, x, y, W, H);
    else
        DragTo(s.view, x, y, W, H);
    CAL_NODE_POINT(s, W, H);
    return true;
}

bool PMMMouseUp(PMMSurface& s, int x, int y, int W, int H)
{
    const bool moved = PMMMouseMove(s, x, y, W, H);
    s.view.drag = 0;
    return moved;
}

void PMMWheel(PMMSurface& s, bool down) { s.view.z = down ? s.view.z * 0.95 : s.view.z / 0.95; }

std::vector<std::string> PMMSurfaceObj(const PMMSurface& s)
{
    std::vector<std::string> lines{"# P-M-M interaction surface: x = Myy (kNm), y = Mxx (kNm), z = P (kN)"};
    for (int i = 1; i <= s.NodeCount(); ++i) {
        const PMMNode& q = s.nodes[static_cast<size_t>(i)];
        lines.push_back("v " + FormatF(q.X, 3) + " " + FormatF(q.Y, 3) + " " + FormatF(q.Z, 3));
    }
    const int rings = s.NodeCount() / 12;
    for (int k = 0; k + 1 < rings; ++k)
        for (int j = 1; j <= 12; ++j) {
            const int a = 12 * k + j, b = 12 * k + (j % 12) + 1, c = b + 12, d = a + 12;
            lines.push_back("f " + FormatD(a) + " " + FormatD(b) + " " + FormatD(c));
            lines.push_back("f " + FormatD(a) + " " + FormatD(c) + " " + FormatD(d));
        }
    return lines;
}

std::vector<std::string> PMMSurfaceCsv(const PMMSurface& s)
{
    std::vector<std::string> lines{"NODE,P,MX,MY,"};
    for (int i = 1; i <= s.NodeCount(); ++i) {
        const PMMNode& q = s.nodes[static_cast<size_t>(i)];
        lines.push_back(FormatD(i) + "," + FormatF(q.Z, 3) + "," + FormatF(q.X, 3) + "," + FormatF(q.Y, 3) + ",");
    }
    return lines;
}

} // namespace korsec
