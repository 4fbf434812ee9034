#pragma once
// A building checked member by member from one schedule: the schedule file,
// the run of its members (each section meshed once per set of mesh inputs,
// the members on several threads, each on its own copy of the meshed
// section), the summary table, and the merge of summaries that were run in
// shards.
#include "analysis/LoadCombinations.h"
#include "mesh/MeshSection.h"
#include "model/MaterialLibrary.h"
#include "util/TextFile.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korsec {

// FNV-1a 64, fed piece by piece.
class Fnv1a64Digest {
  public:
    void Add(const std::string& bytes);
    std::uint64_t Value() const { return h_; }
    std::string Hex() const; // 16 hex digits

  private:
    std::uint64_t h_ = 14695981039346656037ull;
};

// One member of a schedule: its name, the section file and the load file
// (relative to the schedule's folder unless absolute), and mesh inputs that
// replace the run's for this member (empty: the run's).
struct ScheduleRow {
    int row = 0;        // position among the members, from 1
    long long line = 0; // line of the schedule file
    std::string member, section, loads;
    MeshNames mesh;    // as written; empty texts take the run's
    std::string error; // why the member cannot be checked ("" when it can)
};

// A schedule as its first reading found it. The members stay in the file:
// a run reads them again line by line, so a schedule of millions of members
// costs little more memory than one of a dozen.
struct Schedule {
    std::string path;    // the file, as given
    std::string name;    // the file's name, without its folder
    std::string folder;  // where relative paths start
    std::string digest;  // FNV-1a 64 of the file's bytes, 16 hex digits
    long long members = 0;
    // FNV-1a 64 of the member names that more than one line uses, sorted;
    // only these names are remembered while the members are read.
    std::vector<std::uint64_t> repeatedNames;
};

// The schedule's columns: the header names them (in any order, other columns
// are ignored); member, section and loads are required.
extern const char* const SCHEDULE_COLUMNS; // "member,section,loads[,mesh_size,concrete_grade,rebar_grade,steel_grade]"

// The most members one schedule may hold.
constexpr long long MAX_SCHEDULE_MEMBERS = 100'000'000;

// Reads a schedule as a stream: its header, the member lines counted (blank
// lines are skipped), the digest. An unreadable file throws FileError; an
// empty file, a header without a required column or naming one twice, no
// member line or more than MAX_SCHEDULE_MEMBERS throw InputError.
Schedule ReadSchedule(const std::string& path);

struct ScheduleColumns {
    int member = -1, section = -1, loads = -1, meshSize = -1, concrete = -1, rebar = -1, steel = -1;
};

// The member lines of a schedule, one at a time. A line that cannot be
// checked (no member name, section or loads, a member name that is no safe
// file name, a name used before) keeps its fault in ScheduleRow::error,
// naming the schedule's line.
class ScheduleReader {
  public:
    explicit ScheduleReader(const Schedule& s); // opens the file again and reads its header
    bool Next(ScheduleRow& r);                  // false after the last member

  private:
    const Schedule& s_;
    TextLineReader lines_;
    ScheduleColumns columns_;
    int rows_ = 0;
    std::map<std::string, long long> named_; // the repeated names met so far, with their line
};

// Why a member name cannot be the name of a file inside a folder ("" when it
// can): it is empty, too long, starts with a dot, or holds a path separator, a
// control character or one of < > : " | ? *.
std::string MemberNameFault(const std::string& name);

// A shard "K/N" with 1 <= K <= N; nothing for another text.
std::optional<std::pair<int, int>> ParseShard(const std::string& text);

struct BatchOptions {
    MeshNames mesh;            // the run's mesh inputs
    MemberCheckForm minimums;  // as for every member
    int jobs = 1;              // members checked at the same time
    int shard = 1, shards = 1; // this run checks the members whose position (from 0) modulo shards is shard - 1
    std::string detailsDir;    // each member's export lines go to DIR/<member>.csv ("" for none)
    // The grades' laws every member's section takes, read from the file
    // materialsFile (named in messages and, with its digest, in the summary's
    // head; "" for none).
    MaterialLibrary materials;
    std::string materialsFile, materialsDigest;
    // Where the summary goes ("" or "-": no file). It is refused when it is
    // the schedule, a section or load file the schedule names, or a member's
    // details file, before any member is checked.
    std::string summary;
};

struct MemberResult {
    int row = 0;
    std::string member, section, loads;
    MeshNames mesh; // the inputs the member was meshed with
    int combinations = 0;
    int critical = 0;         // CRIT_FORCE (0 when every combination is a no load)
    std::string criticalLine; // FORCE_CSV_LINE of the critical combination
    std::string combName;
    double P = 0, MX = 0, MY = 0, lambda = 0; // as imported (kN, kNm) and its load fraction
    int failed = 0;                           // combinations whose solve failed (the critical one, if any)
    int raised = 0;                           // combinations the minimums raised
    int noLoad = 0;                           // combinations with no load (no load fraction, never critical)
    std::string status;                       // "OK", "NG" or "ERROR"
    std::string message;                      // the reason of an ERROR, as the check command says it, or why
                                              // an OK member has no critical combination
    std::vector<std::string> messages;        // what meshing and the check said along the way
};

// A member finished: its result, how many of the run's members are done and
// their count. Called from the checking threads, one call at a time.
using MemberDoneFn = std::function<void(const MemberResult& r, int done, int total)>;
// A member's result in schedule order, one call at a time.
using MemberInOrderFn = std::function<void(const MemberResult& r)>;

// Checks the schedule's members of this shard, as the check command checks
// one: the section opened and meshed (once for every member with the same
// section and mesh inputs), the load file imported, every combination
// checked. A member that fails becomes an ERROR result and the others go on.
// Each result goes to inOrder in schedule order as soon as those before it
// are done (a checking thread waits rather than hold more than a few
// thousand results); they do not depend on the job count. Invalid run
// options (a grade name, a minimum, the shard, the details folder, the
// summary's file) throw before any member is checked.
void CheckSchedule(const Schedule& s, const BatchOptions& o, const MemberInOrderFn& inOrder,
                   const MemberDoneFn& done = {});
// The same, the results gathered in schedule order.
std::vector<MemberResult> RunBatch(const Schedule& s, const BatchOptions& o, const MemberDoneFn& done = {});

// The summary's column header.
extern const char* const BATCH_SUMMARY_HEADER;

// The summary, line by line as the results come: comment lines that say how
// the results were obtained (the schedule's name, member count and digest,
// the minimums, the mesh inputs; "# shard K/N" for a shard), the column
// header, one line per result, and a closing line with the row count and the
// FNV-1a 64 digest of every line above it, so that a summary cut short or
// changed shows itself.
class BatchSummaryWriter {
  public:
    using LineFn = std::function<void(const std::string& line)>; // a line, without its end
    explicit BatchSummaryWriter(LineFn out) : out_(std::move(out)) {}
    void Head(const Schedule& s, const BatchOptions& o);
    void Row(const MemberResult& r);
    void Close();

  private:
    friend struct SummaryMerge;
    void Line(const std::string& line, bool row);
    LineFn out_;
    Fnv1a64Digest digest_;
    long long rows_ = 0;
};

// The whole summary of these results.
std::vector<std::string> BatchSummaryLines(const Schedule& s, const BatchOptions& o,
                                           const std::vector<MemberResult>& results);

// The summaries of a schedule's shards, each given as its name and its lines.
using SummaryParts = std::vector<std::pair<std::string, std::vector<std::string>>>;

struct MergeCounts {
    long long rows = 0;   // member rows
    long long errors = 0; // of them with the status ERROR
};

// Merges the summaries of a schedule's shards into the summary of the whole
// run, members in schedule order, and hands its lines to out once every part
// was found sound. A part whose lines do not match its closing digest line,
// that has none (cut short, or written before summaries carried one), or that
// holds a line that is no member row of its shard, parts of different
// schedules or of runs with other options, a member found twice or missing,
// or a file that is no summary throw InputError naming the part and its line.
MergeCounts MergeBatchSummaries(const SummaryParts& parts, const BatchSummaryWriter::LineFn& out);
// The same, the merged summary's lines returned.
std::vector<std::string> MergeBatchSummaries(const SummaryParts& parts);
// The same for summary files, read line by line (twice: every part is
// checked before anything is merged), so that the merge keeps 2 bytes per
// member besides a line of each part.
MergeCounts MergeBatchSummaryFiles(const std::vector<std::string>& paths, const BatchSummaryWriter::LineFn& out);

// FNV-1a 64 of bytes, as 16 hex digits.
std::string Fnv1a64(const std::string& bytes);

} // namespace korsec
