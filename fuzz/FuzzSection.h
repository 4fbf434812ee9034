#pragma once
// What the analysis harnesses share: a small meshed section built in code,
// and the cost cap that keeps every input to milliseconds.
#include "mesh/MeshNodes.h"
#include "mesh/MeshSection.h"
#include "model/Geometry.h"
#include "model/SectionFile.h"
#include "util/Notifier.h"

namespace korsec::fuzz {

// Node and fiber counts beyond these would make an input slow, not wrong.
constexpr double MAX_FUZZ_MESH_NODES = 300;
constexpr int MAX_FUZZ_BARS = 200;
constexpr int MAX_FUZZ_OUTLINE_POINTS = 400;

// True when meshing m at the mesh size text would stay small; the model's
// extent is computed on the way, as meshing computes it.
inline bool SmallMesh(SectionModel& m, double h)
{
    if (!(h > 0) || m.NBAR > MAX_FUZZ_BARS || m.NCONC_POINT > MAX_FUZZ_OUTLINE_POINTS)
        return false;
    int steelPoints = 0;
    for (int j = 1; j <= m.NSTEELPOLY && j < static_cast<int>(m.STEEL_POLYS.size()); ++j)
        steelPoints += m.STEEL_POLYS[static_cast<size_t>(j)].NPOINT;
    if (steelPoints > MAX_FUZZ_OUTLINE_POINTS)
        return false;
    const WindowSize w;
    CALC_POLY_ZONE(m, w.width, w.height);
    return MeshNodeEstimate(m, h) <= MAX_FUZZ_MESH_NODES;
}

// The 400 x 400 example column with eight bars, meshed at 100 mm.
inline const SectionModel& MeshedSquare()
{
    static const SectionModel meshed = [] {
        SectionModel m;
        StartUp(m);
        LOAD_KOR_SEC_DATA(m, {"POLY START", "NPOINT,4", "PT,0,-200,-200", "PT,1,200,-200", "PT,2,200,200",
                              "PT,3,-200,200", "PT,4,0,0", "POLY END", "REBAR START", "NBAR,8",
                              "BAR,1,-150,-150,25", "BAR,2,0,-150,25", "BAR,3,150,-150,25", "BAR,4,150,0,25",
                              "BAR,5,150,150,25", "BAR,6,0,150,25", "BAR,7,-150,150,25", "BAR,8,-150,0,25",
                              "REBAR END"});
        RecordingNotifier n;
        MeshSection(m, MeshSettings{"100", 4, 1, 0}, n);
        return m;
    }();
    return meshed;
}

} // namespace korsec::fuzz
