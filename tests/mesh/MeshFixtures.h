/*
 * Outlines are built as plain point lists, then put into a SectionModel together with its point
 * count and the values derived from it. The shape helpers return open outlines: the last point
 * joins the first and is not repeated. A model starts from Fresh, and the setters append an empty
 * entry that the counts leave out. The table at the end combines all this into named sections,
 * each filled in a model of its own.
 */
#pragma once
// Small sections for the meshing tests and benchmarks' cross-checks.
#include "model/Geometry.h"
#include "model/SectionModel.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace korsec::test {

using Outline = std::vector<TPOS>;

inline Outline Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

inline Outline Circle(double cx, double cy, double r, int n)
{
    Outline o;
    for (int i = 0; i < n; ++i)
        o.push_back({cx + r * std::cos(2 * M_PI * i / n), cy + r * std::sin(2 * M_PI * i / n)});
    return o;
}

// A tube wall as one outline: the outer circle, then the inner one backwards
// from the same angle, so the seam is an edge walked both ways.
inline Outline Ring(double r, double t, int n)
{
    Outline o = Circle(0, 0, r, n);
    // The outer circle's start point is repeated here to close it before the seam; the closing
    // edge walks the seam back. With n = 36 that makes 36 + 1 + 37 = 74 points.
    o.push_back({r, 0});
    for (int i = n; i >= 0; --i)
        o.push_back({(r - t) * std::cos(2 * M_PI * i / n), (r - t) * std::sin(2 * M_PI * i / n)});
    return o;
}

// A plus-shaped steel core: arms of length a from the centre, thickness t.
inline Outline Cross(double a, double t)
{
    const double s = t / 2;
    // Counter-clockwise from the foot of the lower arm. Cross(400, 40) has s = 20 and the area 2 *
    // 800 * 40 - 40 * 40 = 62400, the middle square being counted once.
    return {{s, -a}, {s, -s}, {a, -s}, {a, s}, {s, s}, {s, a}, {-s, a}, {-s, s}, {-a, s}, {-a, -s}, {-s, -s}, {-s, -a}};
}

inline Outline IShape(double b, double h, double tw, double tf)
{
    const double x = b / 2, y = h / 2, w = tw / 2;
    return {{-x, -y}, {x, -y}, {x, -y + tf}, {w, -y + tf}, {w, y - tf}, {x, y - tf},
            {x, y},   {-x, y}, {-x, y - tf}, {-w, y - tf}, {-w, -y + tf}, {-x, -y + tf}};
}

inline Outline LShape() { return {{0, 0}, {600, 0}, {600, 200}, {200, 200}, {200, 500}, {0, 500}}; }

inline SectionModel Fresh()
{
    SectionModel m;
    StartUp(m);
    return m;
}

inline void SetConcrete(SectionModel& m, const Outline& o)
{
    m.CONC_POLY = o;
    // The added entry is padding: the count below comes from o, so the padding never becomes a
    // vertex.
    m.CONC_POLY.push_back({});
    m.NCONC_POINT = static_cast<int>(o.size());
    CALC_POLY_CENTER_POINT(m);
}

inline void AddSteel(SectionModel& m, const Outline& o)
{
    TPOLYSHAPE s;
    s.PT = o;
    s.PT.push_back({});
    s.NPOINT = static_cast<int>(o.size());
    m.STEEL_POLYS.push_back(s);
    // Entry 0 of the list is a placeholder, so the last index is also the count.
    m.NSTEELPOLY = static_cast<int>(m.STEEL_POLYS.size()) - 1;
    CALC_STEEL_SECTION_AREA(m);
    CALC_POLY_ZONE(m, 1139, 777);
    CALC_POLY_CENTER_POINT(m);
}

inline void AddBar(SectionModel& m, double x, double y, double db)
{
    m.BARS.push_back({x, y, db});
    m.NBAR = static_cast<int>(m.BARS.size()) - 1;
}

// Sections of every kind the builders make, for cross-checks.
inline std::vector<std::pair<std::string, SectionModel>> Sections()
{
    std::vector<std::pair<std::string, SectionModel>> out;
    auto add = [&](const std::string& name, auto fill) {
        SectionModel m = Fresh();
        fill(m);
        out.emplace_back(name, m);
    };
    add("square", [](SectionModel& m) { SetConcrete(m, Rect(-200, -200, 200, 200)); });
    add("column 800 x 1000", [](SectionModel& m) { SetConcrete(m, Rect(-400, -500, 400, 500)); });
    add("circle", [](SectionModel& m) { SetConcrete(m, Circle(0, 0, 600, 72)); });
    add("L shape", [](SectionModel& m) { SetConcrete(m, LShape()); });
    add("composite", [](SectionModel& m) {
        SetConcrete(m, Circle(0, 0, 600, 72));
        AddSteel(m, Cross(400, 40));
    });
    add("encased I", [](SectionModel& m) {
        SetConcrete(m, Rect(-300, -350, 300, 350));
        AddSteel(m, IShape(300, 500, 12, 20));
    });
    // The concrete radius is 300 - 12 = 288 with the same 36 angles, so its vertices fall on the
    // tube's inner wall.
    add("filled tube", [](SectionModel& m) {
        SetConcrete(m, Circle(0, 0, 288, 36));
        AddSteel(m, Ring(300, 12, 36));
    });
    add("steel tube", [](SectionModel& m) { AddSteel(m, Ring(300, 12, 36)); });
    // Off the origin and with fractional coordinates, unlike the centred sections.
    add("offset rectangle", [](SectionModel& m) { SetConcrete(m, Rect(1234.5, -77.25, 1900.125, 410)); });
    return out;
}

} // namespace korsec::test
