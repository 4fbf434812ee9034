#include "mesh/Fibers.h"

#include "mesh/CoreRegion.h"
#include "mesh/Delaunay.h"
#include "mesh/Geometer.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <cmath>

namespace korsec {

void GEN_MESH_TRIANGLE(SectionModel& m, Notifier& notifier)
{
    const int n = m.NMASS_NODE;
    TDelaunay d(n);
    for (int i = 1; i <= n; ++i)
        d.Vertex[static_cast<size_t>(i)] = {m.MASS_NODES[static_cast<size_t>(i)].PX,
                                            m.MASS_NODES[static_cast<size_t>(i)].PY};
    d.tPoints = n + 1;
    d.Mesh();
    if (d.CoincidentCount > 0)
        notifier.Message(CoincidentMessage(d.CoincidentCount, d.CoincidentX, d.CoincidentY));
    m.NSHELL = d.HowMany;
    m.SHELLS.assign(static_cast<size_t>(m.NSHELL) + 1, TSHELL{});
    for (int t = 1; t <= d.HowMany; ++t) {
        const dTriangle& tri = d.Triangle[static_cast<size_t>(t)];
        const dVertex& a = d.Vertex[static_cast<size_t>(tri.vv0)];
        const dVertex& b = d.Vertex[static_cast<size_t>(tri.vv1)];
        const dVertex& c = d.Vertex[static_cast<size_t>(tri.vv2)];
        TSHELL& s = m.SHELLS[static_cast<size_t>(t)];
        SetShellCorners(s, a.x, a.y, b.x, b.y, c.x, c.y);
        s.USED = false;
    }
}

void SetShellCorners(TSHELL& s, double ax, double ay, double bx, double by, double cx, double cy)
{
    s.AX = ax;
    s.AY = ay;
    s.BX = bx;
    s.BY = by;
    s.CX = cx;
    s.CY = cy;
    s.OX = (s.AX + s.BX + s.CX) / 3;
    s.OY = (s.AY + s.BY + s.CY) / 3;
}

void CALC_TRI_AREA(SectionModel& m)
{
    for (int i = 1; i <= m.NSHELL; ++i) {
        TSHELL& s = m.SHELLS[static_cast<size_t>(i)];
        s.AREA = std::fabs(s.AX * s.BY - s.BX * s.AY + s.BX * s.CY - s.CX * s.BY + s.CX * s.AY - s.AX * s.CY) * 0.5;
    }
}

namespace {

void MarkInside(SectionModel& m, const std::vector<TGPointF>& outline, int grade, int kind)
{
    if (outline.empty())
        return;
    for (int i = 1; i <= m.NSHELL; ++i) {
        TSHELL& s = m.SHELLS[static_cast<size_t>(i)];
        if (PointInPolygon(outline.data(), static_cast<int>(outline.size()), TGPointF{s.OX, s.OY}) == PIP_INSIDE) {
            s.USED = true;
            s.MAT = grade;
            s.MATTY = kind;
        }
    }
}

} // namespace

void CHECK_MESH_AREA(SectionModel& m, int concreteGrade, int steelGrade)
{
    for (int i = 1; i <= m.NSHELL; ++i)
        m.SHELLS[static_cast<size_t>(i)].USED = m.SHELLS[static_cast<size_t>(i)].CORE = false;
    MarkInside(m, ToPoints(m.CONC_POLY, m.NCONC_POINT), concreteGrade, FIB_CONCRETE);
    // A later pass overrides an earlier one: steel wins where it lies in concrete.
    for (int j = 1; j <= m.NSTEELPOLY && j < static_cast<int>(m.STEEL_POLYS.size()); ++j) {
        const TPOLYSHAPE& p = m.STEEL_POLYS[static_cast<size_t>(j)];
        MarkInside(m, ToPoints(p.PT, p.NPOINT), steelGrade, FIB_STEEL);
    }
    if (!CoreMeshable(m))
        return;
    const std::vector<TGPointF> core = ToPoints(m.CORE_POLY, m.NCORE_POINT);
    for (int i = 1; i <= m.NSHELL; ++i) {
        TSHELL& s = m.SHELLS[static_cast<size_t>(i)];
        s.CORE = s.USED && s.MATTY == FIB_CONCRETE &&
                 PointInPolygon(core.data(), static_cast<int>(core.size()), TGPointF{s.OX, s.OY}) == PIP_INSIDE;
    }
}

TPOS ReferencePoint(const SectionModel& m)
{
    if (m.NCONC_POINT != 0)
        return {m.CONC_CX, m.CONC_CY};
    if (m.NSTEELPOLY > 0)
        return {m.STEEL_CX, m.STEEL_CY};
    return {0, 0};
}

namespace {

TFIB TriangleFiber(const TSHELL& s, const TPOS& o)
{
    TFIB f;
    f.AREA = s.AREA;
    f.POS[1] = {s.AX - o.X, s.AY - o.Y};
    f.POS[2] = {s.BX - o.X, s.BY - o.Y};
    f.POS[3] = {s.CX - o.X, s.CY - o.Y};
    f.X = s.OX - o.X;
    f.Y = s.OY - o.Y;
    f.SHAPE = 3;
    f.TY = s.MATTY;
    f.MAT = s.MAT;
    f.CORE = s.CORE;
    return f;
}

TFIB BarFiber(const TBAR& b, const TPOS& o, int grade)
{
    TFIB f;
    f.TY = FIB_REBAR;
    f.AREA = BarArea(b.DB);
    f.X = b.X - o.X;
    f.Y = b.Y - o.Y;
    f.DB = b.DB;
    f.SHAPE = 2;
    f.MAT = grade;
    return f;
}

} // namespace

void GEN_USER_DEFINE_SECTION(SectionModel& m, int rebarGrade)
{
    const TPOS o = ReferencePoint(m);
    int used = 0;
    for (int i = 1; i <= m.NSHELL; ++i)
        used += m.SHELLS[static_cast<size_t>(i)].USED ? 1 : 0;
    m.NFIB = used + m.NBAR;
    m.FIBS.assign(static_cast<size_t>(m.NFIB) + 1, TFIB{});
    size_t k = 0;
    for (int i = 1; i <= m.NSHELL; ++i)
        if (m.SHELLS[static_cast<size_t>(i)].USED)
            m.FIBS[++k] = TriangleFiber(m.SHELLS[static_cast<size_t>(i)], o);
    for (int j = 1; j <= m.NBAR; ++j)
        m.FIBS[++k] = BarFiber(m.BARS[static_cast<size_t>(j)], o, rebarGrade);
    m.NCFIB = m.NKEY_NODE;
    m.CFIBS.assign(static_cast<size_t>(m.NCFIB) + 1, TCFIB{});
    for (int i = 1; i <= m.NKEY_NODE; ++i) {
        const TNODE& n = m.KEY_NODES[static_cast<size_t>(i)];
        m.CFIBS[static_cast<size_t>(i)] = {n.PX - o.X, n.PY - o.Y, 0};
    }
}

namespace {

const TMAT& Grade(const std::vector<TMAT>& list, int count, int grade, const char* kind)
{
    if (grade < 1 || grade > count || grade >= static_cast<int>(list.size()))
        throw InputError(std::string("The ") + kind + " grade " + FormatD(grade) + " is not in the grade list (" +
                         FormatD(count) + " grades).");
    return list[static_cast<size_t>(grade)];
}

} // namespace

void GEN_FIB_MAT(SectionModel& m)
{
    for (int i = 1; i <= m.NFIB; ++i) {
        TFIB& f = m.FIBS[static_cast<size_t>(i)];
        if (f.TY == FIB_CONCRETE) {
            const TMAT& g = Grade(m.CONC_MATS, m.NCONCMAT, f.MAT, "concrete");
            f.FC = g.FC;
            f.EPS_0 = g.EPS_0;
            f.E = g.EC;
        } else if (f.TY == FIB_REBAR || f.TY == FIB_STEEL) {
            f.FY1 = Grade(m.STEEL_MATS, m.NSTEELMAT, f.MAT, "steel").FY1;
            f.E = 205000;
        }
    }
    for (int i = 1; i <= m.NCFIB; ++i)
        m.CFIBS[static_cast<size_t>(i)].EPS = 0;
}

} // namespace korsec
