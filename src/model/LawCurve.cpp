#include "model/LawCurve.h"

#include "util/Format.h"

#include <algorithm>
#include <cmath>

namespace korsec {

namespace {

// Samples along each side of the plot: smooth at any chart size a window gives.
constexpr int SAMPLES = 400;
// The strain range shown for a law without a strain limit.
constexpr double UNLIMITED_CONCRETE = 0.0035;
constexpr double UNLIMITED_STEEL_YIELDS = 10; // times the yield strain
constexpr double UNLIMITED_STEEL = 0.02;

std::string PerMille(double strain)
{
    return FormatF(strain * 1000, 2) + " ‰";
}

std::string Point(const std::string& name, double strain, double stress)
{
    return name + " " + PerMille(strain) + ", " + FormatF(stress, 2) + " MPa";
}

// The curve through the strains lo .. hi in even steps and the given strains
// within it, in increasing strain.
template <class Law> std::vector<LawPoint> Sample(const Law& law, double lo, double hi, std::vector<double> extra)
{
    for (int i = 0; i <= SAMPLES; ++i)
        extra.push_back(lo + (hi - lo) * i / SAMPLES);
    std::sort(extra.begin(), extra.end());
    extra.erase(std::unique(extra.begin(), extra.end()), extra.end());
    std::vector<LawPoint> points;
    for (const double e : extra)
        if (e >= lo && e <= hi && std::isfinite(e))
            points.push_back({e, Stress(law, e)});
    return points;
}

// The first point of greatest stress on the compression side (the start of a
// plateau, not its end), found between the samples next to the greatest one
// and put on the curve.
template <class Law> LawPoint Peak(const Law& law, std::vector<LawPoint>& points)
{
    size_t at = points.size();
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i].strain > 0 && (at == points.size() || points[i].stress > points[at].stress * (1 + 1e-12)))
            at = i;
    if (at == points.size() || !(points[at].stress > 0))
        return {0, 0};
    double lo = points[at > 0 ? at - 1 : at].strain, hi = points[std::min(at + 1, points.size() - 1)].strain;
    for (int k = 0; k < 100; ++k) { // ties move left: the plateau's start
        const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        if (Stress(law, a) < Stress(law, b))
            lo = a;
        else
            hi = b;
    }
    LawPoint peak{lo, Stress(law, lo)};
    if (!(peak.stress >= points[at].stress))
        peak = points[at];
    const auto place = std::lower_bound(points.begin(), points.end(), peak.strain,
                                        [](const LawPoint& p, double e) { return p.strain < e; });
    if (place == points.end() || place->strain != peak.strain)
        points.insert(place, peak);
    return peak;
}

// The strain at which a steel law leaves its elastic branch: where its
// tangent first falls below half the initial one, found to round-off.
double YieldStrain(const SteelLaw& s, double hi)
{
    const double e0 = Tangent(s, hi * 1e-9);
    if (!(e0 > 0))
        return 0;
    const auto elastic = [&](double e) { return Tangent(s, e) >= 0.5 * e0; };
    double a = 0, b = 0;
    for (int i = 1; i <= SAMPLES; ++i) {
        b = hi * i / SAMPLES;
        if (!elastic(b))
            break;
        a = b;
    }
    if (a == b)
        return 0; // elastic all the way
    for (int k = 0; k < 60; ++k) {
        const double mid = (a + b) / 2;
        (elastic(mid) ? a : b) = mid;
    }
    return a;
}

} // namespace

LawCurve ConcreteCurve(const Concrete& c)
{
    LawCurve out;
    const double ultimate = UltimateCompression(c.law);
    const bool limited = std::isfinite(ultimate) && ultimate > 0;
    const double hi = limited ? ultimate : UNLIMITED_CONCRETE;
    double lo = 0;
    std::vector<double> extra;
    double cracking = 0;
    if (c.tension) {
        cracking = c.tension->fct / c.tension->Ec;
        lo = -std::max(4 * cracking, 0.25 * hi);
        // The drop at cracking is drawn upright.
        extra = {-cracking, -cracking * (1 + 1e-9)};
    }
    out.points = Sample(c, lo, hi, extra);
    const LawPoint peak = Peak(c, out.points);
    if (peak.stress > 0)
        out.marks.push_back({LawMarkKind::Peak, peak.strain, peak.stress, Point("peak", peak.strain, peak.stress)});
    if (limited)
        out.marks.push_back(
            {LawMarkKind::UltimateCompression, ultimate, Stress(c, ultimate), "ultimate " + PerMille(ultimate)});
    else
        out.note = "no strain limit";
    if (c.tension)
        out.marks.push_back(
            {LawMarkKind::Cracking, -cracking, -c.tension->fct, Point("cracking", -cracking, -c.tension->fct)});
    return out;
}

LawCurve SteelCurve(const SteelLaw& s)
{
    LawCurve out;
    const double tension = UltimateTension(s), compression = UltimateCompression(s);
    const bool tLimited = std::isfinite(tension) && tension > 0;
    const bool cLimited = std::isfinite(compression) && compression > 0;
    double reach = std::max(tLimited ? tension : 0.0, cLimited ? compression : 0.0);
    if (reach == 0) {
        const double yield = YieldStrain(s, UNLIMITED_STEEL);
        reach = std::max(UNLIMITED_STEEL, UNLIMITED_STEEL_YIELDS * yield);
    }
    const double hi = cLimited ? compression : reach, lo = tLimited ? -tension : -reach;
    const double yield = YieldStrain(s, hi);
    out.points = Sample(s, lo, hi, {-yield, yield});
    if (yield > 0)
        out.marks.push_back({LawMarkKind::Yield, yield, Stress(s, yield), Point("yield", yield, Stress(s, yield))});
    const LawPoint peak = Peak(s, out.points);
    // A peak at the ultimate strain is the ultimate mark's point.
    const bool peakAtUltimate = cLimited && std::abs(peak.strain - compression) <= 1e-3 * compression;
    if (yield > 0 && peak.stress > Stress(s, yield) * (1 + 1e-6) && !peakAtUltimate)
        out.marks.push_back({LawMarkKind::Peak, peak.strain, peak.stress, Point("peak", peak.strain, peak.stress)});
    if (cLimited)
        out.marks.push_back({LawMarkKind::UltimateCompression, compression, Stress(s, compression),
                             Point("ultimate", compression, Stress(s, compression))});
    if (tLimited)
        out.marks.push_back({LawMarkKind::UltimateTension, -tension, Stress(s, -tension),
                             Point("ultimate", -tension, Stress(s, -tension))});
    if (!tLimited && !cLimited)
        out.note = "no strain limit";
    return out;
}

const LawMark* FindMark(const LawCurve& c, LawMarkKind kind)
{
    for (const LawMark& m : c.marks)
        if (m.kind == kind)
            return &m;
    return nullptr;
}

} // namespace korsec
