#pragma once
// A building checked member by member from one schedule: the schedule file,
// the run of its members (each section meshed once per set of mesh inputs,
// the members on several threads, each on its own copy of the meshed
// section), the summary table, and the merge of summaries that were run in
// shards.
#include "analysis/LoadCombinations.h"
#include "mesh/MeshSection.h"

#include <functional>
#include <string>
#include <vector>

namespace korsec {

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

struct Schedule {
    std::string name;   // the file's name, without its folder
    std::string folder; // where relative paths start
    std::string digest; // FNV-1a 64 of the file's bytes, 16 hex digits
    std::vector<ScheduleRow> rows;
};

// The schedule's columns: the header names them (in any order, other columns
// are ignored); member, section and loads are required.
extern const char* const SCHEDULE_COLUMNS; // "member,section,loads[,mesh_size,concrete_grade,rebar_grade,steel_grade]"

// Reads a schedule: a header, then one member per line (blank lines are
// skipped). An unreadable file throws FileError; an empty file, a header
// without a required column or naming one twice, or no member line throw
// InputError. A line that cannot be checked (no member name, section or
// loads, a member name that is no safe file name, a name used before) keeps
// its fault in ScheduleRow::error, naming the schedule's line.
Schedule ReadSchedule(const std::string& path);

// Why a member name cannot be the name of a file inside a folder ("" when it
// can): it is empty, too long, starts with a dot, or holds a path separator, a
// control character or one of < > : " | ? *.
std::string MemberNameFault(const std::string& name);

struct BatchOptions {
    MeshNames mesh;            // the run's mesh inputs
    MemberCheckForm minimums;  // as for every member
    int jobs = 1;              // members checked at the same time
    int shard = 1, shards = 1; // this run checks the members whose position (from 0) modulo shards is shard - 1
    std::string detailsDir;    // each member's export lines go to DIR/<member>.csv ("" for none)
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

// Checks the schedule's members of this shard, as the check command checks
// one: the section opened and meshed (once for every member with the same
// section and mesh inputs), the load file imported, every combination
// checked. A member that fails becomes an ERROR result and the others go on.
// The results are in schedule order and do not depend on the job count.
// Invalid run options (a grade name, a minimum, the shard) throw before any
// member is checked.
std::vector<MemberResult> RunBatch(const Schedule& s, const BatchOptions& o, const MemberDoneFn& done = {});

// The summary: comment lines that say how the results were obtained (the
// schedule's name, member count and digest, the minimums, the mesh inputs;
// "# shard K/N" for a shard), the column header, one line per result.
std::vector<std::string> BatchSummaryLines(const Schedule& s, const BatchOptions& o,
                                           const std::vector<MemberResult>& results);

// The summary's column header.
extern const char* const BATCH_SUMMARY_HEADER;

// Merges the summaries of a schedule's shards (each given as its name and its
// lines) into the summary of the whole run, members in schedule order. Parts
// of different schedules or of runs with other options, a member found twice
// or missing, or a file that is no summary throw InputError.
std::vector<std::string>
MergeBatchSummaries(const std::vector<std::pair<std::string, std::vector<std::string>>>& parts);

// FNV-1a 64 of bytes, as 16 hex digits.
std::string Fnv1a64(const std::string& bytes);

} // namespace korsec
