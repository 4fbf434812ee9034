// The composite builder's sketch: preview bar positions and the scale.
#include "builders/CompositeSection.h"
#include "builders/RebarLayout.h"

#include <algorithm>
#include <cmath>

namespace korsec::composite {
namespace {

void AddColumnPreview(std::vector<TGBAR>& out, const CompositeSectionParams& P)
{
    const double B = P.B, H = P.H, c = P.COV;
    for (const TBAR& b : ColumnBars(B, H, c, P.s, {P.LX, P.NX, P.DBX}, {P.LY, P.NY, P.DBY}, 0, 0))
        out.push_back({b.X, b.Y});
    // The corners in the sketch's own order: (-,-), (+,-), (-,+), (+,+).
    out.resize(out.size() - 4);
    out.push_back({-B / 2 + c, -H / 2 + c});
    out.push_back({B / 2 - c, -H / 2 + c});
    out.push_back({-B / 2 + c, H / 2 - c});
    out.push_back({B / 2 - c, H / 2 - c});
}

void AddCirclePreview(std::vector<TGBAR>& out, const CompositeSectionParams& P)
{
    const unsigned long long count = GroupBars({P.LX, P.NX, P.DBX});
    CheckBarCount(count);
    for (int r = 1; count > 0 && r <= P.LX; ++r) {
        const double rho = (P.B - 2 * P.COV - 2 * (r - 1) * P.s) / 2;
        for (int j = 1; j <= P.NX; ++j) {
            // Measured from the top, clockwise as drawn.
            const TPOS u = UnitPoint(90.0 - (j - 1) * 360.0 / P.NX);
            out.push_back({rho * u.X, rho * u.Y});
        }
    }
}

} // namespace

std::vector<TGBAR> GEN_RC_REBAR(int TY, const CompositeSectionParams& P)
{
    std::vector<TGBAR> out;
    if (TY == 1)
        AddColumnPreview(out, P);
    else if (TY == 2)
        AddCirclePreview(out, P);
    else if (TY == 3)
        for (const TBAR& b : BeamBars(P.B, P.H, P.COV, P.s, {P.LX, P.NX, P.DBX}, {P.LY, P.NY, P.DBY}, 0, 0))
            out.push_back({b.X, b.Y});
    return out;
}

CompositeSketch SketchOf(const CompositeSectionParams& P, ImageSize image)
{
    CompositeSketch sk;
    sk.image = image;
    const int TY = P.TY;
    if (TY == 0 || TY == 3 || TY == 8)
        sk.bars = GEN_RC_REBAR(1, P);
    else if (TY == 1 || TY == 4 || TY == 9)
        sk.bars = GEN_RC_REBAR(2, P);
    else if (TY == 2 || TY == 5)
        sk.bars = GEN_RC_REBAR(3, P);
    // The section fills 70 % of the image in its tighter direction. A zero
    // size in one direction leaves the other to decide; none leaves no scale.
    const double sy = 0.7 * image.height / P.H, sx = 0.7 * image.width / P.B;
    const bool fy = std::isfinite(sy), fx = std::isfinite(sx);
    sk.scale = fx && fy ? std::min(sx, sy) : fx ? sx : fy ? sy : 0.0;
    return sk;
}

} // namespace korsec::composite
