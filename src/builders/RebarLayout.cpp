#include "builders/RebarLayout.h"

#include "builders/BuilderControls.h"
#include "builders/ShapeOutlines.h"
#include "model/SectionLimits.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace korsec {
namespace {

TBAR Bar(double x, double y, double dia)
{
    TBAR b;
    b.X = x;
    b.Y = y;
    b.DB = dia;
    return b;
}

} // namespace

unsigned long long GroupBars(const BarGroup& g)
{
    if (g.rows <= 0 || g.number <= 0)
        return 0;
    return static_cast<unsigned long long>(g.rows) * static_cast<unsigned long long>(g.number);
}

void CheckBarCount(unsigned long long count)
{
    if (count > static_cast<unsigned long long>(MAX_GENERATED_BARS))
        throw InputError("The bar layout makes " + std::to_string(count) + " bars; at most " +
                         FormatD(MAX_GENERATED_BARS) + " can be generated.");
}

void CheckGroupDiameter(const BarGroup& g, const std::string& diaCaption, const std::string& is)
{
    if (GroupBars(g) > 0)
        CheckBarDiameter(g.dia, "\"" + diaCaption + "\"" + is);
}

void CheckBundleDiameter(int number, double dia, const std::string& numberCaption, const std::string& diaCaption,
                         const std::string& is)
{
    if (number < 0)
        return;
    CheckBarDiameter(dia, "\"" + diaCaption + "\"" + is);
    const std::string bundle = "\"" + numberCaption + "\"" + is + " " + FormatD(number) +
                               ": the corner bars, each a bundle of " + FormatD(number) + " bars of " +
                               LengthText(dia) + " mm, have a diameter of";
    CheckBarDiameter(std::sqrt(static_cast<double>(number)) * dia, bundle);
}

std::vector<TBAR> ColumnBars(double B, double H, double d1, double s, const BarGroup& xDir, const BarGroup& yDir,
                             int cornerNumber, double cornerDia)
{
    if (cornerNumber < 0)
        throw InputError("The corner bar number " + FormatD(cornerNumber) +
                         " is negative; a bundle needs 0 or more bars.");
    CheckBarCount(2 * GroupBars(xDir) + 2 * GroupBars(yDir) + 4);
    std::vector<TBAR> bars;
    for (int r = 1; GroupBars(xDir) > 0 && r <= xDir.rows; ++r)
        for (int c = 1; c <= xDir.number; ++c) {
            const double x = -B / 2 + d1 + c * (B - 2 * d1) / (xDir.number + 1);
            bars.push_back(Bar(x, (H / 2 - d1) - (r - 1) * s, xDir.dia));
            bars.push_back(Bar(x, -H / 2 + d1 + (r - 1) * s, xDir.dia));
        }
    for (int r = 1; GroupBars(yDir) > 0 && r <= yDir.rows; ++r)
        for (int c = 1; c <= yDir.number; ++c) {
            const double step = c * (H - 2 * d1) / (yDir.number + 1);
            bars.push_back(Bar(-B / 2 + d1 + (r - 1) * s, (H / 2 - d1) - step, yDir.dia));
            bars.push_back(Bar((B / 2 - d1) - (r - 1) * s, -H / 2 + d1 + step, yDir.dia));
        }
    const double dc = std::sqrt(static_cast<double>(cornerNumber)) * cornerDia;
    bars.push_back(Bar(-B / 2 + d1, -H / 2 + d1, dc));
    bars.push_back(Bar(B / 2 - d1, -H / 2 + d1, dc));
    bars.push_back(Bar(B / 2 - d1, H / 2 - d1, dc));
    bars.push_back(Bar(-B / 2 + d1, H / 2 - d1, dc));
    return bars;
}

double BeamBarPosition(double from, double span, int c, int n)
{
    if (n == 1)
        return from + span / 2;
    return from + (c - 1) * span / (n - 1);
}

std::vector<TBAR> BeamBars(double B, double H, double d1, double s, const BarGroup& first, const BarGroup& second,
                           int sideNumber, double sideDia)
{
    CheckBarCount(GroupBars(first) + GroupBars(second) + 2 * static_cast<unsigned long long>(std::max(sideNumber, 0)));
    std::vector<TBAR> bars;
    for (int r = 1; GroupBars(first) > 0 && r <= first.rows; ++r)
        for (int c = 1; c <= first.number; ++c)
            bars.push_back(
                Bar(BeamBarPosition(-B / 2 + d1, B - 2 * d1, c, first.number), -H / 2 + d1 + (r - 1) * s, first.dia));
    for (int r = 1; GroupBars(second) > 0 && r <= second.rows; ++r)
        for (int c = 1; c <= second.number; ++c)
            bars.push_back(Bar(BeamBarPosition(-B / 2 + d1, B - 2 * d1, c, second.number), (H / 2 - d1) - (r - 1) * s,
                               second.dia));
    for (int k = 1; k <= sideNumber; ++k) {
        const double y = -H / 2 + d1 + k * (H - 2 * d1) / (sideNumber + 1);
        bars.push_back(Bar(-B / 2 + d1, y, sideDia));
        bars.push_back(Bar(B / 2 - d1, y, sideDia));
    }
    return bars;
}

std::vector<TBAR> CircleBars(double D, double d1, double s, const BarGroup& main)
{
    CheckBarCount(GroupBars(main));
    std::vector<TBAR> bars;
    for (int j = 1; GroupBars(main) > 0 && j <= main.number; ++j) {
        const TPOS u = UnitPoint(j * 360.0 / main.number);
        for (int r = 1; r <= main.rows; ++r) {
            const double rho = D / 2 - d1 - (r - 1) * s;
            bars.push_back(Bar(rho * u.X, rho * u.Y, main.dia));
        }
    }
    return bars;
}

} // namespace korsec
