// mphi and pmm: the moment-curvature curve and the P-M-M interaction surface
// of a section file meshed as "Fiber Section Mesh" does.
#include "analysis/MPhiAnalysis.h"
#include "analysis/PMMRun.h"
#include "cli/Cli.h"
#include "cli/MeshOptions.h"
#include "reports/MPhiCurveText.h"
#include "util/Errors.h"
#include "util/Format.h"
#include "util/SafeWrite.h"
#include "util/TextFile.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

namespace korsec::cli {
namespace {

struct MPhiCliOptions {
    std::string file;
    MeshCliOptions mesh;
    std::string axis = "x";
    bool negative = false;
    bool json = false;
    MPhiForm form;
};

Json KeyPointJson(const MPhiKeyPoint& p)
{
    if (!p.found)
        return nullptr;
    return Json{{"M", p.M}, {"PHI", p.phi}, {"strain", p.strain}, {"where", p.where}};
}

Json MPhiJson(const MPhiAnalysis& a, const MPhiRunResult& run, const MPhiCliOptions& o)
{
    Json j{{"axis", o.axis},
           {"moment", o.negative ? "Negative" : "Positive"},
           {"angle", run.axis.angle},
           {"depth", run.axis.depth},
           {"axial_force", StrToFloat(o.form.axialForceText)},
           {"max_strain", StrToFloat(o.form.maxStrainText)},
           {"steps", run.n},
           {"solves", a.solver.stats.solves},
           {"M", a.MPHI_M},
           {"PHI", a.MPHI_PHI}};
    // A section with chosen laws or a core: its key points after the arrays.
    if (run.keyPoints) {
        const MPhiKeyPoints& k = *run.keyPoints;
        j["cracking"] = KeyPointJson(k.cracking);
        j["yield"] = KeyPointJson(k.yield);
        j["ultimate"] = KeyPointJson(k.ultimate);
        j["ultimate_reached"] = k.ultimateReached;
        j["ductility"] = std::isnan(k.ductility) ? Json(nullptr) : Json(k.ductility);
    }
    return j;
}

void RunMPhi(MPhiCliOptions o)
{
    SectionModel m = LoadAndMesh(o.file, o.mesh);
    o.form.axisItem = o.axis == "y" ? 1 : 0;
    o.form.momentItem = o.negative ? 1 : 0;
    StderrNotifier notifier;
    MPhiAnalysis a(notifier);
    const MPhiRunResult run = RunMPhiAnalysis(m, a, o.form);
    if (o.json)
        PrintJson(MPhiJson(a, run, o));
    else
        PrintLines(MPhiRunText(a, run));
}

void SetupMPhi(CLI::App& app)
{
    auto* cmd = app.add_subcommand("mphi", "Moment-curvature curve of a meshed section file (\"Run M-Phi Analysis\")");
    auto o = std::make_shared<MPhiCliOptions>();
    cmd->add_option("FILE", o->file, "section file (.sec)")->required();
    AddMeshOptions(cmd, o->mesh);
    cmd->add_option("--axis", o->axis, "bending axis: x (Mxx, about the X axis) or y (Myy, about the Y axis)")
        ->check(CLI::IsMember({"x", "y"}))
        ->capture_default_str();
    cmd->add_flag("--negative", o->negative, "\"Negative\" moment");
    cmd->add_option("--axial", o->form.axialForceText, "\"Axial Force (kN)\", compression positive")
        ->capture_default_str();
    cmd->add_option("--max-strain", o->form.maxStrainText, "\"Max Comp strain\" of the last step, 0.000001 to 0.1")
        ->capture_default_str();
    cmd->add_option("--steps", o->form.stepsText, "\"Num of Steps\"")->capture_default_str();
    cmd->add_flag("--json", o->json,
                  "print the arrays M (kNm) and PHI (1/m) as JSON instead of the curve text (with chosen laws or a "
                  "core also cracking, yield, ultimate and ductility)");
    cmd->callback([o] { RunMPhi(*o); });
}

struct PMMCliOptions {
    std::string file;
    MeshCliOptions mesh;
    std::string steps;
    std::string obj;
    bool json = false;
};

Json PMMJson(const InteractionCurves& pm, const PMMSurface& s)
{
    Json curves = Json::array();
    for (size_t r = 0; r < 6; ++r) {
        const auto from = [](const std::vector<double>& v) { return std::vector<double>(v.begin() + 1, v.end()); };
        Json curve{{"angle", 30.0 * static_cast<double>(r)},
                   {"P", from(s.curves.P[r])},
                   {"MX", from(s.curves.MX[r])},
                   {"MY", from(s.curves.MY[r])}};
        // Where a limit other than the concrete's compression placed a point
        // of the curve, its note, point by point ("" for the others).
        std::vector<std::string> notes;
        for (size_t i = 1; i < s.curves.LIMIT[r].size() && notes.size() + 1 < s.curves.P[r].size(); ++i)
            notes.push_back(LimitNote(s.curves.LIMIT[r][i]));
        if (std::any_of(notes.begin(), notes.end(), [](const std::string& t) { return !t.empty(); }))
            curve["LIMIT"] = notes;
        curves.push_back(std::move(curve));
    }
    return Json{{"steps", s.curves.n},    {"NMAX", pm.NMAX},         {"NMIN", pm.NMIN},
                {"nodes", s.NodeCount()}, {"lines", s.FrameCount()}, {"curves", curves}};
}

void RunPMM(const PMMCliOptions& o)
{
    RefuseInputAsOutput(o.obj, {o.file, o.mesh.materials});
    SectionModel m = LoadAndMesh(o.file, o.mesh);
    if (!o.steps.empty()) {
        const int n = StrToInt(o.steps);
        CheckPMSteps(n);
        m.PM_NSTEP = n;
    }
    StderrNotifier notifier;
    InteractionCurves pm(notifier);
    PMMSurface s;
    std::vector<std::string> memo;
    PMMRunClick(m, pm, s, PMMSurfaceForm{}, memo);
    if (!o.obj.empty())
        WriteTextLines(o.obj, PMMSurfaceObj(s));
    if (o.json)
        PrintJson(PMMJson(pm, s));
    else
        PrintLines(memo);
}

void SetupPMM(CLI::App& app)
{
    auto* cmd = app.add_subcommand("pmm", "P-M-M interaction surface of a meshed section file (\"Gen PMM Surface\", "
                                          "\"Run\"): six P-M curves 30 degrees apart");
    auto o = std::make_shared<PMMCliOptions>();
    cmd->add_option("FILE", o->file, "section file (.sec)")->required();
    AddMeshOptions(cmd, o->mesh);
    cmd->add_option("--steps", o->steps, "P-M axial-force steps n (default 30)");
    cmd->add_flag("--json", o->json, "print the six curves as JSON instead of the surface text (MX is Myy, MY is Mxx)");
    cmd->add_option("--obj", o->obj, "also write the surface as a triangle mesh (Wavefront OBJ)");
    cmd->callback([o] { RunPMM(*o); });
}

KORSEC_CLI_COMMAND(SetupMPhi);
KORSEC_CLI_COMMAND(SetupPMM);

} // namespace
} // namespace korsec::cli
