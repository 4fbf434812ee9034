// What an undo step keeps of the section and what putting it back does.
#include "model/SectionSnapshot.h"

#include "../mesh/MeshFixtures.h"
#include "mesh/MeshSection.h"
#include "util/Notifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace korsec;
using namespace korsec::test;

namespace {

// A composite column meshed at 50, with a combination, a selection and a
// grade value of its own.
SectionModel MeshedComposite()
{
    SectionModel m = Fresh();
    SetConcrete(m, Rect(-300, -300, 300, 300));
    AddSteel(m, IShape(200, 300, 10, 15));
    for (double x : {-240.0, 240.0})
        for (double y : {-240.0, 240.0})
            AddBar(m, x, y, 25);
    m.REBAR_POLY = {{-240, -240}, {240, -240}, {240, 240}, {}};
    m.NREBAR_POINT = 3;
    m.CONC_MATS[2].FC = 31.5;
    m.STEEL_MATS[1].NAME = "Grade of this job";
    RecordingNotifier n;
    MeshSection(m, MeshSettings{"50", 1, 0, 0}, n, {1139, 777});
    m.NFORCE = 1;
    m.FORCES.resize(2);
    m.FORCES[1].P = 1000;
    AddSelectedBar(m, 2);
    return m;
}

// Every field an edit, a builder or an import writes, changed.
void EditEverything(SectionModel& m)
{
    CLEAR_MODEL(m);
    SetConcrete(m, Rect(0, 0, 400, 800));
    AddSteel(m, Rect(100, 100, 200, 200));
    AddBar(m, 50, 50, 32);
    m.REBAR_POLY = {{1, 1}, {}};
    m.NREBAR_POINT = 1;
    m.CONC_MATS[1].FCU = 99;
    m.STEEL_MATS[3].ES = 1;
    m.NSTEELMAT = 2;
    m.CONC_CX = 7, m.CONC_CY = 8, m.STEEL_CX = 9, m.STEEL_CY = 10, m.SECTION_OX = 11, m.SECTION_OY = 12;
}

} // namespace

TEST(SectionSnapshot, RestoreBringsBackEveryFieldAnEditTouches)
{
    SectionModel m = MeshedComposite();
    const SectionModel before = m;
    const SectionSnapshot s = CaptureSection(m, {1, 2, 0});
    EditEverything(m);
    m.VIEW_SCALE = 3;
    m.FORCES[1].P = 2000; // a load change is not the section's

    RestoreSection(m, s);
    const SectionSnapshot again = CaptureSection(m, {1, 2, 0});
    EXPECT_TRUE(SameSection(again, s));
    EXPECT_EQ(m.NBAR, 4);
    EXPECT_EQ(m.BARS[3].X, 240);
    EXPECT_EQ(m.NSTEELPOLY, 1);
    EXPECT_EQ(m.STEEL_POLYS[1].NPOINT, before.STEEL_POLYS[1].NPOINT);
    EXPECT_EQ(m.NREBAR_POINT, 3);
    EXPECT_EQ(m.CONC_MATS[2].FC, 31.5);
    EXPECT_EQ(m.STEEL_MATS[1].NAME, "Grade of this job");
    EXPECT_EQ(m.NSTEELMAT, before.NSTEELMAT);
    EXPECT_EQ(m.SECTION_OX, before.SECTION_OX);
    EXPECT_EQ(m.CONC_CY, before.CONC_CY);
    EXPECT_EQ(m.FORCES[1].P, 2000);
    EXPECT_EQ(m.VIEW_SCALE, 3);
}

TEST(SectionSnapshot, RestoreDropsTheMeshAndMarksAMeshedSectionForMeshingAgain)
{
    SectionModel m = MeshedComposite();
    ASSERT_GT(m.NFIB, 0);
    const long revision = m.SECTION_REV;
    const SectionSnapshot meshed = CaptureSection(m, {});
    RestoreSection(m, meshed);
    EXPECT_EQ(m.NFIB, 0);
    EXPECT_EQ(m.NSHELL, 0);
    EXPECT_EQ(m.NCFIB, 0);
    EXPECT_EQ(m.NGRID_NODE + m.NCONC_LINE_NODE + m.NSTEEL_LINE_NODE + m.NKEY_NODE + m.NMASS_NODE, 0);
    EXPECT_EQ(m.NSEL_BAR, 0);
    EXPECT_GT(m.SECTION_REV, revision);
    EXPECT_TRUE(MeshOutOfDate(m));

    RecordingNotifier n;
    EXPECT_TRUE(MeshAgainIfChanged(m, MeshSettings{"50", 1, 0, 0}, n, {1139, 777}));
    EXPECT_GT(m.NFIB, 0);

    m.MESH_REV = 0; // "Delete All Mesh"
    const SectionSnapshot unmeshed = CaptureSection(m, {});
    EXPECT_FALSE(unmeshed.MESH_KEPT);
    RestoreSection(m, meshed);
    EXPECT_TRUE(MeshOutOfDate(m));
    RestoreSection(m, unmeshed);
    EXPECT_EQ(m.MESH_REV, 0);
    EXPECT_FALSE(MeshOutOfDate(m));
}

TEST(SectionSnapshot, HoldsNoMesh)
{
    SectionModel m = MeshedComposite();
    const SectionSnapshot meshed = CaptureSection(m, {});
    CLEAR_MESH(m);
    const SectionSnapshot bare = CaptureSection(m, {});
    EXPECT_EQ(SnapshotBytes(meshed), SnapshotBytes(bare));
    EXPECT_LT(SnapshotBytes(meshed), m.BARS.size() * sizeof(TBAR) + 64 * 1024);
    EXPECT_GE(SnapshotBytes(meshed), sizeof(SectionSnapshot) + m.BARS.size() * sizeof(TBAR));
}

TEST(SectionSnapshot, SameSectionSeesEachChange)
{
    const SectionModel m = MeshedComposite();
    const SectionSnapshot s = CaptureSection(m, {1, 2, 0});
    const std::vector<std::pair<std::string, std::function<void(SectionSnapshot&)>>> changes = {
        {"bar diameter", [](SectionSnapshot& c) { c.BARS[2].DB = 32; }},
        {"bar count", [](SectionSnapshot& c) { c.NBAR = 3; }},
        {"concrete point", [](SectionSnapshot& c) { c.CONC_POLY[1].Y = 1; }},
        {"steel point", [](SectionSnapshot& c) { c.STEEL_POLYS[1].PT[0].X += 1; }},
        {"rebar outline", [](SectionSnapshot& c) { c.NREBAR_POINT = 0; }},
        {"concrete grade value", [](SectionSnapshot& c) { c.CONC_MATS[1].EPS_CU = 0.004; }},
        {"steel grade name", [](SectionSnapshot& c) { c.STEEL_MATS[2].NAME = "x"; }},
        {"grade choice", [](SectionSnapshot& c) { c.GRADES[2] = 1; }},
        {"concrete grade law", [](SectionSnapshot& c) { c.CONC_MATS[2].LAW.kind = "HOGNESTAD"; }},
        {"steel grade law value", [](SectionSnapshot& c) { c.STEEL_MATS[1].LAW.values = {1}; }},
        {"tension branch", [](SectionSnapshot& c) { c.CONC_MATS[1].LAW.fct = 3; }},
        {"core outline", [](SectionSnapshot& c) { c.NCORE_POINT = 3; }},
        {"core point", [](SectionSnapshot& c) { c.CORE_POLY[0].X = 5; }},
        {"core law", [](SectionSnapshot& c) { c.CORE_LAW.tension = "LINEAR"; }},
        {"reference point", [](SectionSnapshot& c) { c.SECTION_OY += 1; }},
        {"mesh asked for", [](SectionSnapshot& c) { c.MESH_KEPT = !c.MESH_KEPT; }},
    };
    EXPECT_TRUE(SameSection(s, CaptureSection(m, {1, 2, 0})));
    for (const auto& [name, change] : changes) {
        SectionSnapshot c = s;
        change(c);
        EXPECT_FALSE(SameSection(s, c)) << name;
    }
}

TEST(SectionSnapshot, KeepsTheLawsAndTheCoreAndCountsTheirBytes)
{
    SectionModel m = MeshedComposite();
    m.CONC_MATS[2].LAW = {"TABLE", {}, std::vector<LawPoint>(100, LawPoint{}), "LINEAR", 2.5};
    m.STEEL_MATS[1].LAW = {"BILINEAR", {200000, 400, 2000, 0.05}, {}, "", 0};
    m.CORE_POLY = {{-250, -250}, {250, -250}, {250, 250}, {-250, 250}, {}};
    m.NCORE_POINT = 4;
    m.CORE_LAW = {"MANDER", {30, 0.002, 27000, 0.004}, {}, "", 0};
    const SectionSnapshot s = CaptureSection(m, {});
    const SectionSnapshot plain = CaptureSection(MeshedComposite(), {});

    CLEAR_MODEL(m); // the core goes with the outlines
    m.CONC_MATS[2].LAW = {};
    m.STEEL_MATS[1].LAW = {};
    RestoreSection(m, s);
    EXPECT_EQ(m.CONC_MATS[2].LAW.points.size(), 100u);
    EXPECT_EQ(m.CONC_MATS[2].LAW.tension, "LINEAR");
    EXPECT_EQ(m.STEEL_MATS[1].LAW.values[2], 2000.0);
    EXPECT_EQ(m.NCORE_POINT, 4);
    EXPECT_EQ(m.CORE_POLY[2].Y, 250.0);
    EXPECT_EQ(m.CORE_LAW.kind, "MANDER");
    EXPECT_TRUE(SameSection(CaptureSection(m, {}), s));
    EXPECT_GE(SnapshotBytes(s), SnapshotBytes(plain) + 100 * sizeof(LawPoint) + 4 * sizeof(double) + 5 * sizeof(TPOS));
}
