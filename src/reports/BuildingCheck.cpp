#include "reports/BuildingCheck.h"

#include "model/SectionFile.h"
#include "util/Errors.h"
#include "util/Format.h"
#include "util/SafeWrite.h"
#include "util/TextFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>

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

ScheduleColumns ReadHeader(const std::string& line, const std::string& name)
{
    std::string text = line;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) // a byte order mark, as spreadsheets write one
        text.erase(0, 3);
    const std::vector<std::string> f = getstr(text);
    ScheduleColumns c;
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

void Fnv1a64Digest::Add(const std::string& bytes)
{
    for (unsigned char c : bytes) {
        h_ ^= c;
        h_ *= 1099511628211ull;
    }
}

std::string Fnv1a64Digest::Hex() const
{
    static const char* const hex = "0123456789abcdef";
    std::string out(16, '0');
    std::uint64_t h = h_;
    for (int i = 15; i >= 0; --i, h >>= 4)
        out[static_cast<size_t>(i)] = hex[h & 15];
    return out;
}

std::string Fnv1a64(const std::string& bytes)
{
    Fnv1a64Digest d;
    d.Add(bytes);
    return d.Hex();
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

namespace {

std::uint64_t NameHash(const std::string& name)
{
    Fnv1a64Digest d;
    d.Add(name);
    return d.Value();
}

// FNV-1a 64 of a file's bytes, read a piece at a time.
std::string FileDigest(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    Fnv1a64Digest d;
    std::string chunk(size_t{1} << 16, '\0');
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        d.Add(chunk.substr(0, static_cast<size_t>(in.gcount())));
    }
    if (in.bad())
        throw FileError("Cannot read file " + Quoted(path) + ".");
    return d.Hex();
}

} // namespace

ScheduleReader::ScheduleReader(const Schedule& s) : s_(s), lines_(s.path)
{
    std::string header;
    if (!lines_.Next(header) || Trim(header).empty())
        throw InputError("The schedule " + Quoted(s.name) + " is empty: its first line names the columns " +
                         SCHEDULE_COLUMNS + ", each further line a member.");
    columns_ = ReadHeader(header, s.name);
}

bool ScheduleReader::Next(ScheduleRow& r)
{
    std::string line;
    do {
        if (!lines_.Next(line))
            return false;
    } while (Trim(line).empty());
    const std::vector<std::string> f = getstr(line);
    const ScheduleColumns& c = columns_;
    r = ScheduleRow{};
    r.row = ++rows_;
    r.line = lines_.LineNumber();
    r.member = Field(f, c.member);
    r.section = Field(f, c.section);
    r.loads = Field(f, c.loads);
    r.mesh = {Field(f, c.meshSize), Field(f, c.concrete), Field(f, c.rebar), Field(f, c.steel)};
    std::string fault = MemberNameFault(r.member);
    // Only a name that the first reading found on several lines can have been used before.
    const bool repeated = fault.empty() && std::binary_search(s_.repeatedNames.begin(), s_.repeatedNames.end(),
                                                              NameHash(r.member));
    if (const auto before = named_.find(r.member); repeated && before != named_.end())
        fault = "The member name " + Quoted(r.member) + " is used before, on line " + FormatD(before->second) + ".";
    if (fault.empty() && r.section.empty())
        fault = "The member " + Quoted(r.member) + " has no section file.";
    if (fault.empty() && r.loads.empty())
        fault = "The member " + Quoted(r.member) + " has no load file.";
    if (!fault.empty())
        r.error = WithLine(fault, LineOf(r.line));
    else if (repeated)
        named_.emplace(r.member, r.line);
    return true;
}

Schedule ReadSchedule(const std::string& path)
{
    Schedule s;
    s.path = path;
    s.name = fs::path(path).filename().string();
    s.folder = fs::path(path).parent_path().string();
    if (s.folder.empty())
        s.folder = ".";
    // The names of the members, 8 bytes each, to find those used twice.
    std::vector<std::uint64_t> names;
    {
        ScheduleReader reader(s);
        ScheduleRow r;
        while (reader.Next(r)) {
            if (++s.members > MAX_SCHEDULE_MEMBERS)
                throw InputError("The schedule " + Quoted(s.name) + " has more than " +
                                 FormatD(MAX_SCHEDULE_MEMBERS) +
                                 " members, the most one run checks; split it into several schedules.");
            if (MemberNameFault(r.member).empty())
                names.push_back(NameHash(r.member));
        }
    }
    if (s.members == 0)
        throw InputError("The schedule " + Quoted(s.name) +
                         " has no member: after its header, each line names a "
                         "member, its section file and its load file.");
    s.digest = FileDigest(path);
    std::sort(names.begin(), names.end());
    for (size_t i = 1; i < names.size(); ++i)
        if (names[i] == names[i - 1] && (s.repeatedNames.empty() || s.repeatedNames.back() != names[i]))
            s.repeatedNames.push_back(names[i]);
    return s;
}

namespace {

// A section meshed once for every member that uses it with the same inputs.
struct MeshedSection {
    std::once_flag once;
    std::optional<SectionModel> model;
    std::string error;
    std::vector<std::string> messages;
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

// The file a path leads to: symbolic links followed, also one whose file is
// not there yet, as SafeWrite writes through them.
fs::path WrittenPath(const std::string& path)
{
    std::error_code ec;
    fs::path p(path);
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        const fs::path to = fs::read_symlink(p, ec);
        if (ec)
            break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    const fs::path resolved = fs::weakly_canonical(p, ec);
    return ec ? fs::absolute(p).lexically_normal() : resolved;
}

fs::path DetailsFile(const std::string& dir, const std::string& member)
{
    return fs::path(dir) / (member + ".csv");
}

// Writes the member's export lines (as `check` prints them) to DIR/<member>.csv.
// The name is a safe file name; a link planted there is not followed out of DIR.
void WriteDetails(const std::string& dir, const std::string& member, const SectionModel& m)
{
    const fs::path file = DetailsFile(dir, member);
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

    // The run's laws on a member's section, as --materials gives them to the
    // check command; a refusal names the library's file.
    void WithMaterials(SectionModel& m, const MeshSettings& settings) const
    {
        if (o_.materials.Empty())
            return;
        ApplyMaterialLibrary(m, o_.materials, settings.concreteGradeItem + 1, o_.materialsFile);
    }

    // Reads the schedule once before any member is checked: refuses a
    // details folder that holds inputs and a summary file that is an input
    // or a details file, counts this shard's members and the users of each
    // meshed section (so it can go when the last is done), then makes the
    // details folder.
    void Prepare()
    {
        const bool details = !o_.detailsDir.empty();
        std::error_code ec;
        const bool detailsThere = details && fs::is_directory(o_.detailsDir, ec);
        const fs::path detailsPath = details ? WrittenPath(o_.detailsDir) : fs::path();
        const bool summaryFile = !o_.summary.empty() && o_.summary != "-";
        const fs::path summaryPath = summaryFile ? WrittenPath(o_.summary) : fs::path();
        struct stat out {};
        const bool summaryThere = summaryFile && ::stat(o_.summary.c_str(), &out) == 0;
        if (summaryThere)
            RefuseInputAsOutput(o_.summary, {s_.path});
        // The files compared with the summary's, by device and inode; a
        // section named by many members is looked at once.
        std::unordered_set<std::string> compared;
        const auto refuseInput = [&](const std::string& input) {
            struct stat in {};
            if (input.empty() || !compared.insert(input).second || ::stat(input.c_str(), &in) != 0)
                return;
            if (in.st_dev == out.st_dev && in.st_ino == out.st_ino)
                RefuseInputAsOutput(o_.summary, {input});
            if (compared.size() > (size_t{1} << 16))
                compared.clear();
        };
        std::set<std::string> folders;
        const auto refuseFolder = [&](const std::string& folder) {
            if (detailsThere && folders.insert(folder).second &&
                fs::equivalent(folder.empty() ? "." : folder, o_.detailsDir, ec))
                throw FileError("Cannot write the details into " + Quoted(o_.detailsDir) +
                                ". It is a folder of the schedule's input files; give a folder of their own.");
        };
        refuseFolder(s_.folder);
        ScheduleReader reader(s_);
        ScheduleRow r;
        for (long long position = 0; reader.Next(r); ++position) {
            const std::string section = r.section.empty() ? "" : Resolve(s_.folder, r.section);
            const std::string loads = r.loads.empty() ? "" : Resolve(s_.folder, r.loads);
            if (details) {
                for (const std::string* p : {&section, &loads})
                    if (!p->empty())
                        refuseFolder(fs::path(*p).parent_path().string());
                // A details file may not be there yet: compared by where it goes.
                if (summaryFile && MemberNameFault(r.member).empty() &&
                    summaryPath == detailsPath / (r.member + ".csv"))
                    throw FileError("Cannot create file " + Quoted(o_.summary) + ". It is the details file of the member " +
                                    Quoted(r.member) + " (line " + FormatD(r.line) +
                                    " of the schedule), which this run writes; give the summary a name of its own.");
            }
            if (summaryThere) {
                refuseInput(section);
                refuseInput(loads);
                if (details)
                    refuseInput(DetailsFile(o_.detailsDir, r.member).string());
            }
            if (Mine(position)) {
                ++count_;
                if (r.error.empty())
                    ++users_[NameHash(KeyOf(r))];
            }
        }
        if (details) {
            fs::create_directories(o_.detailsDir, ec);
            if (!fs::is_directory(o_.detailsDir))
                throw FileError("Cannot create folder " + Quoted(o_.detailsDir) + ". " +
                                (ec ? ec.message() : std::string("A file of that name is in the way.")));
        }
    }

    void Run(const MemberInOrderFn& inOrder, const MemberDoneFn& done)
    {
        reader_.emplace(s_);
        const int jobs = std::clamp(o_.jobs, 1, static_cast<int>(std::max(1LL, std::min(count_, 1LL << 20))));
        // A run of fewer members than jobs gives each member's check the jobs left over.
        inner_ = static_cast<int>(std::max(1LL, o_.jobs / std::max(1LL, count_)));
        std::vector<std::exception_ptr> errors;
        const auto work = [&] {
            try {
                Work(inOrder, done);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(mutex_);
                stop_ = true;
                errors.push_back(std::current_exception());
                room_.notify_all();
            }
        };
        std::vector<std::thread> threads;
        for (int j = 1; j < jobs; ++j)
            threads.emplace_back(work);
        work();
        for (std::thread& t : threads)
            t.join();
        if (!errors.empty())
            std::rethrow_exception(errors.front());
        if (position_ != s_.members || written_ != count_)
            throw InputError("The schedule " + Quoted(s_.name) +
                             " changed while its members were checked; run it again.");
    }

  private:
    // At most this many results wait for one before them that is not done.
    static constexpr long long WINDOW = 4096;

    bool Mine(long long position) const { return position % o_.shards == o_.shard - 1; }

    std::string KeyOf(const ScheduleRow& r) const
    {
        return MeshKey(Resolve(s_.folder, r.section), Effective(r.mesh, o_.mesh));
    }

    // Takes the next member of this shard, checks it, and hands the results
    // on in schedule order, until the schedule ends.
    void Work(const MemberInOrderFn& inOrder, const MemberDoneFn& done)
    {
        for (;;) {
            ScheduleRow row;
            long long index = 0;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                room_.wait(lock, [&] { return stop_ || taken_ - written_ < WINDOW; });
                if (stop_ || !NextMine(row))
                    return;
                index = taken_++;
            }
            MemberResult result = Member(row);
            const std::lock_guard<std::mutex> lock(mutex_);
            ++finished_;
            if (done)
                done(result, static_cast<int>(finished_), static_cast<int>(count_));
            waiting_.emplace(index, std::move(result));
            for (auto it = waiting_.begin(); it != waiting_.end() && it->first == written_;
                 it = waiting_.erase(it), ++written_)
                if (inOrder)
                    inOrder(it->second);
            room_.notify_all();
        }
    }

    bool NextMine(ScheduleRow& row)
    {
        while (reader_->Next(row))
            if (Mine(position_++))
                return true;
        return false;
    }

    std::shared_ptr<MeshedSection> Entry(const std::string& key)
    {
        const std::lock_guard<std::mutex> lock(cacheMutex_);
        std::shared_ptr<MeshedSection>& e = cache_[key];
        if (!e)
            e = std::make_shared<MeshedSection>();
        return e;
    }

    // The meshed section goes when its last user is done. (Two keys with one
    // hash count together: the first one's model stays longer, nothing else.)
    void Release(const std::string& key)
    {
        const std::lock_guard<std::mutex> lock(cacheMutex_);
        const auto users = users_.find(NameHash(key));
        if (users != users_.end() && --users->second == 0) {
            users_.erase(users);
            cache_.erase(key);
        }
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
        const std::string key = KeyOf(r);
        const std::shared_ptr<MeshedSection> e = Entry(key);
        try {
            // As the check command: the grade names, the section and its mesh, then the loads.
            const MeshSettings settings = MeshSettingsOf(out.mesh);
            std::call_once(e->once, [&] {
                try {
                    RecordingNotifier n;
                    e->model = OpenAndMesh(Resolve(s_.folder, r.section), settings, n);
                    WithMaterials(*e->model, settings);
                    e->messages = std::move(n.messages);
                } catch (const std::exception& x) {
                    e->error = x.what();
                }
            });
            out.messages = e->messages;
            if (!e->error.empty())
                throw InputError(e->error);
            SectionModel m = *e->model; // the member's own copy
            RecordingNotifier n;
            CheckLoadFile(m, Resolve(s_.folder, r.loads), o_.minimums, n, {}, {}, inner_);
            out.messages.insert(out.messages.end(), n.messages.begin(), n.messages.end());
            Collect(m, out);
            if (!o_.detailsDir.empty())
                WriteDetails(o_.detailsDir, r.member, m);
        } catch (const std::exception& x) {
            Fail(out, x.what());
        }
        Release(key);
        return out;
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
    int inner_ = 1;
    long long count_ = 0; // this shard's members
    std::optional<ScheduleReader> reader_;
    std::mutex mutex_; // guards what follows up to the cache
    std::condition_variable room_;
    bool stop_ = false;
    long long position_ = 0; // members read, of every shard
    long long taken_ = 0, finished_ = 0, written_ = 0;
    std::map<long long, MemberResult> waiting_; // done, but one before them is not
    std::mutex cacheMutex_;
    std::unordered_map<std::uint64_t, int> users_; // by the hash of the mesh key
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

void CheckSchedule(const Schedule& s, const BatchOptions& o, const MemberInOrderFn& inOrder,
                   const MemberDoneFn& done)
{
    if (o.shards < 1 || o.shard < 1 || o.shard > o.shards)
        throw InputError("A shard is K/N with 1 <= K <= N; " + FormatD(o.shard) + "/" + FormatD(o.shards) +
                         " is none.");
    MeshSettingsOf(o.mesh);   // the run's grade names
    ReadMinimums(o.minimums); // and minimums are checked before any member
    BatchRun run(s, o);
    run.Prepare();
    run.Run(inOrder, done);
}

std::vector<MemberResult> RunBatch(const Schedule& s, const BatchOptions& o, const MemberDoneFn& done)
{
    std::vector<MemberResult> results;
    CheckSchedule(s, o, [&](const MemberResult& r) { results.push_back(r); }, done);
    return results;
}

void BatchSummaryWriter::Line(const std::string& line, bool row)
{
    digest_.Add(line);
    digest_.Add("\n");
    rows_ += row ? 1 : 0;
    out_(line);
}

namespace {

std::string FileNameOf(const std::string& path)
{
    return fs::path(path).filename().string();
}

} // namespace

void BatchSummaryWriter::Head(const Schedule& s, const BatchOptions& o)
{
    const MeshNames& n = o.mesh;
    Line(SUMMARY_TITLE, false);
    Line("# schedule " + CsvField(s.name) + ": " + FormatD(s.members) + " members, FNV-1a 64 digest " + s.digest,
         false);
    Line("# minimums: " + MinimumsText(ReadMinimums(o.minimums)), false);
    Line("# mesh: size " + CsvField(n.meshSize) + ", concrete " + CsvField(n.concreteGrade) + ", rebar " +
             CsvField(n.rebarGrade) + ", steel " + CsvField(n.steelGrade) +
             " (a member's mesh_size and grade columns replace them)",
         false);
    if (!o.materialsFile.empty())
        Line("# materials: " + CsvField(FileNameOf(o.materialsFile)) + ", FNV-1a 64 digest " + o.materialsDigest,
             false);
    if (o.shards > 1)
        Line(SHARD_PREFIX + FormatD(o.shard) + "/" + FormatD(o.shards), false);
    Line(BATCH_SUMMARY_HEADER, false);
}

void BatchSummaryWriter::Row(const MemberResult& r)
{
    Line(SummaryRow(r), true);
}

namespace {

const char* const CLOSING_PREFIX = "# end of summary: ";

std::string ClosingLine(long long rows, const std::string& digest)
{
    return CLOSING_PREFIX + FormatD(rows) + (rows == 1 ? " row" : " rows") +
           ", FNV-1a 64 digest of the lines above " + digest;
}

} // namespace

void BatchSummaryWriter::Close()
{
    out_(ClosingLine(rows_, digest_.Hex()));
}

std::vector<std::string> BatchSummaryLines(const Schedule& s, const BatchOptions& o,
                                           const std::vector<MemberResult>& results)
{
    std::vector<std::string> lines;
    BatchSummaryWriter w([&](const std::string& l) { lines.push_back(l); });
    w.Head(s, o);
    for (const MemberResult& r : results)
        w.Row(r);
    w.Close();
    return lines;
}

namespace {

constexpr size_t SUMMARY_COLUMNS = 19;
constexpr size_t STATUS_COLUMN = 17;

// A summary line split at its commas as CsvField quotes; nothing when its
// quotes do not close.
std::optional<std::vector<std::string>> SplitSummaryRow(const std::string& line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"')
                fields.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else
                quoted = false;
        } else if (c == '"' && fields.back().empty()) {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    if (quoted)
        return std::nullopt;
    return fields;
}

// Why a line is no member row of a summary ("" when it is one); its row
// number and whether its status is ERROR.
std::string RowFault(const std::string& line, long long& row, bool& error)
{
    const std::optional<std::vector<std::string>> f = SplitSummaryRow(line);
    if (!f)
        return "a quoted field does not close";
    if (f->size() != SUMMARY_COLUMNS)
        return "it has " + FormatD(static_cast<long long>(f->size())) + (f->size() == 1 ? " column" : " columns") +
               " where a row has " + FormatD(static_cast<long long>(SUMMARY_COLUMNS));
    try {
        row = StrToInt((*f)[0]);
    } catch (const ConversionError&) {
        return "its row number \"" + EscapeControlBytes((*f)[0]) + "\" is no number";
    }
    const std::string& status = (*f)[STATUS_COLUMN];
    if (status != "OK" && status != "NG" && status != "ERROR")
        return "its status \"" + EscapeControlBytes(status) + "\" is none of OK, NG, ERROR";
    error = status == "ERROR";
    return "";
}

struct Part {
    std::string name;
    std::vector<std::string> header; // the comment lines but the shard's, and the column header
    long long members = 0;
    int shard = 1, shards = 1;
};

std::string DigestLine(const std::vector<std::string>& header)
{
    for (const std::string& l : header)
        if (l.rfind("# schedule ", 0) == 0)
            return l;
    return "";
}

} // namespace

std::optional<std::pair<int, int>> ParseShard(const std::string& text)
{
    const size_t slash = text.find('/');
    try {
        if (slash != std::string::npos) {
            const int k = StrToInt(text.substr(0, slash)), n = StrToInt(text.substr(slash + 1));
            if (k >= 1 && n >= 1 && k <= n)
                return std::make_pair(k, n);
        }
    } catch (const ConversionError&) {
    }
    return std::nullopt;
}

// A part's lines, one at a time from its first; false after the last.
using LineCursor = std::function<bool(std::string& line)>;

// The merge reaches into the writer to check a part's lines against its closing line.
struct SummaryMerge {
    static MergeCounts Run(const std::vector<std::string>& names, const std::function<LineCursor(size_t)>& open,
                           const BatchSummaryWriter::LineFn& merged);
};

MergeCounts MergeBatchSummaries(const SummaryParts& parts, const BatchSummaryWriter::LineFn& out)
{
    std::vector<std::string> names;
    for (const auto& part : parts)
        names.push_back(part.first);
    return SummaryMerge::Run(
        names,
        [&](size_t k) -> LineCursor {
            return [&lines = parts[k].second, i = size_t{0}](std::string& line) mutable {
                if (i == lines.size())
                    return false;
                line = lines[i++];
                return true;
            };
        },
        out);
}

std::vector<std::string> MergeBatchSummaries(const SummaryParts& parts)
{
    std::vector<std::string> lines;
    MergeBatchSummaries(parts, [&](const std::string& l) { lines.push_back(l); });
    return lines;
}

MergeCounts MergeBatchSummaryFiles(const std::vector<std::string>& paths, const BatchSummaryWriter::LineFn& out)
{
    return SummaryMerge::Run(
        paths,
        [&](size_t k) -> LineCursor {
            auto reader = std::make_shared<TextLineReader>(paths[k]);
            return [reader](std::string& line) { return reader->Next(line); };
        },
        out);
}

MergeCounts SummaryMerge::Run(const std::vector<std::string>& names, const std::function<LineCursor(size_t)>& open,
                              const BatchSummaryWriter::LineFn& merged)
{
    if (names.empty())
        throw InputError("There is no summary to merge.");
    // The part that holds each member row (its index from 1; 0: none yet).
    if (names.size() > 0xffff)
        throw InputError("There are more than 65535 summaries to merge; merge them in groups.");
    std::vector<std::uint16_t> owner;
    std::vector<size_t> headLines(names.size());
    std::optional<Part> first;
    MergeCounts counts;
    // Every part is read through and checked first; only then is anything merged.
    for (size_t k = 0; k < names.size(); ++k) {
        const std::string& name = names[k];
        const LineCursor next = open(k);
        std::string line;
        long long at = 0; // the line just read, from 1
        const auto read = [&] { return next(line) && ++at > 0; };
        const auto refuse = [&](const std::string& why) {
            throw InputError(WithLine(Quoted(name) + " " + why, LineOf(at)));
        };
        if (!read() || line != SUMMARY_TITLE)
            throw InputError(Quoted(name) + " is not a summary of korsec-cli batch (its first line is not \"" +
                             SUMMARY_TITLE + "\").");
        Part p{name, {line}, 0};
        BatchSummaryWriter check([](const std::string&) {});
        check.Line(line, false);
        bool more = read();
        for (; more && line.rfind("#", 0) == 0 && line.rfind(CLOSING_PREFIX, 0) != 0; more = read()) {
            check.Line(line, false);
            if (line.rfind(SHARD_PREFIX, 0) != 0) {
                p.header.push_back(line);
                continue;
            }
            const auto shard = ParseShard(line.substr(std::string(SHARD_PREFIX).size()));
            if (!shard)
                refuse("names no shard K/N in \"" + EscapeControlBytes(line) + "\".");
            std::tie(p.shard, p.shards) = *shard;
        }
        if (!more || line != BATCH_SUMMARY_HEADER)
            throw InputError(Quoted(name) + " is not a summary of korsec-cli batch (no column header \"" +
                             BATCH_SUMMARY_HEADER + "\").");
        check.Line(line, false);
        p.header.push_back(line);
        headLines[k] = static_cast<size_t>(at);
        const std::string digest = DigestLine(p.header);
        const size_t colon = digest.rfind(": ");
        if (colon != std::string::npos)
            p.members = std::atoll(digest.c_str() + colon + 2);
        if (first) {
            if (DigestLine(first->header) != digest)
                throw InputError(Quoted(name) + " and " + Quoted(first->name) +
                                 " are summaries of different schedules (\"" + digest + "\", \"" +
                                 DigestLine(first->header) + "\").");
            for (size_t h = 0; h < std::max(p.header.size(), first->header.size()); ++h) {
                const std::string a = h < p.header.size() ? p.header[h] : "",
                                  b = h < first->header.size() ? first->header[h] : "";
                if (a != b)
                    throw InputError(Quoted(name) + " and " + Quoted(first->name) + " were checked differently (\"" +
                                     a + "\", \"" + b + "\").");
            }
        } else {
            if (p.members < 0 || p.members > MAX_SCHEDULE_MEMBERS)
                throw InputError(Quoted(name) + " names " + FormatD(p.members) + " members, more than a schedule " +
                                 "may hold (" + FormatD(MAX_SCHEDULE_MEMBERS) + ").");
            first = p;
            owner.assign(static_cast<size_t>(p.members) + 1, 0);
        }
        // The member rows, in schedule order, up to the closing line.
        std::string closing;
        long long last = 0;
        while (read()) {
            if (line.rfind(CLOSING_PREFIX, 0) == 0) {
                closing = line;
                break;
            }
            long long row = 0;
            bool error = false;
            const std::string fault = RowFault(line, row, error);
            if (!fault.empty())
                refuse("holds a line that is no member row: " + fault + ".");
            if (row < 1 || row > p.members)
                refuse("holds a line that is no member of the schedule.");
            if ((row - 1) % p.shards != p.shard - 1)
                refuse("holds row " + FormatD(row) + ", which is not of its shard " + FormatD(p.shard) + "/" +
                       FormatD(p.shards) + ".");
            if (row <= last)
                refuse("holds row " + FormatD(row) + " after row " + FormatD(last) + ".");
            last = row;
            check.Line(line, true);
            counts.errors += error ? 1 : 0;
            std::uint16_t& holder = owner[static_cast<size_t>(row)];
            if (holder != 0)
                throw InputError("Member row " + FormatD(row) + " is in " + Quoted(names[holder - 1u]) + " and in " +
                                 Quoted(name) + ": give each shard's summary once.");
            holder = static_cast<std::uint16_t>(k + 1);
            ++counts.rows;
        }
        if (closing.empty())
            throw InputError(Quoted(name) + " ends without the closing line \"" + CLOSING_PREFIX +
                             "N rows, FNV-1a 64 digest of the lines above ...\": it was cut short, or written by a "
                             "korsec-cli whose summaries had no digest. Without it the rows cannot be trusted; run its "
                             "shard again.");
        if (ClosingLine(check.rows_, check.digest_.Hex()) != closing)
            refuse("was changed after batch wrote it: its lines do not match its closing digest line. Run its shard "
                   "again.");
        while (read())
            if (!Trim(line).empty())
                refuse("holds a line after its closing line.");
    }
    std::string missing;
    long long absent = 0;
    for (size_t row = 1; row < owner.size(); ++row)
        if (owner[row] == 0 && ++absent <= 10)
            missing += (missing.empty() ? "" : ", ") + FormatD(static_cast<long long>(row));
    if (absent > 0)
        throw InputError("The summaries hold " + FormatD(counts.rows) + " of the schedule's " +
                         FormatD(first->members) + " members; missing: row" + (absent > 1 ? "s " : " ") + missing +
                         (absent > 10 ? " and " + FormatD(absent - 10) + " more" : "") +
                         ". Merge the summaries of every shard.");
    // Each part again, its rows taken in turn as the schedule orders them.
    std::vector<LineCursor> parts;
    std::string line;
    for (size_t k = 0; k < names.size(); ++k) {
        parts.push_back(open(k));
        for (size_t h = 0; h < headLines[k]; ++h)
            parts.back()(line);
    }
    BatchSummaryWriter w(merged);
    for (const std::string& l : first->header)
        w.Line(l, false);
    for (size_t row = 1; row < owner.size(); ++row) {
        const size_t k = owner[row] - 1u;
        long long number = 0;
        bool error = false;
        if (!parts[k](line) || !RowFault(line, number, error).empty() || number != static_cast<long long>(row))
            throw InputError(Quoted(names[k]) + " changed while it was merged; merge again.");
        w.Line(line, true);
    }
    w.Close();
    return counts;
}

} // namespace korsec
