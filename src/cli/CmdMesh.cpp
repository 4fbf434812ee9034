// mesh: a section file meshed as "Fiber Section Mesh" does; counts and areas
// as JSON, optionally the fibers as a table.
#include "cli/Cli.h"
#include "cli/MeshOptions.h"
#include "util/Format.h"
#include "util/SafeWrite.h"
#include "util/TextFile.h"

namespace korsec::cli {
namespace {

Json MeshJson(const SectionModel& m)
{
    return Json{{"NGRID_NODE", m.NGRID_NODE},   {"NCONC_LINE_NODE", m.NCONC_LINE_NODE},
                {"NSTEEL_LINE_NODE", m.NSTEEL_LINE_NODE}, {"NKEY_NODE", m.NKEY_NODE},
                {"NMASS_NODE", m.NMASS_NODE},   {"NSHELL", m.NSHELL},
                {"NFIB", m.NFIB},               {"NCFIB", m.NCFIB},
                {"CONC_AREA", m.CONC_AREA},     {"STEEL_AREA", m.STEEL_AREA},
                {"REBAR_AREA", m.REBAR_AREA},   {"STEEL_RATIO", m.STEEL_RATIO},
                {"REBAR_RATIO", m.REBAR_RATIO}};
}

// A real in the shortest text that reads back to the same value.
std::string Full(double v) { return Json(v).dump(); }

std::vector<std::string> FiberLines(const SectionModel& m)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(m.NFIB));
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIBS[static_cast<size_t>(i)];
        lines.push_back(FormatD(i) + "," + Full(f.X) + "," + Full(f.Y) + "," + Full(f.AREA) + "," + FormatD(f.TY) +
                        "," + FormatD(f.MAT));
    }
    return lines;
}

void Setup(CLI::App& app)
{
    auto* cmd = app.add_subcommand("mesh", "Load a section file into a fresh model, mesh it and print the counts and "
                                           "areas as JSON");
    auto file = std::make_shared<std::string>();
    auto fibers = std::make_shared<std::string>();
    auto opts = std::make_shared<MeshCliOptions>();
    cmd->add_option("FILE", *file, "section file (.sec)")->required();
    AddMeshOptions(cmd, *opts);
    cmd->add_option("--fibers", *fibers, "write one line per fiber: number, X, Y, AREA, TY, MAT");
    cmd->callback([file, fibers, opts] {
        RefuseInputAsOutput(*fibers, {*file});
        const SectionModel m = LoadAndMesh(*file, *opts);
        if (!fibers->empty())
            WriteTextLines(*fibers, FiberLines(m));
        PrintJson(MeshJson(m));
    });
}

KORSEC_CLI_COMMAND(Setup);

} // namespace
} // namespace korsec::cli
