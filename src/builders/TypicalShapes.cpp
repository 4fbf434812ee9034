// Outlines and rebar polylines of the typical shapes.
#include "builders/ShapeOutlines.h"
#include "builders/TypicalSection.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <string_view>

namespace korsec::typical {
namespace {

// Cover signs of the polygonal shapes, one pair per vertex ("+-" moves the
// vertex by +d1 in x and -d1 in y; "0" leaves that coordinate). The signs put
// each rebar vertex at cover distance inside the solid at its corner.
constexpr std::string_view I_SIGNS = "++ -+ -- -- -+ -+ -- +- ++ ++ +- +-";
constexpr std::string_view T_SIGNS = "++ -+ -+ -+ -- +- ++ ++";
constexpr std::string_view CHANNEL_SIGNS = "++ -+ -- -- -+ -+ -- +-";
constexpr std::string_view ANGLE_SIGNS = "++ -+ -- -- -- +-";
constexpr std::string_view TAPER_SIGNS = "++ 0+ -+ -0 -- 0- +- +0";

double Sign(char c)
{
    return c == '+' ? 1.0 : c == '-' ? -1.0 : 0.0;
}

Points Inset(const Points& outline, std::string_view signs, double d1)
{
    Points pts = outline;
    for (size_t i = 0; i < pts.size(); ++i) {
        pts[i].X += Sign(signs[3 * i]) * d1;
        pts[i].Y += Sign(signs[3 * i + 1]) * d1;
    }
    return pts;
}

std::string_view SignsOf(int KSEC)
{
    switch (KSEC) {
    case 3:
    case 9:
    case 12:
        return I_SIGNS;
    case 4:
    case 10:
        return T_SIGNS;
    case 5:
        return CHANNEL_SIGNS;
    case 6:
    case 11:
        return ANGLE_SIGNS;
    default:
        return TAPER_SIGNS;
    }
}

// Two half circles of diameter W joined by straight sides, on a height D.
Points RoundedEnds(double D, double W, double r, double step, int perHalf)
{
    Points pts;
    AppendArc(pts, 0, -D / 2 + W / 2, r, r, 180, step, perHalf);
    AppendArc(pts, 0, D / 2 - W / 2, r, r, 0, step, perHalf);
    return pts;
}

// Four quarter ellipses about the ends of the flats w (along x) and d (along y).
Points EllipticCorners(const TypicalSectionParams& P, double rx, double ry, double step, int perCorner)
{
    Points pts;
    AppendArc(pts, -P.w / 2, -P.d / 2, rx, ry, 180, step, perCorner);
    AppendArc(pts, P.w / 2, -P.d / 2, rx, ry, 270, step, perCorner);
    AppendArc(pts, P.w / 2, P.d / 2, rx, ry, 0, step, perCorner);
    AppendArc(pts, -P.w / 2, P.d / 2, rx, ry, 90, step, perCorner);
    return pts;
}

} // namespace

Points Outline(int KSEC, const TypicalSectionParams& P)
{
    switch (KSEC) {
    case 0:
    case 1:
        return ConcreteRectangle(P.B, P.H);
    case 2:
        return CircleFromFirstStep(P.D, 24);
    case 3:
        return TaperIShape(P.D, P.W, P.W, P.T, P.T, P.t, P.t);
    case 4:
        return TaperTShape(P.D, P.W, P.T, P.t, P.t);
    case 5:
        return ChannelShape(P.D, P.W, P.T, P.t);
    case 6:
        return TaperAngleShape(P.D, P.W, P.T, P.t, P.t);
    case 7:
        return TaperShape(P.D, P.Wt, P.Wb);
    case 8: {
        Points pts;
        AppendArc(pts, 0, 0, P.W / 2, P.D / 2, 0, 15, 24);
        return pts;
    }
    case 9:
        return TaperIShape(P.D, P.Wt, P.Wb, P.Tt, P.Tb, P.t, P.t);
    case 10:
        return TaperTShape(P.D, P.W, P.T, P.tt, P.tb);
    case 11:
        return TaperAngleShape(P.D, P.W, P.T, P.tt, P.tb);
    case 12:
        return TaperIShape(P.D, P.Wt, P.Wb, P.Tt, P.Tb, P.tt, P.tb);
    case 13:
        return RoundedEnds(P.D, P.W, P.W / 2, 15, 13);
    case 14:
        return EllipticCorners(P, (P.W - P.w) / 2, (P.D - P.d) / 2, 15, 7);
    default:
        throw InputError("No typical section shape " + FormatD(KSEC) + "; the shapes are 0 to 14.");
    }
}

Points RebarPolyline(int KSEC, const TypicalSectionParams& P)
{
    const double d1 = P.d1;
    switch (KSEC) {
    case 0:
    case 1: {
        const double x = P.B / 2 - d1, y = P.H / 2 - d1;
        return {{-x, -y}, {0, -y}, {x, -y}, {x, 0}, {x, y}, {0, y}, {-x, y}, {-x, 0}};
    }
    case 2: {
        Points pts;
        AppendArc(pts, 0, 0, P.D / 2 - d1, P.D / 2 - d1, 0, 30, 12);
        return pts;
    }
    case 8: {
        Points pts;
        AppendArc(pts, 0, 0, P.W / 2 - d1, P.D / 2 - d1, 0, 30, 12);
        return pts;
    }
    case 13:
        return RoundedEnds(P.D, P.W, P.W / 2 - d1, 30, 7);
    case 14:
        return EllipticCorners(P, (P.W - P.w) / 2 - d1, (P.D - P.d) / 2 - d1, 22.5, 5);
    default:
        return Inset(Outline(KSEC, P), SignsOf(KSEC), d1);
    }
}

} // namespace korsec::typical
