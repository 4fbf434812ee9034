// pm, mm, check, text: the analyses of a meshed section and their texts.
// Every command loads the section as Open does and meshes it first.
#include "analysis/InteractionCurves.h"
#include "analysis/LoadCombinations.h"
#include "cli/Cli.h"
#include "cli/MeshOptions.h"
#include "reports/CurveText.h"
#include "reports/SectionText.h"
#include "util/DisplayText.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

namespace korsec::cli {
namespace {

struct AnalysisOptions {
    std::string file;
    MeshCliOptions mesh;
    double angle = 0;
    double axial = 0;
    std::optional<int> steps;
    bool json = false;
    std::string loads;
    MemberCheckForm minimums;
    std::string what;
    double progressInterval = 1;
};

SectionTextInputs TextInputs(const MeshCliOptions& o)
{
    const MeshSettings s = MeshSettingsOf(o);
    return {s.concreteGradeItem, s.rebarGradeItem, s.steelGradeItem, s.meshSizeText};
}

void RunPM(SectionModel& m, InteractionCurves& c, const AnalysisOptions& o)
{
    if (o.steps)
        m.PM_NSTEP = *o.steps;
    SetSectionKind(m);
    c.RUN_PM_CURVE_ANALYSIS(m, o.angle);
}

void RunMM(SectionModel& m, InteractionCurves& c, const AnalysisOptions& o)
{
    if (o.steps)
        m.MM_NSTEP = *o.steps;
    SetSectionKind(m);
    c.RUN_MM_CURVE_ANALYSIS(m, o.axial);
}

// How far reading and checking the load combinations are, on stderr: a
// long import and a long check say so.
class CheckProgress {
  public:
    explicit CheckProgress(double interval) : interval_(interval), reading_(interval) {}
    CheckProgress(const CheckProgress&) = delete;
    CheckProgress& operator=(const CheckProgress&) = delete;

    const ImportProgressFn reading = [this](long long lines, std::uintmax_t bytes, std::uintmax_t size) {
        const long long percent =
            size > 0 ? static_cast<long long>(std::min<std::uintmax_t>(bytes * 100 / size, 100)) : 100;
        reading_.Report("Reading load combinations: " + FormatD(lines) + " lines (" + FormatD(percent) + "%)");
    };
    const ProgressFn checking = [this](int percent) {
        if (!checking_)
            checking_.emplace(interval_);
        if (percent > shown_) { // 0 is the end of the check
            shown_ = percent;
            checking_->Report("Checking load combinations: " + FormatD(percent) + "%");
        }
    };

  private:
    double interval_;
    StderrProgress reading_;
    std::optional<StderrProgress> checking_; // its interval starts with the check
    int shown_ = 0;
};

int CheckWorkers()
{
    return static_cast<int>(std::max(1u, std::min(2u, std::thread::hardware_concurrency())));
}

std::string WithAsGivenHint(const std::string& note)
{
    return note.empty() ? note : note + " " + CHECK_AS_GIVEN_HINT;
}

// The units and the column order a load file was read in, then what the
// minimums did to its loads: said after the results.
std::string AfterCheckNote(const LoadFileUnits& units, const std::string& raised)
{
    const std::string hinted = WithAsGivenHint(raised);
    return units.said + (hinted.empty() || units.said.empty() ? "" : " ") + hinted;
}

// Checks the combinations of --loads, reading the file one line at a time;
// returns the note to say after the results.
std::string RunCheck(SectionModel& m, const AnalysisOptions& o, Notifier& n)
{
    const CheckProgress progress(o.progressInterval);
    LoadFileUnits units;
    const std::string raised =
        CheckLoadFile(m, o.loads, o.minimums, n, progress.reading, progress.checking, CheckWorkers(), &units);
    return AfterCheckNote(units, raised);
}

// The note goes to stderr after the results are out.
void SayAfterResults(Notifier& n, const std::string& note)
{
    std::cout.flush();
    if (!note.empty())
        n.Message(note);
}

Json LoadJson(double P, double MX, double MY)
{
    return Json{{"P", P}, {"MX", MX}, {"MY", MY}};
}

// A value as PrintJson indents it at `depth` levels of a document: the
// pieces of a streamed document join to the bytes of the whole one. DEL and
// the C1 controls (U+0080 to U+009F) in a name are written as \u escapes as
// well, so no byte of a name can command the terminal (the value is the
// same).
std::string JsonPiece(const Json& value, int depth)
{
    const std::string text = value.dump(2, ' ', false, Json::error_handler_t::replace);
    const std::string indent(static_cast<size_t>(2 * depth), ' ');
    std::string out = indent;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (b == '\n') {
            out += '\n';
            out += indent;
        } else if (b == 0x7f || (b == 0xc2 && next >= 0x80 && next <= 0x9f)) {
            static const char hex[] = "0123456789abcdef";
            const unsigned cp = b == 0x7f ? b : next;
            out += "\\u00";
            out += hex[cp >> 4];
            out += hex[cp & 0xf];
            i += b == 0xc2 ? 1 : 0;
        } else {
            out += text[i];
        }
    }
    return out;
}

// `"KEY": value` as a member of the document's top level.
std::string JsonMember(const char* key, const Json& value)
{
    std::string piece = JsonPiece(value, 1);
    return "  " + Json(key).dump() + ": " + piece.substr(2);
}

// One combination of the check's JSON: the load as imported and as solved,
// the load fraction (null where there is none), the verdict and, for a
// failed solve, why.
Json CombinationJson(const TFORCE& f, long long no, const CheckMinimums& k, const std::string& reason)
{
    const SolvedLoad s = SolvedCombinationLoad(f, k);
    Json c{{"No", no},
           {"LoadComb", ToUtf8Display(f.COMB_NAME)},
           {"P", f.P},
           {"MX", f.MX},
           {"MY", f.MY},
           {"SOLVED", LoadJson(s.P, s.MX, s.MY)},
           {"RAISED", s.raised},
           {"LOAD_FRACTION", LoadFractionText(f).empty() ? Json(nullptr) : Json(f.LOAD_FRACTION)},
           {"VERDICT", Verdict(f)}};
    if (f.CHECK == LoadCheck::Failed)
        c["REASON"] = ToUtf8Display(reason);
    if (f.CHECK == LoadCheck::Solved && !f.LIMIT.empty())
        c["LIMIT"] = f.LIMIT;
    return c;
}

// What a check with failed solves says last: the command has failed.
std::string FailedSolvesText(const StreamedCheck& r)
{
    return FormatD(r.tally.failed) + " of " + FormatD(r.tally.Count()) +
           " load combinations could not be solved: their verdict is \"failed\", without a load fraction, and the "
           "reasons are above. The member check is incomplete.";
}

// A point's "LIMIT" where a limit other than the concrete's compression
// placed it (see LimitNote); a point of a default section has none.
void AddLimit(Json& point, const std::vector<GoverningLimit>& limits, size_t i)
{
    const std::string note = i < limits.size() ? LimitNote(limits[i]) : std::string();
    if (!note.empty())
        point["LIMIT"] = note;
}

void Pm(const AnalysisOptions& o)
{
    SectionModel m = LoadAndMesh(o.file, o.mesh);
    StderrNotifier n;
    InteractionCurves c(n);
    RunPM(m, c, o);
    if (!o.json) {
        std::vector<std::string> lines;
        GEN_PM_CURVE_TEXT(c, lines);
        PrintLines(lines);
        return;
    }
    Json points = Json::array();
    for (size_t k = 1; k < c.PM_P.size(); ++k) {
        Json point{{"P", c.PM_P[k]}, {"MX", c.PM_MX[k]}, {"MY", c.PM_MY[k]}, {"M", c.PM_M[k]}};
        AddLimit(point, c.PM_LIMIT, k);
        points.push_back(std::move(point));
    }
    PrintJson(Json{{"NMAX", c.NMAX}, {"NMIN", c.NMIN}, {"points", points}});
}

void Mm(const AnalysisOptions& o)
{
    SectionModel m = LoadAndMesh(o.file, o.mesh);
    StderrNotifier n;
    InteractionCurves c(n);
    RunMM(m, c, o);
    if (!o.json) {
        std::vector<std::string> lines;
        GEN_MM_CURVE_TEXT(c, lines);
        PrintLines(lines);
        return;
    }
    Json points = Json::array();
    for (size_t i = 0; i < c.MM_MX.size(); ++i) {
        Json point{{"MX", c.MM_MX[i]}, {"MY", c.MM_MY[i]}};
        AddLimit(point, c.MM_LIMIT, i);
        points.push_back(std::move(point));
    }
    PrintJson(Json{{"AXIAL_FORCE", o.axial}, {"points", points}});
}

// The results are printed a block of combinations at a time, as they are
// solved: the command holds one block, the critical combination and the
// counts, never the whole file. A failed solve is printed as such and the
// command fails after all results are out.
void Check(const AnalysisOptions& o)
{
    SectionModel m = LoadAndMesh(o.file, o.mesh);
    StderrNotifier n;
    const CheckMinimums k = ReadMinimums(o.minimums);
    const CheckProgress progress(o.progressInterval);
    bool first = true;
    const auto onBlock = [&](const CheckedBlock& b) {
        errno = 0;
        for (int i = 1; i <= b.m.NFORCE; ++i) {
            const TFORCE& f = b.m.FORCES[static_cast<size_t>(i)];
            const long long no = b.first + i - 1;
            if (!o.json) {
                if (first)
                    std::cout << FORCE_CSV_HEADER << '\n';
                // A name's control bytes never reach the terminal raw.
                std::cout << EscapeControlBytes(FORCE_CSV_LINE(f, no)) << '\n';
            } else {
                std::cout << (first ? "{\n" + JsonMember("MINIMUMS", LoadJson(k.P, k.MX, k.MY)) +
                                          ",\n  \"combinations\": [\n"
                                    : std::string(",\n"))
                          << JsonPiece(CombinationJson(f, no, k, b.reasons[static_cast<size_t>(i - 1)]), 2);
            }
            first = false;
        }
        PrintLines({}); // a closed pipe or a full disk ends the check here
    };
    const StreamedCheck r =
        CheckLoadFileInBlocks(m, o.loads, o.minimums, n, onBlock, progress.reading, progress.checking, CheckWorkers());
    if (o.json) {
        // Known only when every combination is solved, so after them.
        std::cout << "\n  ],\n"
                  << JsonMember("CRIT_FORCE", r.critical) << ",\n"
                  << JsonMember("SUMMARY", ToUtf8Display(r.Summary())) << "\n}\n";
    }
    PrintLines({});
    SayAfterResults(n, AfterCheckNote(r.units, RaisedLoadsNote(r.raised, r.tally.Count(), k)));
    if (r.tally.failed > 0)
        throw InputError(FailedSolvesText(r));
}

// Of the texts only section-data has a place for loads: the "Loading
// Checking" block with the critical combination. The others would drop the
// loads and their minimums without a word, so they refuse them.
void RefuseLoadsWithoutPlace(const CLI::App& cmd, const AnalysisOptions& o)
{
    if (o.what == "section-data")
        return;
    for (const char* name : {"--loads", "--min-p", "--min-mx", "--min-my"})
        if (cmd.count(name) > 0)
            throw CLI::ValidationError(name, "the text " + o.what +
                                                 " has no place for loads; only section-data takes --loads and "
                                                 "its minimums (it shows the critical combination).");
}

void Text(const AnalysisOptions& o)
{
    SectionModel m = LoadAndMesh(o.file, o.mesh);
    StderrNotifier n;
    std::vector<std::string> lines;
    std::string note;
    if (o.what == "section-data") {
        if (!o.loads.empty())
            note = RunCheck(m, o, n);
        GEN_SECTION_DATA_TEXT(m, TextInputs(o.mesh), lines);
    } else if (o.what == "section-summary") {
        GEN_SECTION_SUMMARY(m, TextInputs(o.mesh), lines);
    } else if (o.what == "pm-table") {
        InteractionCurves c(n);
        RunPM(m, c, o);
        GEN_PM_analysis_result(c, o.angle, lines);
    } else {
        InteractionCurves c(n);
        RunMM(m, c, o);
        GEN_MM_analysis_result(c, o.axial, lines);
    }
    PrintLines(lines);
    SayAfterResults(n, note);
}

CLI::App* Command(CLI::App& app, const char* name, const char* help, const std::shared_ptr<AnalysisOptions>& o)
{
    auto* cmd = app.add_subcommand(name, help);
    AddMeshOptions(cmd, o->mesh);
    return cmd;
}

void Setup(CLI::App& app)
{
    auto pm = std::make_shared<AnalysisOptions>();
    auto* pmCmd = Command(app, "pm", "Mesh a section file and print its P-M interaction curve", pm);
    pmCmd->add_option("FILE", pm->file, "section file (.sec)")->required();
    pmCmd
        ->add_option("--angle", pm->angle,
                     "moment angle ANG in degrees: Mxx = M cos ANG, Myy = M sin ANG (0 Mxx, 90 Myy)")
        ->capture_default_str();
    pmCmd->add_option("--steps", pm->steps, "axial-force steps n (default: the model's 30)");
    pmCmd->add_flag("--json", pm->json, "print NMAX, NMIN and the points as JSON (MX is Myy, MY is Mxx)");
    pmCmd->callback([pm] { Pm(*pm); });

    auto mm = std::make_shared<AnalysisOptions>();
    auto* mmCmd = Command(app, "mm", "Mesh a section file and print its Myy-Mzz curve at an axial force", mm);
    mmCmd->add_option("FILE", mm->file, "section file (.sec)")->required();
    mmCmd->add_option("--axial", mm->axial, "axial force, kN, compression positive")->required();
    mmCmd->add_option("--steps", mm->steps, "angle steps m (default: the model's 24)");
    mmCmd->add_flag("--json", mm->json, "print the points as JSON (MX is Myy, MY is Mxx)");
    mmCmd->callback([mm] { Mm(*mm); });

    auto ck = std::make_shared<AnalysisOptions>();
    auto* ckCmd = Command(app, "check", "Import load combinations, check the member and print the export lines", ck);
    ckCmd->add_option("FILE", ck->file, "section file (.sec)")->required();
    ckCmd
        ->add_option("LOADS", ck->loads,
                     "load combinations (.csv: No, name, P tension positive, Mx = Myy, My = Mxx; in N and N mm unless "
                     "the header names units and order, as P(kN),Mx(kNm),My(kNm))")
        ->required();
    AddMinimumOptions(ckCmd, ck->minimums);
    ckCmd->add_flag("--json", ck->json,
                    "print CRIT_FORCE, the minimums and the combinations (the load as imported and as solved) as JSON");
    ckCmd
        ->add_option("--progress-interval", ck->progressInterval,
                     "seconds between progress lines on stderr (0: every step, negative: none)")
        ->capture_default_str();
    ckCmd->callback([ck] { Check(*ck); });

    auto tx = std::make_shared<AnalysisOptions>();
    auto* txCmd = Command(app, "text", "Print a report text of a meshed section", tx);
    txCmd->add_option("WHAT", tx->what, "section-data, section-summary, pm-table or mm-table")
        ->required()
        ->check(CLI::IsMember({"section-data", "section-summary", "pm-table", "mm-table"}));
    txCmd->add_option("FILE", tx->file, "section file (.sec)")->required();
    txCmd->add_option("--angle", tx->angle, "pm-table: moment angle in degrees")->capture_default_str();
    txCmd->add_option("--axial", tx->axial, "mm-table: axial force, kN")->capture_default_str();
    txCmd->add_option("--steps", tx->steps, "pm-table / mm-table: step count");
    txCmd->add_option("--loads", tx->loads, "section-data: check these combinations first (.csv)");
    txCmd->add_option("--min-p", tx->minimums.minPText, "minimum axial force for --loads, kN")->capture_default_str();
    txCmd->add_option("--min-mx", tx->minimums.minMxText, "minimum Mx (Myy) for --loads, kNm")->capture_default_str();
    txCmd->add_option("--min-my", tx->minimums.minMyText, "minimum My (Mxx) for --loads, kNm")->capture_default_str();
    txCmd->callback([tx, txCmd] {
        RefuseLoadsWithoutPlace(*txCmd, *tx);
        Text(*tx);
    });
}

KORSEC_CLI_COMMAND(Setup);

} // namespace
} // namespace korsec::cli
