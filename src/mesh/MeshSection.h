#pragma once
// Meshing the section ("Fiber Section Mesh"): from the outlines, bars, the
// "Mesh Size" text and the three grade boxes to nodes, triangles, fibers,
// check points and the area boxes.
#include "model/SectionFile.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <string>

namespace korsec {

// The main window's inputs to meshing: the "Mesh Size" text and the item
// indices of the "Concrete Grade", "Rebar Grade" and "Steel Grade" boxes
// (item k selects grade k + 1).
struct MeshSettings {
    std::string meshSizeText = "100";
    int concreteGradeItem = 0;
    int rebarGradeItem = 0;
    int steelGradeItem = 0;
};

// The whole meshing sequence: CLEAR_MESH, the mesh size, CALC_POLY_ZONE, the
// node lists, GEN_MESH_TRIANGLE, CALC_TRI_AREA, CHECK_MESH_AREA,
// GEN_USER_DEFINE_SECTION, GEN_FIB_MAT and CALC_AREA_RATIO.
//
// With a confined core the core outline's nodes join the cloud and the
// triangles it still crosses are split along it, so every concrete fiber
// lies wholly in the core (CORE) or wholly in the cover. A core that cannot
// be meshed (see CoreFault: outside the concrete after an edit of the
// outline, crossing itself) is reported through the notifier and left out:
// the section is meshed as if it had none, and the core is kept.
//
// A mesh size that is not a number throws ConversionError after the mesh has
// been cleared. A mesh size of 0 or less, an outline of fewer than three
// points, an outline of zero width or height, a grade missing from the grade
// lists or a mesh of more than MAX_MESH_NODES nodes throws InputError before
// any node list is built; so does an outline that crosses itself, encloses no
// area or goes around part of the section twice (see FindOutlineFault). Bars
// outside the concrete outline are meshed, with a warning to the notifier.
void MeshSection(SectionModel& m, const MeshSettings& s, Notifier& notifier, WindowSize window = {});

// A section meshed before and changed since (MeshOutOfDate) is meshed again
// with S, exactly as MeshSection does; true when it was. A section never
// meshed, or whose mesh was deleted, is left as it is.
bool MeshAgainIfChanged(SectionModel& m, const MeshSettings& s, Notifier& notifier, WindowSize window = {});

// The area boxes' values without a mesh: the concrete outline's area less
// the steel outlines that lie within it (no corner outside it), the steel outlines'
// areas, the bars' areas (pi taken as 3.14, as the bar fibers take it) and
// the ratios to the concrete area, into CONC_AREA ... STEEL_RATIO.
void OutlineAreaRatio(SectionModel& m);

// The "Mesh Size" text as a mesh size for the section's outlines, spanning
// the extent CALC_POLY_ZONE last found (ZONE_XMIN ... ZONE_YMAX): a text that
// is not a number throws ConversionError; a size of 0 or less, or one so fine
// that the outlines would need more than MAX_MESH_NODES mesh nodes, throws
// InputError, with the smallest size that fits. MeshSection makes the same
// two checks (the second after the outlines' own); every command that takes
// a mesh size without meshing checks it here.
double CheckedMeshSize(const SectionModel& m, const std::string& text);

// The same inputs by name, as a command line or a schedule gives them: the
// "Mesh Size" text and the item texts of the grade boxes (C20 ... C100,
// STEEL1 ... STEEL5).
struct MeshNames {
    std::string meshSize = "100";
    std::string concreteGrade = "C20";
    std::string rebarGrade = "STEEL1";
    std::string steelGrade = "STEEL1";
};

// The item indices the names stand for; a name that is not an item of its
// box throws InputError ("Unknown concrete grade \"C21\"; choose one of ...").
MeshSettings MeshSettingsOf(const MeshNames& names);

// A fresh start-up model with the section file merged in as Open does,
// meshed with the settings; the meshing warnings go to the notifier.
SectionModel OpenAndMesh(const std::string& path, const MeshSettings& s, Notifier& notifier);

} // namespace korsec
