#include "builders/ShapeOutlines.h"

#include <cmath>
#include <numbers>

namespace korsec {

TPOS UnitPoint(double deg)
{
    deg = std::fmod(deg, 360.0);
    if (deg < 0)
        deg += 360.0;
    if (deg == 0.0)
        return {1, 0};
    if (deg == 90.0)
        return {0, 1};
    if (deg == 180.0)
        return {-1, 0};
    if (deg == 270.0)
        return {0, -1};
    const double a = deg * std::numbers::pi / 180.0;
    return {std::cos(a), std::sin(a)};
}

void AppendArc(Points& pts, double cx, double cy, double rx, double ry, double startDeg, double stepDeg, int count)
{
    for (int i = 0; i < count; ++i) {
        const TPOS u = UnitPoint(startDeg + i * stepDeg);
        pts.push_back({cx + rx * u.X, cy + ry * u.Y});
    }
}

Points ConcreteRectangle(double B, double H)
{
    return {{-B / 2, -H / 2}, {-B / 2, 0}, {-B / 2, H / 2}, {0, H / 2},
            {B / 2, H / 2},   {B / 2, 0},  {B / 2, -H / 2}, {0, -H / 2}};
}

Points SteelRectangle(double D, double W)
{
    return {{-W / 2, -D / 2}, {0, -D / 2}, {W / 2, -D / 2}, {W / 2, 0},
            {W / 2, D / 2},   {0, D / 2},  {-W / 2, D / 2}, {-W / 2, 0}};
}

Points CircleFromFirstStep(double D, int count)
{
    Points pts;
    if (count > 0)
        AppendArc(pts, 0, 0, D / 2, D / 2, 360.0 / count, 360.0 / count, count);
    return pts;
}

Points TaperIShape(double D, double Wt, double Wb, double Tt, double Tb, double tt, double tb)
{
    return {{-Wb / 2, -D / 2},     {Wb / 2, -D / 2},      {Wb / 2, -D / 2 + Tb},  {tb / 2, -D / 2 + Tb},
            {tt / 2, D / 2 - Tt},  {Wt / 2, D / 2 - Tt},  {Wt / 2, D / 2},        {-Wt / 2, D / 2},
            {-Wt / 2, D / 2 - Tt}, {-tt / 2, D / 2 - Tt}, {-tb / 2, -D / 2 + Tb}, {-Wb / 2, -D / 2 + Tb}};
}

Points TaperTShape(double D, double W, double T, double tt, double tb)
{
    return {{-tb / 2, -D / 2}, {tb / 2, -D / 2}, {tt / 2, D / 2 - T}, {W / 2, D / 2 - T},
            {W / 2, D / 2},    {-W / 2, D / 2},  {-W / 2, D / 2 - T}, {-tt / 2, D / 2 - T}};
}

Points ChannelShape(double D, double W, double T, double t)
{
    return {{-W / 2, -D / 2},        {W / 2, -D / 2},    {W / 2, -D / 2 + T}, {-W / 2 + t, -D / 2 + T},
            {-W / 2 + t, D / 2 - T}, {W / 2, D / 2 - T}, {W / 2, D / 2},      {-W / 2, D / 2}};
}

Points TaperAngleShape(double D, double W, double T, double tt, double tb)
{
    return {{-W / 2, -D / 2},          {W / 2, -D / 2},      {W / 2, -D / 2 + T},
            {-W / 2 + tb, -D / 2 + T}, {-W / 2 + tt, D / 2}, {-W / 2, D / 2}};
}

Points TaperShape(double D, double Wt, double Wb)
{
    return {{-Wb / 2, -D / 2}, {0, -D / 2}, {Wb / 2, -D / 2}, {(Wt + Wb) / 4, 0},
            {Wt / 2, D / 2},   {0, D / 2},  {-Wt / 2, D / 2}, {-(Wt + Wb) / 4, 0}};
}

Points CrossShape(double D, double W, double T, double t)
{
    return {{-t / 2, -D / 2}, {t / 2, -D / 2}, {t / 2, -T / 2}, {W / 2, -T / 2}, {W / 2, T / 2},   {t / 2, T / 2},
            {t / 2, D / 2},   {-t / 2, D / 2}, {-t / 2, T / 2}, {-W / 2, T / 2}, {-W / 2, -T / 2}, {-t / 2, -T / 2}};
}

Points CrossedIShapes(double W1, double H1, double TF1, double TW1, double W2, double H2, double TF2, double TW2)
{
    return {{-W1 / 2, -H1 / 2},        {W1 / 2, -H1 / 2},        {W1 / 2, -H1 / 2 + TF1},   {TW1 / 2, -H1 / 2 + TF1},
            {TW1 / 2, -TW2 / 2},       {H2 / 2 - TF2, -TW2 / 2}, {H2 / 2 - TF2, -W2 / 2},   {H2 / 2, -W2 / 2},
            {H2 / 2, W2 / 2},          {H2 / 2 - TF2, W2 / 2},   {H2 / 2 - TF2, TW2 / 2},   {TW1 / 2, TW2 / 2},
            {TW1 / 2, H1 / 2 - TF1},   {W1 / 2, H1 / 2 - TF1},   {W1 / 2, H1 / 2},          {-W1 / 2, H1 / 2},
            {-W1 / 2, H1 / 2 - TF1},   {-TW1 / 2, H1 / 2 - TF1}, {-TW1 / 2, TW2 / 2},       {-H2 / 2 + TF2, TW2 / 2},
            {-H2 / 2 + TF2, W2 / 2},   {-H2 / 2, W2 / 2},        {-H2 / 2, -W2 / 2},        {-H2 / 2 + TF2, -W2 / 2},
            {-H2 / 2 + TF2, -TW2 / 2}, {-TW1 / 2, -TW2 / 2},     {-TW1 / 2, -H1 / 2 + TF1}, {-W1 / 2, -H1 / 2 + TF1}};
}

Points HollowRectangle(double D, double W, double T, double t)
{
    return {{-W / 2, -D / 2},        {W / 2, -D / 2},          {W / 2, D / 2},          {-W / 2, D / 2},
            {-W / 2, -D / 2 + T},    {-W / 2 + t, -D / 2 + T}, {-W / 2 + t, D / 2 - T}, {W / 2 - t, D / 2 - T},
            {W / 2 - t, -D / 2 + T}, {-W / 2, -D / 2 + T}};
}

Points TubeRing(double D, double T)
{
    Points pts;
    AppendArc(pts, 0, 0, D / 2, D / 2, 180, 15, 25);
    AppendArc(pts, 0, 0, D / 2 - T, D / 2 - T, 180, -15, 25);
    return pts;
}

} // namespace korsec
