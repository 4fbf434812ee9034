// info, materials, resave: the section file and the grade library.
#include "analysis/FiberKernel.h"
#include "analysis/SectionSolver.h"
#include "cli/Cli.h"
#include "model/SectionFile.h"
#include "util/DisplayText.h"
#include "util/Format.h"
#include "util/SafeWrite.h"

namespace korsec::cli {
namespace {

Json InfoJson(const SectionModel& m)
{
    return Json{{"NCONC_POINT", m.NCONC_POINT}, {"NSTEELPOLY", m.NSTEELPOLY}, {"NREBAR_POINT", m.NREBAR_POINT},
                {"NBAR", m.NBAR},           {"NCONCMAT", m.NCONCMAT},     {"NSTEELMAT", m.NSTEELMAT},
                {"NFORCE", m.NFORCE},       {"CONC_CX", m.CONC_CX},       {"CONC_CY", m.CONC_CY},
                {"STEEL_CX", m.STEEL_CX},   {"STEEL_CY", m.STEEL_CY},     {"SECTION_OX", m.SECTION_OX},
                {"SECTION_OY", m.SECTION_OY}, {"ZONE_XMIN", m.ZONE_XMIN}, {"ZONE_XMAX", m.ZONE_XMAX},
                {"ZONE_YMIN", m.ZONE_YMIN}, {"ZONE_YMAX", m.ZONE_YMAX}};
}

Json MaterialsJson(const SectionModel& m)
{
    Json conc = Json::array(), steel = Json::array();
    for (int i = 1; i <= m.NCONCMAT; ++i) {
        const TMAT& g = m.CONC_MATS[static_cast<size_t>(i)];
        conc.push_back({{"NAME", ToUtf8Display(g.NAME)}, {"FCU", g.FCU}, {"EC", g.EC}, {"FC", g.FC}, {"EPS_0", g.EPS_0},
                        {"EPS_CU", g.EPS_CU}});
    }
    for (int i = 1; i <= m.NSTEELMAT; ++i) {
        const TMAT& g = m.STEEL_MATS[static_cast<size_t>(i)];
        steel.push_back({{"NAME", ToUtf8Display(g.NAME)}, {"ES", g.ES}, {"FY", g.FY}, {"FY1", g.FY1}});
    }
    // The grades hold two values the analyses never read; say so beside them.
    const std::string es = FormatF(STEEL_LAW_ES, 0), limit = FormatF(SectionSolver::LIMIT_STRAIN, 3);
    const std::string note = "The fibers take FC, EPS_0 and EC from a concrete grade and FY1 from a steel grade. "
                             "EPS_CU and ES are kept and saved but not used by the analyses: the steel stress law "
                             "uses ES = " +
                             es + " MPa and the load-fraction solver strains the section to " + limit + ".";
    return Json{{"CONC_MATS", conc}, {"STEEL_MATS", steel}, {"NOTE", note}};
}

void Setup(CLI::App& app)
{
    auto* info = app.add_subcommand("info", "Load a section file as Open does and print its counts and geometry as JSON");
    auto infoFile = std::make_shared<std::string>();
    info->add_option("FILE", *infoFile, "section file (.sec)")->required();
    info->callback([infoFile] { PrintJson(InfoJson(LoadSection(*infoFile))); });

    auto* mats = app.add_subcommand("materials", "Print the grade library (start-up values, or after loading FILE) as JSON");
    auto matsFile = std::make_shared<std::string>();
    mats->add_option("FILE", *matsFile, "section file (.sec)");
    mats->callback([matsFile] {
        SectionModel m;
        StartUp(m);
        if (!matsFile->empty())
            OpenSection(m, *matsFile);
        PrintJson(MaterialsJson(m));
    });

    auto* resave = app.add_subcommand("resave", "Load a section file into a fresh model and save it again");
    auto in = std::make_shared<std::string>(), out = std::make_shared<std::string>();
    resave->add_option("IN", *in, "section file to read")->required();
    resave->add_option("OUT", *out, "section file to write")->required();
    resave->callback([in, out] {
        RefuseInputAsOutput(*out, {*in});
        SectionModel m = LoadSection(*in);
        SaveSection(m, *out);
    });
}

KORSEC_CLI_COMMAND(Setup);

} // namespace
} // namespace korsec::cli
