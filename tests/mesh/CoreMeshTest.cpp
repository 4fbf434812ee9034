// Meshing a section with a confined core: nodes on the core outline, no
// triangle across it, core fibers marked, and the core's area exactly.
#include "MeshFixtures.h"
#include "builders/CompositeSection.h"
#include "builders/TypicalSection.h"
#include "mesh/CoreRegion.h"
#include "mesh/Geometer.h"
#include "mesh/MeshNodes.h"
#include "mesh/MeshSection.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korsec;
using namespace korsec::test;

namespace {

void SetCore(SectionModel& m, const Outline& o)
{
    m.CORE_POLY = o;
    m.CORE_POLY.push_back({});
    m.NCORE_POINT = static_cast<int>(o.size());
}

TieControls Ties()
{
    TieControls t;
    t.Confine = true;
    return t;
}

SectionModel TypicalColumn(int shape)
{
    SectionModel m = Fresh();
    TypicalSectionBuilder b;
    b.controls.ComboBox1 = shape;
    b.ComboBox1Change();
    b.controls.Ties = Ties();
    b.Button1Click(m);
    return m;
}

SectionModel SrcColumn()
{
    SectionModel m = Fresh();
    CompositeSectionBuilder b;
    b.controls.ComboBox1 = 3;
    b.ComboBox1Change();
    b.controls.Ties = Ties();
    b.Button2Click(m);
    return m;
}

// A square with an L-shaped core: a concave corner for the mesh to respect.
SectionModel SquareWithLCore()
{
    SectionModel m = Fresh();
    SetConcrete(m, Rect(-500, -500, 500, 500));
    SetCore(m, {{-430, -430}, {430, -430}, {430, -90}, {-90, -90}, {-90, 430}, {-430, 430}});
    AddBar(m, 0, 0, 25);
    return m;
}

std::vector<std::string> Mesh(SectionModel& m, const std::string& size)
{
    RecordingNotifier n;
    MeshSection(m, MeshSettings{size, 0, 0, 0}, n);
    return n.messages;
}

double PolygonArea(const SectionModel& m)
{
    return std::fabs(IntegratePolygon(m.CORE_POLY, m.NCORE_POINT).A);
}

// Distance from p to the core outline.
double ToOutline(const SectionModel& m, double x, double y)
{
    double d = INFINITY;
    const int n = m.NCORE_POINT;
    for (int i = 0; i < n; ++i) {
        const TPOS a = m.CORE_POLY[static_cast<size_t>(i)], b = m.CORE_POLY[static_cast<size_t>((i + 1) % n)];
        const double dx = b.X - a.X, dy = b.Y - a.Y;
        const double t = std::clamp(((x - a.X) * dx + (y - a.Y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        d = std::min(d, std::hypot(x - a.X - t * dx, y - a.Y - t * dy));
    }
    return d;
}

// -1 inside the core, +1 outside, 0 on its outline (within 1e-6 mm).
int Where(const SectionModel& m, double x, double y)
{
    if (ToOutline(m, x, y) < 1e-6)
        return 0;
    const std::vector<TGPointF> core = ToPoints(m.CORE_POLY, m.NCORE_POINT);
    return PointInPolygon(core.data(), static_cast<int>(core.size()), {x, y}) == PIP_INSIDE ? -1 : 1;
}

} // namespace

TEST(CoreMesh, NoTriangleCrossesTheCoreAndTheCoreFibersHoldItsArea)
{
    const struct {
        const char* name;
        SectionModel m;
        const char* size;
    } cases[] = {
        {"rectangular column, mesh 100", TypicalColumn(0), "100"},
        {"rectangular column, mesh 37", TypicalColumn(0), "37"},
        {"circular column, mesh 100", TypicalColumn(2), "100"},
        {"circular column, mesh 45", TypicalColumn(2), "45"},
        {"SRC column with its steel inside the core", SrcColumn(), "80"},
        {"square with an L-shaped core, mesh 100", SquareWithLCore(), "100"},
        {"square with an L-shaped core, mesh 130", SquareWithLCore(), "130"},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        SectionModel& m = c.m;
        ASSERT_TRUE(CoreFault(m).empty()) << CoreFault(m);
        EXPECT_TRUE(Mesh(m, c.size).empty());
        double core = 0, steelInCore = 0, concrete = 0;
        int coreShells = 0;
        for (int i = 1; i <= m.NSHELL; ++i) {
            const TSHELL& s = m.SHELLS[static_cast<size_t>(i)];
            if (!s.USED)
                continue;
            const int w[3] = {Where(m, s.AX, s.AY), Where(m, s.BX, s.BY), Where(m, s.CX, s.CY)};
            const bool in = *std::min_element(w, w + 3) < 0, out = *std::max_element(w, w + 3) > 0;
            EXPECT_FALSE(in && out) << "triangle " << i << " crosses the core outline";
            if (s.MATTY == FIB_CONCRETE) {
                concrete += s.AREA;
                EXPECT_EQ(s.CORE, in || (!out && Where(m, s.OX, s.OY) < 0)) << "triangle " << i;
                core += s.CORE ? s.AREA : 0;
                coreShells += s.CORE ? 1 : 0;
            } else {
                EXPECT_FALSE(s.CORE);
                steelInCore += Where(m, s.OX, s.OY) < 0 ? s.AREA : 0;
            }
        }
        EXPECT_NEAR(core + steelInCore, PolygonArea(m), 1e-9 * PolygonArea(m));
        EXPECT_NEAR(concrete + steelInCore, std::fabs(IntegratePolygon(m.CONC_POLY, m.NCONC_POINT).A),
                    1e-9 * concrete);
        // The fibers copy the mark.
        double fibers = 0;
        int coreFibers = 0;
        for (int i = 1; i <= m.NFIB; ++i) {
            const TFIB& f = m.FIBS[static_cast<size_t>(i)];
            EXPECT_TRUE(!f.CORE || f.TY == FIB_CONCRETE);
            fibers += f.CORE ? f.AREA : 0;
            coreFibers += f.CORE ? 1 : 0;
        }
        EXPECT_EQ(coreFibers, coreShells);
        EXPECT_NEAR(fibers, core, 1e-9 * core);
        // The core's vertices are mesh nodes; the key nodes stay the concrete's.
        EXPECT_EQ(m.NKEY_NODE, m.NCONC_POINT + (m.NSTEELPOLY > 0 ? m.STEEL_POLYS[1].NPOINT : 0));
        for (int v = 0; v < m.NCORE_POINT; ++v) {
            const TPOS p = m.CORE_POLY[static_cast<size_t>(v)];
            bool found = false;
            for (int k = 1; k <= m.NMASS_NODE && !found; ++k)
                found = SameNode(m.MASS_NODES[static_cast<size_t>(k)], TNODE{p.X, p.Y, true});
            EXPECT_TRUE(found) << "core vertex " << v;
        }
    }
}

TEST(CoreMesh, ACoreThatNoLongerFitsIsLeftOutWithAMessageAndMeshesAsWithoutIt)
{
    const struct {
        const char* name;
        Outline core;
        const char* says;
    } cases[] = {
        {"outside", Rect(-100, -100, 600, 100), "has its point 1 at (600.0, -100.0) outside the concrete outline"},
        {"crossing itself", {{-100, -100}, {100, 100}, {100, -100}, {-100, 100}}, "crosses itself"},
        {"two points", {{-100, -100}, {100, 100}}, "has 2 points; at least 3 are needed"},
    };
    SectionModel plain = Fresh();
    SetConcrete(plain, Rect(-500, -500, 500, 500));
    AddBar(plain, 0, 0, 25);
    SectionModel meshed = plain;
    EXPECT_TRUE(Mesh(meshed, "100").empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SectionModel m = plain;
        SetCore(m, c.core);
        const std::vector<std::string> messages = Mesh(m, "100");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(std::string("The confined core ") + c.says), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find("meshed without it"), std::string::npos);
        EXPECT_EQ(m.NCORE_POINT, static_cast<int>(c.core.size())); // kept
        ASSERT_EQ(m.NFIB, meshed.NFIB);
        for (int i = 1; i <= m.NFIB; ++i) {
            const TFIB &a = m.FIBS[static_cast<size_t>(i)], &b = meshed.FIBS[static_cast<size_t>(i)];
            EXPECT_FALSE(a.CORE);
            EXPECT_EQ(a.X, b.X);
            EXPECT_EQ(a.Y, b.Y);
            EXPECT_EQ(a.AREA, b.AREA);
        }
    }
}
