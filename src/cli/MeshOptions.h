#pragma once
// The meshing inputs on the command line: the "Mesh Size" text, the three
// grade boxes by item text and the grade library with laws. Shared by `mesh`
// and the analysis commands.
#include "mesh/MeshSection.h"
#include "model/SectionModel.h"

#include <CLI/CLI.hpp>

#include <string>

namespace korsec::cli {

struct MeshCliOptions : MeshNames {
    std::string materials; // --materials FILE.json: the grades' laws ("" none)
};

// Adds --mesh-size, --concrete-grade, --rebar-grade, --steel-grade and
// --materials.
void AddMeshOptions(CLI::App* cmd, MeshCliOptions& o);

// The "Mesh Size" text and the grade boxes' item indices the names stand
// for; a name that is not an item of its box throws InputError.
using korsec::MeshSettingsOf;

// A fresh start-up model with FILE merged in as Open does, meshed with the
// given options, its grades and core taking the laws of --materials. A grade
// name that is not an item of its box, or a library refused, throws
// InputError; the coincident-points warning goes to stderr.
SectionModel LoadAndMesh(const std::string& path, const MeshCliOptions& o);

} // namespace korsec::cli
