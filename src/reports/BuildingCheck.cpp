#include "reports/BuildingCheck.h"

#include "model/SectionFile.h"
#include "util/Errors.h"
#include "util/Format.h"
#include "util/SafeWrite.h"
#include "util/TextFile.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace korsec {

const char* const SCHEDULE_COLUMNS = "member,section,loads[,mesh_size,concrete_grade,rebar_grade,steel_grade]";
const char* const BATCH_SUMMARY_HEADER = "row,member,section,loads,mesh_size,concrete_grade,rebar_grade,steel_grade,"
                                         "combinations,critical,LoadComb,P,Mx,My,Load_Fraction,failed,raised,status,"
                                         "message";

namespace fs = std::filesystem;

namespace {

const char* const SUMMARY_TITLE = "# KOR Section batch summary";
const char* const SHARD_PREFIX = "# shard ";

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string Quoted(const std::string& s)
{
    return "\"" + EscapeControlBytes(s) + "\"";
}

// A text field of the summary: control bytes escaped and line ends made
// spaces, so that every member stays one line; quoted as CSV quotes when it
// holds a comma or a quote.
std::string CsvField(const std::string& text)
{
    std::string s = EscapeControlBytes(text);
    std::replace(s.begin(), s.end(), '\n', ' ');
    if (s.find_first_of(",\"") == std::string::npos && Trim(s) == s)
        return s;
    std::string q = "\"";
    for (char c : s) {
        q += c;
        if (c == '"')
            q += '"';
    }
    return q + "\"";
}

// The file a schedule's path names: relative paths start at the schedule's folder.
std::string Resolve(const std::string& folder, const std::string& path)
{
    const fs::path p(path);
    return p.is_absolute() ? path : (fs::path(folder) / p).lexically_normal().string();
}

struct Columns {
    int member = -1, section = -1, loads = -1, meshSize = -1, concrete = -1, rebar = -1, steel = -1;
};

Columns ReadHeader(const std::string& line, const std::string& name)
{
    std::string text = line;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) // a byte order mark, as spreadsheets write one
        text.erase(0, 3);
    const std::vector<std::string> f = getstr(text);
    Columns c;
    const std::pair<const char*, int*> known[] = {
        {"member", &c.member},      {"section", &c.section},         {"loads", &c.loads},
        {"mesh_size", &c.meshSize}, {"concrete_grade", &c.concrete}, {"rebar_grade", &c.rebar},
        {"steel_grade", &c.steel}};
    for (size_t i = 0; i < f.size(); ++i)
        for (const auto& [column, index] : known)
            if (Lower(f[i]) == column) {
                if (*index >= 0)
                    throw InputError("The schedule " + Quoted(name) + " names the column \"" + column +
                                     "\" twice (line 1).");
                *index = static_cast<int>(i);
            }
    for (const auto& [column, index] :
         {std::pair<const char*, int>{"member", c.member}, {"section", c.section}, {"loads", c.loads}})
        if (index < 0)
            throw InputError("The schedule " + Quoted(name) + " has no \"" + column +
                             "\" column; its first line names the columns: " + SCHEDULE_COLUMNS + ".");
    return c;
}

std::string Field(const std::vector<std::string>& f, int index)
{
    return index >= 0 && static_cast<size_t>(index) < f.size() ? f[static_cast<size_t>(index)] : std::string();
}

} // namespace

std::string Fnv1a64(const std::string& bytes)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    static const char* const hex = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4)
        out[static_cast<size_t>(i)] = hex[h & 15];
    return out;
}

std::string MemberNameFault(const std::string& name)
{
    const auto fault = [&](const std::string& why) {
        return "The member name " + Quoted(name) + " is not a safe file name: " + why + ".";
    };
    if (name.empty())
        return "The member has no name.";
    if (name.size() > 200)
        return fault("it is longer than 200 bytes");
    for (unsigned char c : name) {
        if (c == '/' || c == '\\')
            return fault("it holds a path separator");
        if (c < 0x20 || c == 0x7f)
            return fault("it holds a control character");
        if (std::string("<>:\"|?*").find(static_cast<char>(c)) != std::string::npos)
            return fault("it holds one of < > : \" | ? *");
    }
    if (name[0] == '.')
        return fault("it starts with a dot");
    return "";
}

Schedule ReadSchedule(const std::string& path)
{
    const std::string bytes = ReadFileBytes(path);
    Schedule s;
    s.name = fs::path(path).filename().string();
    s.folder = fs::path(path).parent_path().string();
    if (s.folder.empty())
        s.folder = ".";
    s.digest = Fnv1a64(bytes);
    const std::vector<std::string> lines = SplitLines(bytes);
    if (lines.empty() || Trim(lines[0]).empty())
        throw InputError("The schedule " + Quoted(s.name) + " is empty: its first line names the columns " +
                         SCHEDULE_COLUMNS + ", each further line a member.");
    const Columns c = ReadHeader(lines[0], s.name);
    std::map<std::string, long long> named;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (Trim(lines[i]).empty())
            continue;
        const std::vector<std::string> f = getstr(lines[i]);
        ScheduleRow r;
        r.row = static_cast<int>(s.rows.size()) + 1;
        r.line = static_cast<long long>(i) + 1;
        r.member = Field(f, c.member);
        r.section = Field(f, c.section);
        r.loads = Field(f, c.loads);
        r.mesh = {Field(f, c.meshSize), Field(f, c.concrete), Field(f, c.rebar), Field(f, c.steel)};
        std::string fault = MemberNameFault(r.member);
        if (fault.empty() && named.count(r.member))
            fault =
                "The member name " + Quoted(r.member) + " is used before, on line " + FormatD(named[r.member]) + ".";
        if (fault.empty() && r.section.empty())
            fault = "The member " + Quoted(r.member) + " has no section file.";
        if (fault.empty() && r.loads.empty())
            fault = "The member " + Quoted(r.member) + " has no load file.";
        if (!fault.empty())
            r.error = WithLine(fault, LineOf(r.line));
        else
            named[r.member] = r.line;
        s.rows.push_back(std::move(r));
    }
    if (s.rows.empty())
        throw InputError("The schedule " + Quoted(s.name) +
                         " has no member: after its header, each line names a "
                         "member, its section file and its load file.");
    return s;
}

namespace {

// A section meshed once for every member that uses it with the same inputs;
// the meshed model is let go when its last member has copied it.
struct MeshedSection {
    std::once_flag once;
    std::optional<SectionModel> model;
    std::string error;
    std::vector<std::string> messages;
    std::atomic<int> users{0};
};

std::string MeshKey(const std::string& section, const MeshNames& n)
{
    return section + '\n' + n.meshSize + '\n' + n.concreteGrade + '\n' + n.rebarGrade + '\n' + n.steelGrade;
}

MeshNames Effective(const MeshNames& row, const MeshNames& run)
{
    const auto pick = [](const std::string& a, const std::string& b) { return a.empty() ? b : a; };
    return {pick(row.meshSize, run.meshSize), pick(row.concreteGrade, run.concreteGrade),
            pick(row.rebarGrade, run.rebarGrade), pick(row.steelGrade, run.steelGrade)};
}

// Writes the member's export lines (as `check` prints them) to DIR/<member>.csv.
// The name is a safe file name; a link planted there is not followed out of DIR.
void WriteDetails(const std::string& dir, const std::string& member, const SectionModel& m)
{
    const fs::path file = fs::path(dir) / (member + ".csv");
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(file, ec)))
        throw FileError("Cannot create file " + Quoted(file.string()) +
                        ". It is a symbolic link; a member's details are written only inside the details folder.");
    SafeWrite out(file.string());
    out.Write(std::string(FORCE_CSV_HEADER) + "\n");
    std::string chunk;
    for (int i = 1; i <= m.NFORCE; ++i) {
        chunk += FORCE_CSV_LINE(m, i);
        chunk += '\n';
        if (chunk.size() > (1u << 16)) {
            out.Write(chunk);
            chunk.clear();
        }
    }
    out.Write(chunk);
    out.Commit();
}

class BatchRun {
  public:
    BatchRun(const Schedule& s, const BatchOptions& o) : s_(s), o_(o) {}

    std::vector<MemberResult> Run(const MemberDoneFn& done)
    {
        for (size_t i = 0; i < s_.rows.size(); ++i)
            if (static_cast<int>(i % static_cast<size_t>(o_.shards)) == o_.shard - 1)
                mine_.push_back(&s_.rows[i]);
        // Count the users of each meshed section first, so it can go when the last is done.
        for (const ScheduleRow* r : mine_)
            if (r->error.empty())
                ++Entry(*r)->users;
        std::vector<MemberResult> results(mine_.size());
        const int count = static_cast<int>(mine_.size());
        const int jobs = std::clamp(o_.jobs, 1, std::max(1, count));
        // A run of fewer members than jobs gives each member's check the jobs left over.
        inner_ = std::max(1, o_.jobs / std::max(1, count));
        std::atomic<int> next{0};
        int finished = 0;
        std::mutex doneMutex;
        const auto work = [&] {
            for (int i = next++; i < count; i = next++) {
                results[static_cast<size_t>(i)] = Member(*mine_[static_cast<size_t>(i)]);
                const std::lock_guard<std::mutex> lock(doneMutex);
                ++finished;
                if (done)
                    done(results[static_cast<size_t>(i)], finished, count);
            }
        };
        std::vector<std::thread> threads;
        std::vector<std::exception_ptr> errors(static_cast<size_t>(jobs));
        for (int j = 1; j < jobs; ++j)
            threads.emplace_back([&, j] {
                try {
                    work();
                } catch (...) {
                    errors[static_cast<size_t>(j)] = std::current_exception();
                }
            });
        try {
            work();
        } catch (...) {
            errors[0] = std::current_exception();
        }
        for (std::thread& t : threads)
            t.join();
        for (const std::exception_ptr& e : errors)
            if (e)
                std::rethrow_exception(e);
        return results;
    }

  private:
    std::shared_ptr<MeshedSection> Entry(const ScheduleRow& r)
    {
        const std::string key = MeshKey(Resolve(s_.folder, r.section), Effective(r.mesh, o_.mesh));
        const std::lock_guard<std::mutex> lock(cacheMutex_);
        std::shared_ptr<MeshedSection>& e = cache_[key];
        if (!e)
            e = std::make_shared<MeshedSection>();
        return e;
    }

    MemberResult Member(const ScheduleRow& r)
    {
        MemberResult out;
        out.row = r.row;
        out.member = r.member;
        out.section = r.section;
        out.loads = r.loads;
        out.mesh = Effective(r.mesh, o_.mesh);
        if (!r.error.empty()) {
            out.status = "ERROR";
            out.message = r.error;
            return out;
        }
        const std::shared_ptr<MeshedSection> e = Entry(r);
        try {
            // As the check command: the grade names, the section and its mesh, then the loads.
            const MeshSettings settings = MeshSettingsOf(out.mesh);
            std::call_once(e->once, [&] {
                try {
                    RecordingNotifier n;
                    e->model = OpenAndMesh(Resolve(s_.folder, r.section), settings, n);
                    e->messages = std::move(n.messages);
                } catch (const std::exception& x) {
                    e->error = x.what();
                }
            });
            out.messages = e->messages;
            if (!e->error.empty())
                throw InputError(e->error);
            SectionModel m = Take(*e);
            RecordingNotifier n;
            CheckLoadFile(m, Resolve(s_.folder, r.loads), o_.minimums, n, {}, {}, inner_);
            out.messages.insert(out.messages.end(), n.messages.begin(), n.messages.end());
            Collect(m, out);
            if (!o_.detailsDir.empty())
                WriteDetails(o_.detailsDir, r.member, m);
        } catch (const std::exception& x) {
            Fail(out, x.what());
        }
        Release(*e);
        return out;
    }

    // The member's own copy of the meshed section.
    // (Every user takes its copy before it lets go, so the model is there.)
    static SectionModel Take(const MeshedSection& e) { return *e.model; }

    static void Release(MeshedSection& e)
    {
        if (--e.users == 0)
            e.model.reset();
    }

    static void Fail(MemberResult& out, const std::string& message)
    {
        const MemberResult keep = out;
        out = MemberResult{};
        out.row = keep.row;
        out.member = keep.member;
        out.section = keep.section;
        out.loads = keep.loads;
        out.mesh = keep.mesh;
        out.messages = keep.messages;
        out.status = "ERROR";
        out.message = EscapeControlBytes(message);
    }

    // A member whose combinations are all no loads has no critical one and
    // nothing that fails: it is OK, and its message says why there is no
    // load fraction.
    void Collect(const SectionModel& m, MemberResult& out) const
    {
        out.combinations = m.NFORCE;
        out.critical = m.CRIT_FORCE;
        for (int i = 1; i <= m.NFORCE; ++i) {
            const LoadCheck c = m.FORCES[static_cast<size_t>(i)].CHECK;
            out.failed += c == LoadCheck::Failed ? 1 : 0;
            out.noLoad += c == LoadCheck::NoLoad ? 1 : 0;
        }
        out.raised = RaisedCombinations(m, ReadMinimums(o_.minimums));
        if (m.CRIT_FORCE == 0) {
            out.status = "OK";
            out.message = "every combination is a no load";
            return;
        }
        const TFORCE& f = m.FORCES.at(static_cast<size_t>(m.CRIT_FORCE));
        out.criticalLine = FORCE_CSV_LINE(m, m.CRIT_FORCE);
        out.combName = f.COMB_NAME;
        out.P = f.P;
        out.MX = f.MX;
        out.MY = f.MY;
        out.lambda = f.LOAD_FRACTION;
        out.status = out.lambda < 1 || out.failed > 0 ? "NG" : "OK";
    }

    const Schedule& s_;
    const BatchOptions& o_;
    std::vector<const ScheduleRow*> mine_;
    int inner_ = 1;
    std::mutex cacheMutex_;
    std::map<std::string, std::shared_ptr<MeshedSection>> cache_;
};

std::string SummaryRow(const MemberResult& r)
{
    std::string line = FormatD(r.row) + "," + CsvField(r.member) + "," + CsvField(r.section) + "," + CsvField(r.loads) +
                       "," + CsvField(r.mesh.meshSize) + "," + CsvField(r.mesh.concreteGrade) + "," +
                       CsvField(r.mesh.rebarGrade) + "," + CsvField(r.mesh.steelGrade) + ",";
    if (r.status == "ERROR")
        return line + ",,,,,,,,," + r.status + "," + CsvField(r.message);
    // The critical combination as the check command's export line gives it,
    // up to its load fraction (the member's status stands for the verdicts).
    std::string critical = r.criticalLine;
    if (!critical.empty() && critical.back() == ',')
        critical.pop_back();
    const size_t verdict = critical.rfind(',');
    critical = verdict == std::string::npos ? ",,,,," : critical.substr(0, verdict);
    return line + FormatD(r.combinations) + "," + critical + "," + FormatD(r.failed) + "," + FormatD(r.raised) + "," +
           r.status + "," + CsvField(r.message);
}

} // namespace

std::vector<MemberResult> RunBatch(const Schedule& s, const BatchOptions& o, const MemberDoneFn& done)
{
    if (o.shards < 1 || o.shard < 1 || o.shard > o.shards)
        throw InputError("A shard is K/N with 1 <= K <= N; " + FormatD(o.shard) + "/" + FormatD(o.shards) +
                         " is none.");
    MeshSettingsOf(o.mesh);   // the run's grade names
    ReadMinimums(o.minimums); // and minimums are checked before any member
    if (!o.detailsDir.empty()) {
        std::error_code ec;
        fs::create_directories(o.detailsDir, ec);
        if (!fs::is_directory(o.detailsDir))
            throw FileError("Cannot create folder " + Quoted(o.detailsDir) + ". " +
                            (ec ? ec.message() : std::string("A file of that name is in the way.")));
        // A detail file never replaces an input: the folder holds none of them.
        std::set<std::string> folders{s.folder};
        for (const ScheduleRow& r : s.rows)
            for (const std::string* p : {&r.section, &r.loads})
                if (!p->empty())
                    folders.insert(fs::path(Resolve(s.folder, *p)).parent_path().string());
        for (const std::string& f : folders)
            if (fs::equivalent(f.empty() ? "." : f, o.detailsDir, ec))
                throw FileError("Cannot write the details into " + Quoted(o.detailsDir) +
                                ". It is a folder of the schedule's input files; give a folder of their own.");
    }
    BatchRun run(s, o);
    return run.Run(done);
}

std::vector<std::string> BatchSummaryLines(const Schedule& s, const BatchOptions& o,
                                           const std::vector<MemberResult>& results)
{
    const MeshNames& n = o.mesh;
    std::vector<std::string> lines{SUMMARY_TITLE,
                                   "# schedule " + CsvField(s.name) + ": " +
                                       FormatD(static_cast<long long>(s.rows.size())) + " members, FNV-1a 64 digest " +
                                       s.digest,
                                   "# minimums: " + MinimumsText(ReadMinimums(o.minimums)),
                                   "# mesh: size " + CsvField(n.meshSize) + ", concrete " + CsvField(n.concreteGrade) +
                                       ", rebar " + CsvField(n.rebarGrade) + ", steel " + CsvField(n.steelGrade) +
                                       " (a member's mesh_size and grade columns replace them)"};
    if (o.shards > 1)
        lines.push_back(SHARD_PREFIX + FormatD(o.shard) + "/" + FormatD(o.shards));
    lines.push_back(BATCH_SUMMARY_HEADER);
    for (const MemberResult& r : results)
        lines.push_back(SummaryRow(r));
    return lines;
}

namespace {

struct Part {
    std::string name;
    std::vector<std::string> header; // the comment lines but the shard's, and the column header
    long long members = 0;
};

std::string DigestLine(const std::vector<std::string>& header)
{
    for (const std::string& l : header)
        if (l.rfind("# schedule ", 0) == 0)
            return l;
    return "";
}

} // namespace

std::vector<std::string> MergeBatchSummaries(const std::vector<std::pair<std::string, std::vector<std::string>>>& parts)
{
    if (parts.empty())
        throw InputError("There is no summary to merge.");
    std::optional<Part> first;
    std::map<long long, std::pair<std::string, const std::string*>> rows; // row -> (part, line)
    for (const auto& [name, lines] : parts) {
        Part p{name, {}, 0};
        size_t i = 0;
        if (lines.empty() || lines[0] != SUMMARY_TITLE)
            throw InputError(Quoted(name) + " is not a summary of korsec-cli batch (its first line is not \"" +
                             SUMMARY_TITLE + "\").");
        for (; i < lines.size() && lines[i].rfind("#", 0) == 0; ++i)
            if (lines[i].rfind(SHARD_PREFIX, 0) != 0)
                p.header.push_back(lines[i]);
        if (i == lines.size() || lines[i] != BATCH_SUMMARY_HEADER)
            throw InputError(Quoted(name) + " is not a summary of korsec-cli batch (no column header \"" +
                             BATCH_SUMMARY_HEADER + "\").");
        p.header.push_back(lines[i++]);
        const std::string digest = DigestLine(p.header);
        const size_t colon = digest.rfind(": ");
        if (colon != std::string::npos)
            p.members = std::atoll(digest.c_str() + colon + 2);
        if (first) {
            if (DigestLine(first->header) != digest)
                throw InputError(Quoted(name) + " and " + Quoted(first->name) +
                                 " are summaries of different schedules (\"" + digest + "\", \"" +
                                 DigestLine(first->header) + "\").");
            for (size_t k = 0; k < std::max(p.header.size(), first->header.size()); ++k) {
                const std::string a = k < p.header.size() ? p.header[k] : "",
                                  b = k < first->header.size() ? first->header[k] : "";
                if (a != b)
                    throw InputError(Quoted(name) + " and " + Quoted(first->name) + " were checked differently (\"" +
                                     a + "\", \"" + b + "\").");
            }
        } else {
            first = p;
        }
        for (; i < lines.size(); ++i) {
            if (Trim(lines[i]).empty())
                continue;
            const size_t comma = lines[i].find(',');
            long long row = 0;
            try {
                row = StrToInt(lines[i].substr(0, comma));
            } catch (const ConversionError&) {
                row = 0;
            }
            if (row < 1 || row > p.members)
                throw InputError(WithLine(Quoted(name) + " holds a line that is no member of the schedule",
                                          LineOf(static_cast<long long>(i) + 1)));
            const auto [at, added] = rows.emplace(row, std::make_pair(name, &lines[i]));
            if (!added)
                throw InputError("Member row " + FormatD(row) + " is in " + Quoted(at->second.first) + " and in " +
                                 Quoted(name) + ": give each shard's summary once.");
        }
    }
    std::string missing;
    int absent = 0;
    for (long long row = 1; row <= first->members; ++row)
        if (!rows.count(row) && ++absent <= 10)
            missing += (missing.empty() ? "" : ", ") + FormatD(row);
    if (absent > 0)
        throw InputError("The summaries hold " + FormatD(static_cast<long long>(rows.size())) + " of the schedule's " +
                         FormatD(first->members) + " members; missing: row" + (absent > 1 ? "s " : " ") + missing +
                         (absent > 10 ? " and " + FormatD(absent - 10) + " more" : "") +
                         ". Merge the summaries of every shard.");
    std::vector<std::string> out = first->header;
    for (const auto& [row, where] : rows)
        out.push_back(*where.second);
    return out;
}

} // namespace korsec
