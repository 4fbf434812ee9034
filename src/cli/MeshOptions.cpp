#include "cli/MeshOptions.h"

#include "cli/Cli.h"
#include "mesh/MeshSection.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <vector>

namespace korsec::cli {
namespace {

// The items of the grade boxes, in box order.
std::vector<std::string> ConcreteItems()
{
    std::vector<std::string> items;
    for (int fcu = 20; fcu <= 100; fcu += 5)
        items.push_back("C" + FormatD(fcu));
    return items;
}

std::vector<std::string> SteelItems() { return {"STEEL1", "STEEL2", "STEEL3", "STEEL4", "STEEL5"}; }

int ItemIndex(const std::string& name, const std::vector<std::string>& items, const char* box)
{
    const std::string wanted = Trim(name);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == wanted)
            return static_cast<int>(i);
    std::string list;
    for (const auto& item : items)
        list += (list.empty() ? "" : ", ") + item;
    throw InputError("Unknown " + std::string(box) + " \"" + name + "\"; choose one of " + list + ".");
}

} // namespace

void AddMeshOptions(CLI::App* cmd, MeshCliOptions& o)
{
    cmd->add_option("--mesh-size", o.meshSize, "the \"Mesh Size\" text, mm")->capture_default_str();
    cmd->add_option("--concrete-grade", o.concreteGrade, "concrete grade, C20 ... C100")->capture_default_str();
    cmd->add_option("--rebar-grade", o.rebarGrade, "rebar grade, STEEL1 ... STEEL5")->capture_default_str();
    cmd->add_option("--steel-grade", o.steelGrade, "structural steel grade, STEEL1 ... STEEL5")->capture_default_str();
}

MeshSettings MeshSettingsOf(const MeshCliOptions& o)
{
    return {o.meshSize, ItemIndex(o.concreteGrade, ConcreteItems(), "concrete grade"),
            ItemIndex(o.rebarGrade, SteelItems(), "rebar grade"), ItemIndex(o.steelGrade, SteelItems(), "steel grade")};
}

SectionModel LoadAndMesh(const std::string& path, const MeshCliOptions& o)
{
    const MeshSettings s = MeshSettingsOf(o);
    SectionModel m = LoadSection(path);
    StderrNotifier notifier;
    MeshSection(m, s, notifier);
    return m;
}

} // namespace korsec::cli
