// Keeping the mesh current: which changes leave a mesh behind, what meshing
// again gives, and the area boxes' values without a mesh.
#include "mesh/MeshSection.h"
#include "model/Geometry.h"
#include "model/RebarEdit.h"
#include "model/SectionFile.h"
#include "support/Paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace korsec;

namespace {

SectionModel Opened(const std::string& example)
{
    SectionModel m;
    StartUp(m);
    OpenSection(m, test::SourcePath("examples/" + example));
    return m;
}

// The settings are the mesh size as text, then the concrete, rebar and steel items. Messages go to
// a local notifier and are dropped, so a test that cares about warnings needs its own.
void Mesh(SectionModel& m, const MeshSettings& s = {"50", 4, 0, 0})
{
    RecordingNotifier n;
    MeshSection(m, s, n);
}

// Compares with exact equality, so both meshes must come from the same arithmetic in the same
// order. The counts are asserted first because the loops index b's lists with a's counts.
void ExpectSameFibers(const SectionModel& a, const SectionModel& b)
{
    ASSERT_EQ(a.NFIB, b.NFIB);
    ASSERT_EQ(a.NCFIB, b.NCFIB);
    for (int i = 1; i <= a.NFIB; ++i) {
        const TFIB& f = a.FIBS[size_t(i)];
        const TFIB& g = b.FIBS[size_t(i)];
        EXPECT_EQ(f.X, g.X);
        EXPECT_EQ(f.Y, g.Y);
        EXPECT_EQ(f.AREA, g.AREA);
        EXPECT_EQ(f.TY, g.TY);
        EXPECT_EQ(f.MAT, g.MAT);
        EXPECT_EQ(f.FC, g.FC);
        EXPECT_EQ(f.FY1, g.FY1);
    }
    for (int i = 1; i <= a.NCFIB; ++i) {
        EXPECT_EQ(a.CFIBS[size_t(i)].X, b.CFIBS[size_t(i)].X);
        EXPECT_EQ(a.CFIBS[size_t(i)].Y, b.CFIBS[size_t(i)].Y);
    }
}

} // namespace

TEST(MeshRevision, AnEditDropsTheMeshAndKeepsTheSelection)
{
    SectionModel m = Opened("column800x1000.sec");
    EXPECT_FALSE(MeshOutOfDate(m)); // never meshed
    Mesh(m);
    // The section has 12 bars, so more than 12 fibers means that the concrete was meshed too.
    ASSERT_GT(m.NFIB, 12);
    EXPECT_EQ(m.MESH_REV, m.SECTION_REV);
    EXPECT_FALSE(MeshOutOfDate(m));

    // Selected before the edit, so that the check on NSEL_BAR below shows the selection outliving
    // the dropped mesh.
    AddSelectedBar(m, 3);
    const long before = m.SECTION_REV;
    SectionEdited(m);
    EXPECT_EQ(m.SECTION_REV, before + 1);
    EXPECT_TRUE(MeshOutOfDate(m));
    EXPECT_EQ(m.NFIB, 0);
    EXPECT_EQ(m.NCFIB, 0);
    EXPECT_EQ(m.NSHELL, 0);
    EXPECT_EQ(m.NMASS_NODE, 0);
    EXPECT_EQ(m.NSEL_BAR, 1);
    EXPECT_EQ(m.NBAR, 12);
}

TEST(MeshRevision, MeshingAgainGivesWhatMeshingTheChangedSectionGives)
{
    const MeshSettings settings{"50", 4, 2, 0};
    SectionModel edited = Opened("column800x1000.sec");
    Mesh(edited, {"100", 0, 0, 0}); // an older mesh at other settings
    // Starts from an empty selection, so that exactly the four bars below are deleted and 12 - 4 =
    // 8 remain.
    edited.NSEL_BAR = 0;
    for (int bar : {2, 3, 10, 11})
        AddSelectedBar(edited, bar);
    DELETE_REBARS(edited);
    SectionEdited(edited);

    // Copied after the edit and before meshing again, so both models hold the same changed section
    // and differ just in the call that meshes them.
    SectionModel fresh = edited;
    Mesh(fresh, settings);

    RecordingNotifier n;
    EXPECT_TRUE(MeshAgainIfChanged(edited, settings, n));
    EXPECT_FALSE(MeshOutOfDate(edited));
    ExpectSameFibers(edited, fresh);
    EXPECT_EQ(edited.NBAR, 8);
    EXPECT_EQ(edited.REBAR_AREA, fresh.REBAR_AREA);

    // Current now: nothing to do.
    const long revision = edited.SECTION_REV;
    // The first call brought the mesh up to the section's revision, so a second one returns false
    // and leaves the revision alone.
    EXPECT_FALSE(MeshAgainIfChanged(edited, settings, n));
    EXPECT_EQ(edited.SECTION_REV, revision);
}

TEST(MeshRevision, ANeverMeshedOrDeletedMeshIsNotMadeAgain)
{
    RecordingNotifier n;
    SectionModel never = Opened("column800x1000.sec");
    // The edit moves the section's revision on, but with no earlier mesh there is nothing to bring
    // up to date.
    SectionEdited(never);
    EXPECT_FALSE(MeshAgainIfChanged(never, {}, n));
    EXPECT_EQ(never.NFIB, 0);

    SectionModel deleted = Opened("column800x1000.sec");
    Mesh(deleted);
    CLEAR_MESH(deleted);
    // Clearing the lists is not enough to mark a deletion: an edit clears them as well, and that
    // mesh is made again. The zero revision is what tells the two apart.
    deleted.MESH_REV = 0; // "Delete All Mesh"
    SectionEdited(deleted);
    EXPECT_FALSE(MeshAgainIfChanged(deleted, {}, n));
    EXPECT_EQ(deleted.NFIB, 0);
}

TEST(MeshRevision, AFailedMeshKeepsTheSectionOutOfDate)
{
    SectionModel m = Opened("column800x1000.sec");
    Mesh(m);
    SectionEdited(m);
    RecordingNotifier n;
    // The size text is not a number, so the call throws. The mesh stays out of date and empty, and
    // a later call with good settings still has work to do.
    EXPECT_ANY_THROW(MeshAgainIfChanged(m, {"abc", 0, 0, 0}, n));
    EXPECT_TRUE(MeshOutOfDate(m));
    EXPECT_EQ(m.NFIB, 0);
}

// The area boxes without a mesh agree with the mesh's sums where the mesh
// tiles the outlines (to the digits the boxes show).
TEST(MeshRevision, OutlineAreasAgreeWithTheMesh)
{
    for (const char* example : {"column800x1000.sec", "square400.sec", "typical-02-circular-column.sec",
                                "steel-03-i-section.sec", "composite-03-rect-src-column.sec",
                                "composite-06-rect-cft.sec"}) {
        SCOPED_TRACE(example);
        SectionModel meshed = Opened(example);
        Mesh(meshed, {"25", 0, 0, 0});
        SectionModel outlines = Opened(example);
        OutlineAreaRatio(outlines);
        const SectionPropertyTexts a = AreaRatioTexts(meshed), b = AreaRatioTexts(outlines);
        // The tolerance is relative with a floor: an area of 800000 may differ by 0.8, while a
        // section with no area of this kind still gets 1e-6 instead of zero.
        EXPECT_NEAR(outlines.CONC_AREA, meshed.CONC_AREA, 1e-6 * std::max(1.0, meshed.CONC_AREA));
        EXPECT_NEAR(outlines.STEEL_AREA, meshed.STEEL_AREA, 1e-6 * std::max(1.0, meshed.STEEL_AREA));
        EXPECT_EQ(b.rebarArea, a.rebarArea);
        EXPECT_EQ(b.rebarRatio, a.rebarRatio);
        EXPECT_EQ(b.steelRatio, a.steelRatio);
    }
}

TEST(MeshRevision, DeletedBarsLeaveTheAreaBoxes)
{
    SectionModel m = Opened("column800x1000.sec");
    OutlineAreaRatio(m);
    // The bars come to 490.625 each, so twelve make 5887.5, shown as 5888, and the eight left
    // after the deletion make 3925.
    EXPECT_EQ(AreaRatioTexts(m).rebarArea, "5888");
    for (int bar : {2, 3, 10, 11})
        AddSelectedBar(m, bar);
    DELETE_REBARS(m);
    OutlineAreaRatio(m);
    EXPECT_EQ(AreaRatioTexts(m).rebarArea, "3925");
    // The section area is that of the outline, 800 x 1000, and does not change with the bars.
    EXPECT_EQ(AreaRatioTexts(m).sectionArea, "800000");
}

TEST(MeshRevision, ACheckIsCurrentAtItsOwnRevisionOrWhenNotStamped)
{
    SectionModel m;
    m.SECTION_REV = 7;
    EXPECT_TRUE(CheckIsCurrent(m)); // not stamped
    m.CHECK_REV = 7;
    EXPECT_TRUE(CheckIsCurrent(m));
    // The edit moves SECTION_REV past 7 while CHECK_REV stays, which is what makes the check
    // stale.
    SectionEdited(m);
    EXPECT_FALSE(CheckIsCurrent(m));
}

TEST(MeshRevision, ClearCheckResultsKeepsTheCombinations)
{
    SectionModel m;
    StartUp(m);
    m.NFORCE = 2;
    SetLength(m.FORCES, 2);
    // Both load fractions start nonzero and one combination is marked solved, so the zeros and
    // NotChecked below can come from nothing but the clearing.
    m.FORCES[1] = {100, 20, 30, "ULS1", 1.5};
    m.FORCES[2] = {-50, 10, 0, "WIND1", 0.8, LoadCheck::Solved};
    m.CRIT_FORCE = 2;
    ClearCheckResults(m);
    EXPECT_EQ(m.FORCES[2].CHECK, LoadCheck::NotChecked);
    EXPECT_EQ(m.NFORCE, 2);
    EXPECT_EQ(m.FORCES[1].COMB_NAME, "ULS1");
    EXPECT_EQ(m.FORCES[2].P, -50);
    EXPECT_EQ(m.FORCES[1].LOAD_FRACTION, 0);
    EXPECT_EQ(m.FORCES[2].LOAD_FRACTION, 0);
    EXPECT_EQ(m.CRIT_FORCE, 0);
}
