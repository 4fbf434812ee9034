#pragma once
// The example 800 x 1000 column of twelve 25 mm bars, meshed at the given size
// as "Fiber Section Mesh" does (run from the source tree or pass
// KORSEC_EXAMPLES).
#include "mesh/MeshSection.h"
#include "model/SectionFile.h"

#include <cstdlib>
#include <string>

inline korsec::SectionModel ExampleColumn(int mesh)
{
    korsec::SectionModel m;
    korsec::StartUp(m);
    const char* dir = std::getenv("KORSEC_EXAMPLES");
    korsec::OpenSection(m, std::string(dir ? dir : "examples") + "/column800x1000.sec");
    korsec::RecordingNotifier n;
    korsec::MeshSection(m, korsec::MeshSettings{std::to_string(mesh), 0, 0, 0}, n);
    return m;
}
