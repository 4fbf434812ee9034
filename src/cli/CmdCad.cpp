// import-dxf, export-dxf, export-xtract, import-cad: CAD exchange.
#include "cad/CadImport.h"
#include "cad/DxfExport.h"
#include "cad/DxfImport.h"
#include "cad/XtractExport.h"
#include "cli/Cli.h"
#include "mesh/MeshSection.h"
#include "util/Errors.h"
#include "util/Format.h"
#include "util/SafeWrite.h"

#include <memory>

namespace korsec::cli {
namespace {

Json SummaryJson(const SectionModel& m)
{
    return Json{{"NCONC_POINT", m.NCONC_POINT}, {"NSTEELPOLY", m.NSTEELPOLY}, {"NBAR", m.NBAR},
                {"CONC_CX", m.CONC_CX},         {"CONC_CY", m.CONC_CY},       {"SECTION_OX", m.SECTION_OX},
                {"SECTION_OY", m.SECTION_OY}};
}

void SetupImportDxf(CLI::App& app)
{
    auto* cmd = app.add_subcommand("import-dxf", "Import a section from a DXF drawing, print its counts as JSON, "
                                                 "and save it with -o");
    auto in = std::make_shared<std::string>(), out = std::make_shared<std::string>();
    cmd->add_option("DRAWING", *in, "DXF drawing (.dxf)")->required();
    cmd->add_option("-o,--output", *out, "section file to write (.sec)");
    cmd->callback([in, out] {
        RefuseInputAsOutput(*out, {*in});
        SectionModel m;
        StartUp(m);
        StderrNotifier notifier;
        ImportDxfFile(m, *in, notifier);
        if (!out->empty())
            SaveSection(m, *out);
        PrintJson(SummaryJson(m));
    });
}

void SetupExportDxf(CLI::App& app)
{
    auto* cmd = app.add_subcommand("export-dxf", "Write a section file as a DXF drawing");
    auto in = std::make_shared<std::string>(), out = std::make_shared<std::string>();
    cmd->add_option("FILE", *in, "section file (.sec)")->required();
    cmd->add_option("-o,--output", *out, "drawing to write (.dxf)")->required();
    cmd->callback([in, out] {
        RefuseInputAsOutput(*out, {*in});
        SectionModel m = LoadSection(*in);
        ExportDxfFile(m, *out);
    });
}

void SetupExportXtract(CLI::App& app)
{
    auto* cmd = app.add_subcommand("export-xtract", "Write a section file as an XTRACT input file");
    auto in = std::make_shared<std::string>(), out = std::make_shared<std::string>(),
         mesh = std::make_shared<std::string>();
    cmd->add_option("FILE", *in, "section file (.sec)")->required();
    cmd->add_option("--mesh-size", *mesh, "mesh size in mm (MESH_SIZE; 100 when not given)");
    cmd->add_option("-o,--output", *out, "file to write")->required();
    cmd->callback([in, out, mesh] {
        RefuseInputAsOutput(*out, {*in});
        SectionModel m = LoadSection(*in);
        if (!mesh->empty())
            m.MESH_SIZE = CheckedMeshSize(m, *mesh); // the size `mesh` would accept for this section
        EXPORT_XTARCT_FILE(m, *out);
    });
}

void SetupImportCad(CLI::App& app)
{
    auto* cmd = app.add_subcommand("import-cad", "Pick a section in a running CAD application and save it with -o");
    auto out = std::make_shared<std::string>();
    cmd->add_option("-o,--output", *out, "section file to write (.sec)");
    cmd->callback([out] {
        SectionModel m;
        StartUp(m);
        NoCadAutomation cad;
        ImportFromCad(m, cad);
        if (!out->empty())
            SaveSection(m, *out);
        PrintJson(SummaryJson(m));
    });
}

void Setup(CLI::App& app)
{
    SetupImportDxf(app);
    SetupExportDxf(app);
    SetupExportXtract(app);
    SetupImportCad(app);
}

KORSEC_CLI_COMMAND(Setup);

} // namespace
} // namespace korsec::cli
