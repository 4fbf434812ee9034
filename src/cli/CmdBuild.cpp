// build: the typical, steel and composite section builders without their
// windows. The shape change applies the shape's defaults, each --set then
// types a text into the named edit, and the generation runs on a fresh model
// or on the model read from --base. --confine ticks "Confined core" of the
// column shapes, with the ties and the grades its law takes.
#include "builders/CompositeSection.h"
#include "builders/SteelSection.h"
#include "builders/TypicalSection.h"
#include "cli/Cli.h"
#include "mesh/MeshSection.h"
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
    bool confine = false;
    std::string tieDia = "10", tieSpacing = "100", tieFy = "400", tieLegs = "2,2";
    std::string concrete = "C20", rebar = "STEEL1";
};

// The "Confined core" group as the options fill it in.
TieControls TiesOf(const BuildOptions& o)
{
    TieControls t;
    t.Confine = o.confine;
    t.TieDia = o.tieDia;
    t.TieSpacing = o.tieSpacing;
    t.TieFy = o.tieFy;
    const size_t comma = o.tieLegs.find(',');
    t.TieLegsX = o.tieLegs.substr(0, comma);
    t.TieLegsY = comma == std::string::npos ? o.tieLegs : o.tieLegs.substr(comma + 1);
    return t;
}

CoreGrades GradesOf(const BuildOptions& o)
{
    MeshNames names;
    names.concreteGrade = o.concrete;
    names.rebarGrade = o.rebar;
    const MeshSettings s = MeshSettingsOf(names);
    return {s.concreteGradeItem + 1, s.rebarGradeItem + 1};
}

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
        b.controls.Ties = TiesOf(o);
        b.grades = GradesOf(o);
        ApplySets(b.controls, o.sets, "typical");
        b.Button1Click(m);
    } else if (o.kind == "steel") {
        if (o.confine)
            throw InputError("--confine: a steel section has no confined core.");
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
        if (o.confine && !CompositeHasTies(o.shape))
            throw InputError("--confine: a confined core is generated for the tied column types only (0, 1, 3, 4, 8 "
                             "and 9), not the " + std::string(COMPOSITE_TYPE_ITEMS[static_cast<size_t>(o.shape)]) +
                             ".");
        b.controls.Ties = TiesOf(o);
        b.grades = GradesOf(o);
        b.ComboBox1Change(); // shows the type's fields and takes the defaults over
        ApplySets(b.controls, o.sets, "composite");
        b.Button3Click();  // "Input Data"
        b.Button2Click(m); // "Gen Section"
    }
}

Json Summary(const SectionModel& m)
{
    Json j{{"NCONC_POINT", m.NCONC_POINT},
           {"NREBAR_POINT", m.NREBAR_POINT},
           {"NBAR", m.NBAR},
           {"NSTEELPOLY", m.NSTEELPOLY}};
    if (m.NCORE_POINT > 0)
        j["NCORE_POINT"] = m.NCORE_POINT;
    return j;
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
    cmd->add_flag("--confine", o->confine,
                  "generate the confined core of a column (typical 0 and 2, composite 0, 1, 3, 4, 8 and 9)");
    cmd->add_option("--tie-diameter", o->tieDia, "tie bar diameter, mm (default 10)");
    cmd->add_option("--tie-spacing", o->tieSpacing, "tie spacing along the member, mm (default 100)");
    cmd->add_option("--tie-fy", o->tieFy, "tie yield strength, MPa (default 400)");
    cmd->add_option("--tie-legs", o->tieLegs, "X,Y: tie legs crossing the core in x and in y (default 2,2)");
    cmd->add_option("--concrete", o->concrete, "concrete grade of the core's law, C20 ... C100 (default C20)");
    cmd->add_option("--rebar", o->rebar, "grade of the bars in the core's law, STEEL1 ... STEEL5 (default STEEL1)");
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
