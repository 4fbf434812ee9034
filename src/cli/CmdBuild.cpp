// build: the typical, steel and composite section builders without their
// windows. The shape change applies the shape's defaults, each --set then
// types a text into the named edit, and the generation runs on a fresh model
// or on the model read from --base.
#include "builders/CompositeSection.h"
#include "builders/SteelSection.h"
#include "builders/TypicalSection.h"
#include "cli/Cli.h"
#include "util/Errors.h"
#include "util/SafeWrite.h"

#include <memory>

namespace korsec::cli {
namespace {

struct BuildOptions {
    std::string kind;
    int shape = 0;
    std::vector<std::string> sets;
    std::string base;
    std::string out;
};

// Types each NAME=TEXT into the edit the window calls NAME.
template <class Controls> void ApplySets(Controls& controls, const std::vector<std::string>& sets, const char* builder)
{
    for (const std::string& set : sets) {
        const size_t eq = set.find('=');
        if (eq == std::string::npos)
            throw InputError("--set needs NAME=TEXT, got \"" + set + "\".");
        const std::string name = set.substr(0, eq);
        std::string* edit = controls.Find(name);
        if (!edit)
            throw InputError("The " + std::string(builder) + " builder has no edit named \"" + name + "\".");
        *edit = set.substr(eq + 1);
    }
}

void Generate(SectionModel& m, const BuildOptions& o)
{
    if (o.kind == "typical") {
        TypicalSectionBuilder b;
        b.controls.ComboBox1 = o.shape;
        b.ComboBox1Change();
        ApplySets(b.controls, o.sets, "typical");
        b.Button1Click(m);
    } else if (o.kind == "steel") {
        SteelSectionBuilder b;
        b.controls.ComboBox1 = o.shape;
        if (o.shape < 0 || o.shape >= STEEL_SHAPE_COUNT)
            throw InputError("No steel section shape " + std::to_string(o.shape) + "; the shapes are 0 to 9.");
        b.ComboBox1Change();
        ApplySets(b.controls, o.sets, "steel");
        b.Button1Click(m);
    } else {
        CompositeSectionBuilder b;
        b.controls.ComboBox1 = o.shape;
        b.ComboBox1Change(); // shows the type's fields and takes the defaults over
        ApplySets(b.controls, o.sets, "composite");
        b.Button3Click();  // "Input Data"
        b.Button2Click(m); // "Gen Section"
    }
}

Json Summary(const SectionModel& m)
{
    return Json{{"NCONC_POINT", m.NCONC_POINT},
                {"NREBAR_POINT", m.NREBAR_POINT},
                {"NBAR", m.NBAR},
                {"NSTEELPOLY", m.NSTEELPOLY}};
}

void Setup(CLI::App& app)
{
    auto o = std::make_shared<BuildOptions>();
    auto* cmd = app.add_subcommand("build", "Generate a typical, steel or composite section and save it");
    cmd->add_option("KIND", o->kind, "typical, steel or composite")
        ->required()
        ->check(CLI::IsMember({"typical", "steel", "composite"}));
    cmd->add_option("--shape", o->shape, "shape or type index (typical 0-14, steel 0-9, composite 0-9)")->required();
    cmd->add_option("--set", o->sets, "NAME=TEXT: type TEXT into the edit NAME (KEdit1, Edit4, ...) before generating");
    cmd->add_option("--base", o->base, "section file to build into (default: a fresh model)");
    cmd->add_option("-o,--output", o->out, "section file to write")->required();
    cmd->callback([o] {
        RefuseInputAsOutput(o->out, {o->base});
        SectionModel m;
        if (o->base.empty())
            StartUp(m);
        else
            m = LoadSection(o->base);
        Generate(m, *o);
        SaveSection(m, o->out);
        PrintJson(Summary(m));
    });
}

KORSEC_CLI_COMMAND(Setup);

} // namespace
} // namespace korsec::cli
