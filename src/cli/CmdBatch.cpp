// batch, batch-merge: a building's schedule of members checked in one run
// (or in shards on several machines) into one summary.
#include "cli/Cli.h"
#include "cli/MaterialsJson.h"
#include "cli/MeshOptions.h"
#include "reports/BuildingCheck.h"
#include "util/Errors.h"
#include "util/Format.h"
#include "util/SafeWrite.h"
#include "util/TextFile.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

namespace korsec::cli {
namespace {

struct BatchCliOptions {
    std::string schedule, output, details, shard;
    MeshCliOptions mesh;
    MemberCheckForm minimums;
    bool json = false, quiet = false;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

// A line per finished member on stderr; a bar that redraws itself when
// stderr is a terminal. Members finish in any order; the line says which.
class MemberProgress {
  public:
    explicit MemberProgress(bool quiet) : quiet_(quiet), bar_(!quiet && isatty(STDERR_FILENO) == 1) {}

    void Done(const MemberResult& r, int done, int total)
    {
        if (quiet_)
            return;
        std::string line =
            "[" + FormatD(done) + "/" + FormatD(total) + "] " + EscapeControlBytes(r.member) + ": " + r.status;
        if (r.status == "ERROR")
            line += " " + r.message;
        else
            // A failed solve is the critical combination whenever there is one.
            line += ", critical " + EscapeControlBytes(r.combName) +
                    (r.failed > 0 ? std::string(" failed") : " load fraction " + FormatF(r.lambda, 3));
        if (bar_)
            std::cerr << "\r\x1b[K";
        // What meshing and the check said, a few lines of it.
        constexpr size_t shown = 5;
        if (!bar_ || r.status != "OK") {
            std::cerr << line << '\n';
            for (size_t i = 0; i < std::min(shown, r.messages.size()); ++i)
                std::cerr << "  " << EscapeControlBytes(r.messages[i]) << '\n';
            if (r.messages.size() > shown)
                std::cerr << "  (" << FormatD(static_cast<long long>(r.messages.size() - shown)) << " more messages)\n";
        }
        if (bar_) {
            constexpr int width = 30;
            const int filled = total > 0 ? done * width / total : width;
            std::cerr << "Checking members [" << std::string(static_cast<size_t>(filled), '#')
                      << std::string(static_cast<size_t>(width - filled), '.') << "] " << done << "/" << total;
            if (done == total)
                std::cerr << '\n';
        }
        std::cerr.flush();
    }

  private:
    bool quiet_, bar_;
};

Json MeshJson(const MeshNames& n)
{
    return Json{{"mesh_size", n.meshSize},
                {"concrete_grade", n.concreteGrade},
                {"rebar_grade", n.rebarGrade},
                {"steel_grade", n.steelGrade}};
}

// The summary as JSON, written as the rows come: the document's head, each
// row indented as one document would indent it, and its end.
std::string SummaryJsonHead(const Schedule& s, const BatchOptions& o)
{
    const CheckMinimums k = ReadMinimums(o.minimums);
    Json doc{{"schedule", s.name},
             {"members", s.members},
             {"digest", "FNV-1a 64 " + s.digest},
             {"MINIMUMS", Json{{"P", k.P}, {"MX", k.MX}, {"MY", k.MY}}},
             {"mesh", MeshJson(o.mesh)}};
    if (!o.materialsFile.empty())
        doc["materials"] = Json{{"file", o.materialsFile}, {"digest", "FNV-1a 64 " + o.materialsDigest}};
    if (o.shards > 1)
        doc["shard"] = FormatD(o.shard) + "/" + FormatD(o.shards);
    std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace);
    text.resize(text.size() - 2); // "\n}"
    return text + ",\n  \"rows\": [";
}

std::string SummaryJsonRow(const MemberResult& r, bool first)
{
    Json row{{"row", r.row}, {"member", r.member}, {"section", r.section}, {"loads", r.loads}};
    row.update(MeshJson(r.mesh));
    if (r.status != "ERROR") {
        row.update(Json{{"combinations", r.combinations},
                        {"CRIT_FORCE", r.critical},
                        {"LoadComb", r.combName},
                        {"P", r.P},
                        {"MX", r.MX},
                        {"MY", r.MY},
                        {"LOAD_FRACTION", r.critical > 0 && r.failed == 0 ? Json(r.lambda) : Json(nullptr)},
                        {"failed", r.failed},
                        {"raised", r.raised},
                        {"no_load", r.noLoad}});
    }
    row["status"] = r.status;
    if (!r.message.empty())
        row["message"] = r.message;
    std::string text = (first ? "\n" : ",\n") + row.dump(2, ' ', false, Json::error_handler_t::replace);
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\n')
            out += "    ";
    }
    return out;
}

// Where the summary goes: a file written in one step (its target checked
// before the work), or standard output for "-".
class SummaryOutput {
  public:
    explicit SummaryOutput(const std::string& path)
    {
        if (path != "-")
            file_.emplace(path);
    }

    void Write(const std::string& text)
    {
        if (!file_) {
            std::cout << text;
            return;
        }
        chunk_ += text;
        if (chunk_.size() > (size_t{1} << 16)) {
            file_->Write(chunk_);
            chunk_.clear();
        }
    }

    void Commit()
    {
        if (!file_) {
            std::cout.flush();
            return;
        }
        file_->Write(chunk_);
        file_->Commit();
    }

  private:
    std::optional<SafeWrite> file_;
    std::string chunk_;
};

// How a message names the summary.
std::string SummaryName(const std::string& output)
{
    return output == "-" ? std::string("the summary") : "\"" + output + "\"";
}

// Members that could not be checked fail the command after the summary is written.
void FailOnErrors(long long errors, long long members, const std::string& output)
{
    if (errors > 0)
        throw InputError(FormatD(errors) + " of " + FormatD(members) + " members could not be checked; their rows in " +
                         SummaryName(output) + " say why.");
}

void Batch(const BatchCliOptions& c)
{
    if (c.output != "-")
        RefuseInputAsOutput(c.output, {c.schedule, c.mesh.materials});
    SummaryOutput out(c.output); // refuses an output that cannot be written before the work
    const Schedule s = ReadSchedule(c.schedule);
    BatchOptions o;
    o.mesh = c.mesh;
    o.minimums = c.minimums;
    o.jobs = c.jobs;
    if (!c.shard.empty())
        std::tie(o.shard, o.shards) = ParseShard(c.shard).value();
    o.detailsDir = c.details;
    o.summary = c.output;
    if (!c.mesh.materials.empty()) {
        std::string bytes;
        o.materials = ReadMaterialsJson(c.mesh.materials, &bytes);
        o.materialsFile = c.mesh.materials;
        o.materialsDigest = Fnv1a64(bytes);
    }
    MemberProgress progress(c.quiet);
    // The summary's lines end with LF alone, unlike the program's own text files.
    BatchSummaryWriter lines([&](const std::string& l) { out.Write(l + '\n'); });
    long long rows = 0, errors = 0, raised = 0;
    // The head goes out with the first row, after the run's options and files were accepted.
    const auto head = [&] {
        if (c.json)
            out.Write(SummaryJsonHead(s, o));
        else
            lines.Head(s, o);
    };
    CheckSchedule(
        s, o,
        [&](const MemberResult& r) {
            if (rows++ == 0)
                head();
            if (c.json)
                out.Write(SummaryJsonRow(r, rows == 1));
            else
                lines.Row(r);
            errors += r.status == "ERROR" ? 1 : 0;
            raised += r.raised > 0 ? 1 : 0;
        },
        [&](const MemberResult& r, int done, int total) { progress.Done(r, done, total); });
    if (rows == 0)
        head();
    if (c.json)
        out.Write(rows == 0 ? "]\n}\n" : "\n  ]\n}\n");
    else
        lines.Close();
    out.Commit();
    if (raised > 0 && !c.quiet)
        std::cerr << "Load combinations of " << raised << " of " << rows
                  << " members were raised to the minimums (" << MinimumsText(ReadMinimums(o.minimums))
                  << ") before solving; the summary's raised column counts them. " << CHECK_AS_GIVEN_HINT << '\n';
    FailOnErrors(errors, rows, c.output);
}

void Merge(const std::vector<std::string>& inputs, const std::string& output)
{
    if (output != "-")
        RefuseInputAsOutput(output, inputs);
    SummaryOutput out(output);
    const MergeCounts merged = MergeBatchSummaryFiles(inputs, [&](const std::string& l) { out.Write(l + '\n'); });
    out.Commit();
    FailOnErrors(merged.errors, merged.rows, output);
}

void Setup(CLI::App& app)
{
    auto o = std::make_shared<BatchCliOptions>();
    auto* cmd = app.add_subcommand(
        "batch", "Check every member of a schedule (member,section,loads per line) and write one summary line each");
    cmd->add_option("SCHEDULE", o->schedule,
                    std::string("schedule (.csv): a header naming the columns ") + SCHEDULE_COLUMNS +
                        ", then one member per line; paths are relative to the schedule's folder")
        ->required();
    cmd->add_option("-o,--output", o->output, "the summary (.csv; - for standard output)")->required();
    cmd->add_flag("--json", o->json, "write the summary as JSON");
    cmd->add_option("--jobs", o->jobs, "members checked at the same time (default: the cores)")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cmd->add_option("--shard", o->shard, "K/N: check only the members whose position modulo N is K-1")
        ->check(CLI::Validator(
            [](std::string& text) {
                return ParseShard(text) ? std::string()
                                        : "a shard is K/N with 1 <= K <= N, e.g. 2/4; \"" + text + "\" is none";
            },
            "K/N"));
    cmd->add_option("--details", o->details, "write each member's export lines to DIR/<member>.csv");
    cmd->add_flag("--quiet", o->quiet, "nothing on stderr while the members are checked");
    AddMinimumOptions(cmd, o->minimums);
    AddMeshOptions(cmd, o->mesh);
    cmd->callback([o] { Batch(*o); });

    auto inputs = std::make_shared<std::vector<std::string>>();
    auto output = std::make_shared<std::string>();
    auto* merge = app.add_subcommand("batch-merge", "Merge the summaries of a schedule's shards in schedule order");
    merge->add_option("PART", *inputs, "summaries written by batch --shard K/N")->required();
    merge->add_option("-o,--output", *output, "the merged summary (.csv; - for standard output)")->required();
    merge->callback([inputs, output] { Merge(*inputs, *output); });
}

KORSEC_CLI_COMMAND(Setup);

} // namespace
} // namespace korsec::cli
