#include "cli/MeshOptions.h"

#include "cli/Cli.h"
#include "cli/MaterialsJson.h"
#include "mesh/MeshSection.h"

namespace korsec::cli {

void AddMeshOptions(CLI::App* cmd, MeshCliOptions& o)
{
    cmd->add_option("--mesh-size", o.meshSize, "the \"Mesh Size\" text, mm")->capture_default_str();
    cmd->add_option("--concrete-grade", o.concreteGrade, "concrete grade, C20 ... C100")->capture_default_str();
    cmd->add_option("--rebar-grade", o.rebarGrade, "rebar grade, STEEL1 ... STEEL5")->capture_default_str();
    cmd->add_option("--steel-grade", o.steelGrade, "structural steel grade, STEEL1 ... STEEL5")->capture_default_str();
    cmd->add_option("--materials", o.materials, MATERIALS_OPTION_HELP);
}

SectionModel LoadAndMesh(const std::string& path, const MeshCliOptions& o)
{
    const MeshSettings s = MeshSettingsOf(o);
    const MaterialLibrary lib = o.materials.empty() ? MaterialLibrary{} : ReadMaterialsJson(o.materials);
    StderrNotifier notifier;
    SectionModel m = OpenAndMesh(path, s, notifier);
    if (!o.materials.empty())
        ApplyMaterialLibrary(m, lib, s.concreteGradeItem + 1, o.materials);
    return m;
}

} // namespace korsec::cli
