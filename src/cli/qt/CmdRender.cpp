// chart, report, tables: pictures, printed reports and the data tables of a
// meshed section, drawn without a window.
#include "analysis/InteractionCurves.h"
#include "analysis/LoadCombinations.h"
#include "analysis/MPhiAnalysis.h"
#include "analysis/PMMRun.h"
#include "cli/Cli.h"
#include "cli/MeshOptions.h"
#include "render/Canvas.h"
#include "render/Charts.h"
#include "render/PrintedReports.h"
#include "render/SectionPicture.h"
#include "render/SurfaceAndMPhi.h"
#include "reports/CurveText.h"
#include "reports/DataTableCommands.h"
#include "reports/LoadReportLines.h"
#include "reports/SectionText.h"
#include "util/Errors.h"
#include "util/Format.h"
#include "util/SafeWrite.h"
#include "util/TextFile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPrinter>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

namespace korsec::cli {
namespace {

using render::MMData;
using render::PMData;

// Pictures need a GUI application; without a display it draws offscreen.
void EnsureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "korsec-cli";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the application took the environment's locale
    render::InstallFontSubstitutes();
}

struct RenderOptions {
    std::string kind, file, loads, out;
    MeshCliOptions mesh;
    double angle = 0; // run angle of the P-M chart
    std::string momentAngle = "45"; // the analysis window's "Moment Angle"
    std::string axial = "1000"; // its "Axial Force (kN)"
    std::optional<int> steps, mmSteps;
    bool allLoads = false, critical = false;
    std::string size = "534x439";
    MPhiForm mphi;
    std::string axis = "x";
    bool negative = false;
    double alpha = 30, beta = 60;
    std::optional<int> table;
    std::string csv;
    MemberCheckForm minimums; // of the check of the load combinations
};

// The section as Open and "Fiber Section Mesh" leave it, with the step
// counts and, when a load file is given, the member check done. beforeCheck
// sees the model as the combinations are imported, before they are checked.
SectionModel Prepare(const RenderOptions& o, Notifier& n,
                     const std::function<void(const SectionModel&)>& beforeCheck = {})
{
    SectionModel m = LoadAndMesh(o.file, o.mesh);
    if (o.steps)
        m.PM_NSTEP = *o.steps;
    if (o.mmSteps)
        m.MM_NSTEP = *o.mmSteps;
    CheckPMSteps(m.PM_NSTEP);
    CheckMMSteps(m.MM_NSTEP);
    if (!o.loads.empty()) {
        IMPORT_FORCE_CSV_FILE(m, o.loads);
        if (beforeCheck)
            beforeCheck(m);
        SectionSolver solver(n);
        CheckMember(m, solver, o.minimums, n);
        const std::string note = RaisedLoadsNote(m, ReadMinimums(o.minimums));
        if (!note.empty())
            n.Message(note + " " + CHECK_AS_GIVEN_HINT);
    }
    SetSectionKind(m);
    return m;
}

std::pair<int, int> ParseSize(const std::string& text)
{
    const auto x = text.find('x');
    if (x == std::string::npos)
        throw InputError("A picture size is WIDTHxHEIGHT, e.g. 534x439, not \"" + text + "\".");
    const int w = StrToInt(text.substr(0, x)), h = StrToInt(text.substr(x + 1));
    if (w < 16 || h < 16 || w > 20000 || h > 20000)
        throw InputError("A picture is 16 to 20000 pixels wide and high, not " + text + ".");
    return {w, h};
}

// The picture is encoded in memory, then written as every file of the program.
void SaveImage(const QImage& img, SafeWrite& out)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !img.save(&buffer, "PNG"))
        out.Fail("The picture could not be encoded");
    out.Write(png.toStdString());
    out.Commit();
}

void Chart(const RenderOptions& o)
{
    RefuseInputAsOutput(o.out, {o.file, o.loads});
    SafeWrite out(o.out); // a target that cannot be written stops the command before the analysis
    EnsureGuiApplication();
    StderrNotifier n;
    SectionModel m = Prepare(o, n);
    const auto [w, h] = ParseSize(o.size);
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    const render::LoadMarks marks{o.allLoads, o.critical};
    InteractionCurves c(n);
    if (o.kind == "pm") {
        c.RUN_PM_CURVE_ANALYSIS(m, o.angle);
        render::DrawPMChart(p, {0, 0, w, h, 1}, PMData(c), o.angle, m, marks);
    } else if (o.kind == "mm") {
        const double axial = StrToFloat(o.axial);
        c.RUN_MM_CURVE_ANALYSIS(m, axial);
        render::DrawMMChart(p, {0, 0, w, h, 1}, MMData(c), axial, m, marks);
    } else if (o.kind == "mphi") {
        MPhiForm form = o.mphi;
        form.axisItem = o.axis == "y" ? 1 : 0;
        form.momentItem = o.negative ? 1 : 0;
        form.axialForceText = o.axial;
        MPhiAnalysis a(n);
        const MPhiRunResult r = RunMPhiAnalysis(m, a, form);
        render::GEN_M_fai_CURVE_IMAGE(p, w, h, a.MPHI_M, a.MPHI_PHI, r.n, r.axis.angle);
    } else if (o.kind == "section") {
        render::DrawSectionPicture(p, m, 0, 0, w, h);
    } else {
        PMMSurface s;
        std::vector<std::string> memo;
        PMMSurfaceForm form;
        form.imageWidth = w;
        form.imageHeight = h;
        PMMRunClick(m, c, s, form, memo);
        s.view.alpha = o.alpha;
        s.view.beta = o.beta;
        ZOOM_ALL(s, w, h);
        render::DrawPMMSurface(p, s, w, h);
    }
    p.end();
    SaveImage(img, out);
}

SectionTextInputs TextInputs(const MeshCliOptions& o)
{
    const MeshSettings s = MeshSettingsOf(o);
    return {s.concreteGradeItem, s.rebarGradeItem, s.steelGradeItem, s.meshSizeText};
}

// The analyses a report shows, printed on the printer.
void PrintReport(const RenderOptions& o, QPagedPaintDevice& printer)
{
    StderrNotifier n;
    SectionModel m = Prepare(o, n);
    InteractionCurves c(n);
    const double axial = StrToFloat(o.axial);
    if (o.kind == "fig") {
        render::FigureReportData d;
        GEN_SECTION_DATA_TEXT(m, TextInputs(o.mesh), d.sectionData);
        c.RUN_PM_CURVE_ANALYSIS(m, 0);
        d.pm0 = PMData(c);
        c.RUN_PM_CURVE_ANALYSIS(m, 90);
        d.pm90 = PMData(c);
        c.RUN_PM_CURVE_ANALYSIS(m, 45);
        d.pm45 = PMData(c);
        c.RUN_MM_CURVE_ANALYSIS(m, axial);
        d.mm = MMData(c);
        d.axialKN = axial;
        d.marks = {o.allLoads, o.critical};
        render::PrintFigureReport(printer, m, d);
    } else if (o.kind == "txt") {
        std::vector<std::string> l2, l3, l4, l5;
        c.RUN_PM_CURVE_ANALYSIS(m, 0);
        GEN_PM_analysis_result(c, 0, l2);
        c.RUN_PM_CURVE_ANALYSIS(m, 90);
        GEN_PM_analysis_result(c, 90, l3);
        const double angle = StrToFloat(o.momentAngle);
        c.RUN_PM_CURVE_ANALYSIS(m, angle);
        GEN_PM_analysis_result(c, angle, l4);
        c.RUN_MM_CURVE_ANALYSIS(m, axial);
        GEN_MM_analysis_result(c, axial, l5);
        render::PrintTextReport(printer, l2, l3, l4, l5, m.PROJECT_INFO);
    } else if (o.kind == "section") {
        std::vector<std::string> summary;
        GEN_SECTION_SUMMARY(m, TextInputs(o.mesh), summary);
        render::PrintSectionData(printer, summary, m.PROJECT_INFO);
    } else {
        render::PrintLoadReport(printer, LoadReportOf(m, ReadMinimums(o.minimums)), m.PROJECT_INFO);
    }
}

void Report(const RenderOptions& o)
{
    RefuseInputAsOutput(o.out, {o.file, o.loads});
    SafeWrite out(o.out); // a target that cannot be written stops the command before the analysis
    EnsureGuiApplication();
    render::PrintToPdfFile(out, [&o](QPagedPaintDevice& printer) { PrintReport(o, printer); });
}

void Tables(const RenderOptions& o)
{
    RefuseInputAsOutput(o.csv, {o.file, o.loads});
    RefuseInputAsOutput(o.out, {o.file, o.loads});
    if (!o.table && o.out.empty())
        throw InputError("Give -o BOOK.xlsx, or --table KI with --csv OUT.csv.");
    StderrNotifier n;
    // A workbook that cannot be written is refused before the work: its
    // sheets' rows are counted from the mesh, the steps and the combinations.
    const auto checkBook = [&o](const SectionModel& model) {
        if (!o.table)
            CheckWorkbookTarget(o.out, AllTableRows(model));
    };
    SectionModel m = Prepare(o, n, checkBook); // a load file: counted before its check
    if (o.loads.empty())
        checkBook(m);
    InteractionCurves c(n);
    TableGrid g;
    const AnalysisEdits edits{o.momentAngle, o.axial};
    if (o.table) {
        if (*o.table < 0 || *o.table >= TABLE_ENTRIES)
            throw InputError("A table number is 0 to 13, not " + FormatD(*o.table) + ".");
        SHOW_TABLE(g, m, c, edits, *o.table);
        if (!o.csv.empty())
            WriteTextLines(o.csv, TableCsvLines(g));
        else
            PrintLines(TableCsvLines(g));
        return;
    }
    WriteWorkbook(o.out, ExportAllTables(g, m, c, edits), n);
}

void AnalysisOptions(CLI::App* cmd, RenderOptions& o)
{
    AddMeshOptions(cmd, o.mesh);
    cmd->add_option("--steps", o.steps, "P-M axial-force steps n (default 30)");
    cmd->add_option("--mm-steps", o.mmSteps, "Myy-Mzz angle steps (default 24)");
    cmd->add_option("--moment-angle", o.momentAngle,
                    "the analysis window's \"Moment Angle\" (Mxx = M cos, Myy = M sin)")
        ->capture_default_str();
    cmd->add_option("--axial", o.axial, "the analysis window's \"Axial Force (kN)\"")->capture_default_str();
    cmd->add_flag("--all-loads", o.allLoads, "mark every load combination (\"All Load Comb\")");
    cmd->add_flag("--critical", o.critical, "mark the critical combination (\"Critical Load Comb\")");
    cmd->add_option("--min-p", o.minimums.minPText, "load check: minimum axial force, kN (0: loads as given)")
        ->capture_default_str();
    cmd->add_option("--min-mx", o.minimums.minMxText, "load check: minimum Mx, kNm (0: loads as given)")
        ->capture_default_str();
    cmd->add_option("--min-my", o.minimums.minMyText, "load check: minimum My, kNm (0: loads as given)")
        ->capture_default_str();
}

void Setup(CLI::App& app)
{
    auto ch = std::make_shared<RenderOptions>();
    auto* chart = app.add_subcommand("chart", "Draw a chart or the section picture of a meshed section as PNG");
    chart->add_option("KIND", ch->kind, "pm, mm, mphi, section or pmm")
        ->required()
        ->check(CLI::IsMember({"pm", "mm", "mphi", "section", "pmm"}));
    chart->add_option("FILE", ch->file, "section file (.sec)")->required();
    AnalysisOptions(chart, *ch);
    chart->add_option("--angle", ch->angle, "P-M chart: moment angle of the run, degrees")->capture_default_str();
    chart->add_option("--loads", ch->loads, "load combinations (.csv) to import and check");
    chart->add_option("--size", ch->size, "picture size WIDTHxHEIGHT")->capture_default_str();
    chart->add_option("--axis", ch->axis, "M-Phi: bending axis x or y")->check(CLI::IsMember({"x", "y"}));
    chart->add_flag("--negative", ch->negative, "M-Phi: negative moment");
    chart->add_option("--max-strain", ch->mphi.maxStrainText, "M-Phi: largest compressive strain")
        ->capture_default_str();
    chart->add_option("--mphi-steps", ch->mphi.stepsText, "M-Phi: number of steps")->capture_default_str();
    chart->add_option("--alpha", ch->alpha, "P-M-M: rotation from horizontal drags, degrees")->capture_default_str();
    chart->add_option("--beta", ch->beta, "P-M-M: rotation from vertical drags, degrees")->capture_default_str();
    chart->add_option("-o", ch->out, "picture to write (.png)")->required();
    chart->callback([ch] { Chart(*ch); });

    auto rp = std::make_shared<RenderOptions>();
    auto* report = app.add_subcommand("report", "Print a report of a meshed section into a PDF file (A4 landscape, 1200 dpi)");
    report->add_option("KIND", rp->kind, "fig, txt, section or loads")
        ->required()
        ->check(CLI::IsMember({"fig", "txt", "section", "loads"}));
    report->add_option("FILE", rp->file, "section file (.sec)")->required();
    report->add_option("LOADS", rp->loads, "load combinations (.csv) to import and check");
    AnalysisOptions(report, *rp);
    report->add_option("-o", rp->out, "PDF file to write")->required();
    report->callback([rp] { Report(*rp); });

    auto tb = std::make_shared<RenderOptions>();
    auto* tables = app.add_subcommand("tables", "Write the data tables as a workbook, or one table as CSV");
    tables->add_option("FILE", tb->file, "section file (.sec)")->required();
    tables->add_option("LOADS", tb->loads, "load combinations (.csv) to import and check");
    AnalysisOptions(tables, *tb);
    tables->add_option("-o", tb->out, "workbook to write (.xlsx)");
    tables->add_option("--table", tb->table, "one table by its entry number KI (0 to 13)");
    tables->add_option("--csv", tb->csv, "with --table: the CSV file to write (else printed)");
    tables->callback([tb] { Tables(*tb); });
}

KORSEC_CLI_COMMAND(Setup);

} // namespace
} // namespace korsec::cli
