#pragma once
// Load combinations: the CSV import and export, the table of the
// combination window, and the member check that finds the critical one.
#include "analysis/LoadFileHeader.h"
#include "analysis/SectionSolver.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korsec {

// Replaces the combinations with the lines of a CSV file: line 1 is a header,
// each further line one combination (field 2 name, fields 3 to 5 the loads;
// stored in kN and kNm, load fractions 0), and returns how it was read.
// - A first line whose P, Mx and My are numbers is no header but the first
//   combination (a file without a header keeps all its loads), read in N and
//   N mm in the order P, Mx, My.
// - Under this program's own export header (No, LoadComb, P, Mx, My,
//   Load_Fraction) the values are in kN and kNm and read as they are, so an
//   export imports again to the same loads.
// - Any other header says the units and the order of the loads, or is
//   refused (HeaderUnits, analysis/LoadFileHeader.h); one that names no unit
//   and no other order reads N and N mm in the order P, Mx, My, whatever its
//   words, as files always were.
// - Every combination line has as many fields as the header (as the first
//   combination when the header is a title of fewer than five fields): a
//   number written with thousands separators ("-6,000,000") is refused, never
//   read as its first digits. Blank lines at the end are ignored.
// The count is set first; a bad number or a refused line stops the import
// there (ConversionError / InputError naming the file line) and the
// combinations from that line on stay empty. Lines are split by getstr
// (model/SectionFile.h).
LoadFileUnits LOAD_FORCE_CSV_FILE(SectionModel& m, const std::vector<std::string>& lines);

// Lines read so far, and the bytes read of the file's size.
using ImportProgressFn = std::function<void(long long lines, std::uintmax_t bytesRead, std::uintmax_t size)>;

// The same import from a file read one line at a time (TextLineReader), so
// that the memory held is that of the combinations, not of the file's text.
// Progress is reported every few thousand lines and at the end. A file that
// cannot be read (FileError) leaves the combinations unchanged.
LoadFileUnits IMPORT_FORCE_CSV_FILE(SectionModel& m, const std::string& path, const ImportProgressFn& progress = {});

// The export lines: header FORCE_CSV_HEADER and one line per combination
// (FORCE_CSV_LINE) in kN and kNm, every value followed by a comma. The load
// fraction and the verdict are those of LoadFractionText and Verdict: both
// empty for a combination not checked, "" and "no load" for a no load.
extern const char* const FORCE_CSV_HEADER; // "No,LoadComb,P,Mx,My,Load_Fraction,Verdict,"
std::string FORCE_CSV_LINE(const SectionModel& m, int i);
// The same line for combination f numbered `no`.
std::string FORCE_CSV_LINE(const TFORCE& f, long long no);
std::vector<std::string> SAVE_FORCE_CSV_FILE(const SectionModel& m);

// The three "Min Axial and Moment(for Iteration)" edits as typed. At 0 the
// member check solves every load as given.
struct MemberCheckForm {
    std::string minPText = "0";
    std::string minMxText = "0";
    std::string minMyText = "0";
};

// The minimums as numbers (kN, kNm); a text that does not convert throws
// ConversionError.
struct CheckMinimums {
    double P = 0, MX = 0, MY = 0;
};
CheckMinimums ReadMinimums(const MemberCheckForm& form);

// A combination's verdict: "OK" when its load fraction is at least 1, "NG"
// when it is less, "failed" when the solve failed (there is no load
// fraction), "no load" for an all-zero load, "" while it is not checked.
std::string Verdict(const TFORCE& f);
// Its load fraction as shown: "1.036", or "" where there is none (not
// checked, failed, no load).
std::string LoadFractionText(const TFORCE& f);

// The verdicts of a check, counted.
struct CheckTally {
    int ok = 0, ng = 0, failed = 0, noLoad = 0, notChecked = 0;
    void Add(const TFORCE& f);
    int Count() const { return ok + ng + failed + noLoad + notChecked; }
};

// The check in one line: "5 combinations: 4 OK, 1 NG; critical WIND1,
// λ = 0.538". Failed solves, no loads and combinations not checked (changed
// since) are counted after the NG ("3 OK, 1 NG, 1 failed, 1 no load"); a
// failed critical reads "critical ULS3, failed"; the critical part is left
// out while there is no CRIT_FORCE. "" before any combination was checked.
std::string CheckSummary(const SectionModel& m);
// The same from the counts and the critical combination (none: nullptr).
std::string CheckSummary(const CheckTally& t, const TFORCE* critical);

// The table's columns.
enum ForceColumn { FC_NO, FC_NAME, FC_P, FC_MX, FC_MY, FC_FRACTION, FC_VERDICT, FC_COUNT };

// The combination window's table: the count box and the rows (header
// first). Given the minimums of the check, a combination they raised shows
// the load as solved, its raised components marked (`raised`, and "*" after
// the number); otherwise the loads as imported.
struct ForceTable {
    std::string countText;
    std::vector<std::array<std::string, FC_COUNT>> rows;
    std::vector<std::array<bool, 3>> raised; // per combination (from 0): P, MX, MY raised
    std::string summary;                     // CheckSummary
};
ForceTable UPDATE_FORCE_TABLE(const SectionModel& m, const std::optional<CheckMinimums>& solvedWith = {});
// Its header row, and one row for combination i (from 1).
std::array<std::string, FC_COUNT> ForceTableHeader();
std::array<std::string, FC_COUNT> ForceTableRow(const SectionModel& m, int i,
                                                const std::optional<CheckMinimums>& solvedWith,
                                                std::array<bool, 3>* raised = nullptr);
// The same, but nothing at all while there is no combination.
std::optional<ForceTable> SHOW_FORCE_DATA(const SectionModel& m,
                                          const std::optional<CheckMinimums>& solvedWith = {});

// A table cell's text as the engineer typed it, for combination i (from 1)
// and an editable column (name, P, MX, MY; kN and kNm). A number that does
// not convert leaves the combination as it is and returns the message; a
// changed value clears the combination's result and CRIT_FORCE (they are no
// longer those of the loads). The fault is "" when the text was taken.
struct CellEdit {
    std::string fault;
    bool changed = false; // the combination's name or load changed
};
CellEdit SetForceCell(SectionModel& m, int i, int column, const std::string& text);
// "Combination 3, P: 'abc' is not a valid floating point value"
std::string CellFaultText(int i, int column, const std::string& fault);
bool EditableForceColumn(int column);
// A new combination (name COMB_n, zero loads, not checked) before combination
// `at` (from 1; NFORCE + 1 appends); CRIT_FORCE is cleared.
void InsertCombination(SectionModel& m, int at);
// Removes the combinations with these numbers (from 1; others are ignored);
// CRIT_FORCE is cleared when any is removed.
void DeleteCombinations(SectionModel& m, std::vector<int> numbers);
// Rows of cells as a spreadsheet puts them on the clipboard: lines ending in
// CR LF or LF, cells separated by tabs; the final line end ends the last row.
std::vector<std::vector<std::string>> SplitPastedCells(const std::string& text);
// A cell that was not taken: combination i (from 1), column, message.
struct CellFault {
    int combination = 0, column = 0;
    std::string message;
};
// Pastes CELLS with their first cell at combination `at` and COLUMN:
// combinations are appended as the rows need; cells beyond the table's
// columns, in the number column or in the result columns are ignored. Every
// other cell goes through SetForceCell; those refused are returned.
std::vector<CellFault> PasteForceCells(SectionModel& m, int at, int column,
                                       const std::vector<std::vector<std::string>>& cells);

// The "Critical Load Comb" group (and the analysis window's "Load Checking"
// group): index, name, load fraction, P, MX, MY as shown.
struct CriticalCombTexts {
    std::string index, combName, loadFraction, P, MX, MY;
};
// The texts of CRIT_FORCE, or nothing while no check has found one (or the
// index no longer names a combination). A failed critical combination has
// the load fraction "failed".
std::optional<CriticalCombTexts> CriticalCombination(const SectionModel& m);

// The load the member check solves for a combination: every component whose
// magnitude is below its minimum raised to it (a zero axial force stays 0, a
// zero moment becomes the positive minimum). Given in the signs of the
// imported load, so that it can stand beside it.
struct SolvedLoad {
    double P = 0, MX = 0, MY = 0;
    bool raised = false; // some component differs from the imported one
};
SolvedLoad SolvedCombinationLoad(const TFORCE& f, const CheckMinimums& k);

// How many combinations the minimums change, and the sentence that says so
// ("" when they change none).
int RaisedCombinations(const SectionModel& m, const CheckMinimums& k);
std::string RaisedLoadsNote(const SectionModel& m, const CheckMinimums& k);
// The sentence for `raised` of `count` combinations.
std::string RaisedLoadsNote(long long raised, long long count, const CheckMinimums& k);

// The minimums as a report states them.
std::string MinimumsText(const CheckMinimums& k);

using ProgressFn = std::function<void(int percent)>;

// "Check Member": solves every combination with its axial force reversed
// (compression positive), stores the load fractions and their LoadCheck (a
// load that is zero in every component as solved is a no load, not solved
// and without a load fraction), and sets CRIT_FORCE by CriticalIndex. A
// failed solve is kept as Failed, without a load fraction, and the notifier
// hears why, naming the combination (FailedSolveText). Without combinations
// it throws InputError and changes nothing.
// Returns the table as it is refreshed after the check.
//
// With workers > 1 the combinations are split into that many consecutive
// ranges, each solved by its own solver; the load fractions, the messages
// (in combination order), CRIT_FORCE and the state left in the fibers and in
// `solver` are exactly those of the sequential check. Progress is then
// reported from the calling thread as the combinations complete.
ForceTable CheckMember(SectionModel& m, SectionSolver& solver, const MemberCheckForm& form, Notifier& notifier,
                       const ProgressFn& progress = {}, int workers = 1);

// The command line's check of a member: imports the load file at PATH
// (IMPORT_FORCE_CSV_FILE; how it was read into *UNITS when given), checks
// every combination (CheckMember with the given minimums and workers,
// messages to the notifier) and returns RaisedLoadsNote ("" when the
// minimums changed no load).
std::string CheckLoadFile(SectionModel& m, const std::string& path, const MemberCheckForm& form, Notifier& notifier,
                          const ImportProgressFn& reading = {}, const ProgressFn& checking = {}, int workers = 1,
                          LoadFileUnits* units = nullptr);

// The critical combination by the window's rule: the smallest load fraction,
// the last of equal ones; a failed combination is worse than any solved one
// (the last failed one is critical); a no load is never critical (0 when all
// are).
int CriticalIndex(const SectionModel& m);

// Why combination `no` (named `name`) has no load fraction: "Combination 7
// (C7) was not solved: " and what the solver said, its first word in lower
// case.
std::string FailedSolveText(long long no, const std::string& name, const std::string& what);

// One block of a streamed check as solved: m.FORCES[1 .. m.NFORCE] are the
// combinations numbered first .. first + m.NFORCE - 1; reasons[i - 1] is
// FailedSolveText of block entry i ("" unless it failed).
struct CheckedBlock {
    const SectionModel& m;
    long long first;
    const std::vector<std::string>& reasons;
};

// What a streamed check keeps of all its combinations: the counts, how many
// the minimums raised, and the critical combination (number 0 when every
// combination is a no load), and the units and column order the file was
// read in.
struct StreamedCheck {
    CheckTally tally;
    long long raised = 0;
    long long critical = 0;
    TFORCE criticalForce;
    LoadFileUnits units;         // how the file was read
    std::string Summary() const; // CheckSummary
};

// The command line's check of a long load file, holding one block of
// combinations at a time: the file is read once to refuse a bad line before
// anything is solved (the same refusals as IMPORT_FORCE_CSV_FILE, and the
// model is left as it was), then again in blocks of blockSize combinations,
// each solved as CheckMember solves (workers threads, messages to the
// notifier in combination order) and handed to onBlock in file order; the
// block stands in the model's combinations only while it is solved and
// handed on. The outcome, the messages and the blocks' results do not depend
// on blockSize or workers.
StreamedCheck CheckLoadFileInBlocks(SectionModel& m, const std::string& path, const MemberCheckForm& form,
                                    Notifier& notifier, const std::function<void(const CheckedBlock&)>& onBlock,
                                    const ImportProgressFn& reading = {}, const ProgressFn& checking = {},
                                    int workers = 1, int blockSize = 65536);

} // namespace korsec
