#include "reports/BuildingCheck.h"
#include "support/Paths.h"
#include "util/Errors.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace korsec;
using korsec::test::OutputPath;
using korsec::test::SourcePath;

namespace {

// A schedule in the tests' output folder over the building example's
// sections and loads (absolute paths), written as given.
std::string WriteSchedule(const std::string& name, const std::string& text)
{
    const std::string path = OutputPath(name);
    WriteFileBytes(path, text);
    return path;
}

std::string Member(const std::string& name, const std::string& section, const std::string& loads)
{
    return name + "," + SourcePath("examples/" + section) + "," + SourcePath("examples/building/loads/" + loads) + "\n";
}

// Two members on one section with different loads, one on another section,
// one whose section is missing.
std::string FourMembers()
{
    return "member,section,loads\n" + Member("C1", "column800x1000.sec", "C1.csv") +
           Member("C2", "column800x1000.sec", "C2.csv") + "NOFILE,missing.sec,x.csv\n" +
           Member("S1", "steel-03-i-section.sec", "S1.csv");
}

std::vector<ScheduleRow> AllRows(const Schedule& s)
{
    std::vector<ScheduleRow> rows;
    ScheduleReader reader(s);
    for (ScheduleRow r; reader.Next(r);)
        rows.push_back(r);
    return rows;
}

std::vector<std::string> Rows(const std::vector<std::string>& summary)
{
    std::vector<std::string> rows;
    for (const std::string& l : summary)
        if (!l.empty() && l[0] >= '0' && l[0] <= '9')
            rows.push_back(l);
    return rows;
}

} // namespace

TEST(BuildingCheck, DigestIsFnv1a64)
{
    EXPECT_EQ(Fnv1a64(""), "cbf29ce484222325");
    EXPECT_EQ(Fnv1a64("a"), "af63dc4c8601ec8c");
}

TEST(BuildingCheck, MemberNamesMustBeSafeFileNames)
{
    for (const std::string safe : {"C1", "B-2_a.3", "Column 12", "\xEA\xB8\xB0\xEB\x91\xA5"})
        EXPECT_EQ(MemberNameFault(safe), "") << safe;
    const std::pair<std::string, std::string> unsafe[] = {{"../C1", "path separator"},
                                                          {"a/b", "path separator"},
                                                          {"a\\b", "path separator"},
                                                          {".hidden", "starts with a dot"},
                                                          {"..", "starts with a dot"},
                                                          {"a:b", "one of < > :"},
                                                          {"a\x01", "control character"},
                                                          {std::string(201, 'x'), "longer than 200"},
                                                          {"", "has no name"}};
    for (const auto& [name, why] : unsafe)
        EXPECT_NE(MemberNameFault(name).find(why), std::string::npos) << name << ": " << MemberNameFault(name);
}

TEST(BuildingCheck, ScheduleColumnsInAnyOrderAndRowFaultsKept)
{
    const Schedule s =
        ReadSchedule(WriteSchedule("schedule-columns.csv", "\xEF\xBB\xBFLoads, Member,notes,section,mesh_size\r\n"
                                                           "a.csv,C1,first,a.sec,50\r\n\r\n"
                                                           "b.csv,C2,,b.sec\r\n"
                                                           "c.csv,C1,,c.sec,\r\n"
                                                           ",C3,,d.sec,\r\n"
                                                           "e.csv,../C4,,e.sec,\r\n"));
    EXPECT_EQ(s.name, "schedule-columns.csv");
    EXPECT_EQ(s.digest.size(), 16u);
    EXPECT_EQ(s.members, 5);
    const std::vector<ScheduleRow> rows = AllRows(s);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].member, "C1");
    EXPECT_EQ(rows[0].section, "a.sec");
    EXPECT_EQ(rows[0].loads, "a.csv");
    EXPECT_EQ(rows[0].mesh.meshSize, "50");
    EXPECT_EQ(rows[0].error, "");
    EXPECT_EQ(rows[1].row, 2);
    EXPECT_EQ(rows[1].line, 4); // the blank line is no member
    EXPECT_EQ(rows[1].mesh.meshSize, "");
    EXPECT_EQ(rows[2].error, "The member name \"C1\" is used before, on line 2. (line 5)");
    EXPECT_EQ(rows[3].error, "The member \"C3\" has no load file. (line 6)");
    EXPECT_NE(rows[4].error.find("not a safe file name"), std::string::npos);
}

TEST(BuildingCheck, SchedulesThatCannotRunAreRefused)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "is empty"},
        {"member,section,loads\n\n", "has no member"},
        {"member,section\nC1,a.sec\n", "has no \"loads\" column"},
        {"member,section,loads,member\nC1,a,b,c\n", "names the column \"member\" twice"}};
    for (const auto& [text, why] : cases) {
        try {
            ReadSchedule(WriteSchedule("schedule-refused.csv", text));
            ADD_FAILURE() << "accepted: " << text;
        } catch (const InputError& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(ReadSchedule(OutputPath("no-such-schedule.csv")), FileError);
}

// Each member's row is that of a run of the member alone, whatever the
// number of jobs and whoever else shares its meshed section; a failed member
// leaves the others as they are.
TEST(BuildingCheck, MembersDoNotDependOnJobsOrNeighbours)
{
    const Schedule s = ReadSchedule(WriteSchedule("schedule-four.csv", FourMembers()));
    BatchOptions o;
    o.jobs = 1;
    const std::vector<MemberResult> one = RunBatch(s, o);
    o.jobs = 3;
    const std::vector<MemberResult> three = RunBatch(s, o);
    ASSERT_EQ(one.size(), 4u);
    EXPECT_EQ(Rows(BatchSummaryLines(s, o, one)), Rows(BatchSummaryLines(s, o, three)));
    EXPECT_EQ(one[2].status, "ERROR");
    EXPECT_NE(one[2].message.find("missing.sec"), std::string::npos) << one[2].message;
    for (int i : {0, 1, 3}) {
        const MemberResult& r = one[static_cast<size_t>(i)];
        const Schedule alone = ReadSchedule(WriteSchedule(
            "schedule-alone.csv", "member,section,loads\n" + r.member + "," + r.section + "," + r.loads + "\n"));
        const std::vector<MemberResult> a = RunBatch(alone, o);
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].criticalLine, r.criticalLine) << r.member;
        EXPECT_EQ(a[0].status, r.status);
        EXPECT_NE(r.status, "ERROR") << r.message;
    }
}

TEST(BuildingCheck, ShardsMergeIntoTheWholeRun)
{
    const Schedule s = ReadSchedule(WriteSchedule("schedule-four.csv", FourMembers()));
    BatchOptions o;
    o.jobs = 2;
    const std::vector<std::string> whole = BatchSummaryLines(s, o, RunBatch(s, o));
    std::vector<std::pair<std::string, std::vector<std::string>>> parts;
    o.shards = 3;
    for (int k = 3; k >= 1; --k) {
        o.shard = k;
        const std::vector<MemberResult> part = RunBatch(s, o);
        for (const MemberResult& r : part)
            EXPECT_EQ((r.row - 1) % 3, k - 1);
        parts.emplace_back("part" + std::to_string(k), BatchSummaryLines(s, o, part));
    }
    EXPECT_EQ(MergeBatchSummaries(parts), whole);

    // A shard missing, one given twice, one of other minimums or another schedule.
    auto refused = [](const std::vector<std::pair<std::string, std::vector<std::string>>>& p, const char* why) {
        try {
            MergeBatchSummaries(p);
            ADD_FAILURE() << "merged: " << why;
        } catch (const InputError& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
        }
    };
    refused({parts[0], parts[1]}, "missing: rows 1, 4");
    refused({parts[0], parts[1], parts[2], parts[2]}, "give each shard's summary once");
    BatchOptions other = o;
    other.minimums.minPText = "1000"; // other than the defaults
    refused({parts[0], parts[1], {"other", BatchSummaryLines(s, other, {})}}, "were checked differently");
    const Schedule s2 = ReadSchedule(WriteSchedule("schedule-four-b.csv", FourMembers() + "\n"));
    refused({parts[0], parts[1], {"other", BatchSummaryLines(s2, o, {})}}, "different schedules");
    refused({{"x", {"member,section,loads"}}}, "is not a summary");
}

TEST(BuildingCheck, DetailsStayInTheirFolder)
{
    const std::string dir = OutputPath("batch-details");
    std::filesystem::remove_all(dir);
    const Schedule s = ReadSchedule(
        WriteSchedule("schedule-details.csv", "member,section,loads\n" + Member("C1", "column800x1000.sec", "C1.csv") +
                                                  Member("../C2", "column800x1000.sec", "C2.csv")));
    BatchOptions o;
    o.detailsDir = dir;
    const std::vector<MemberResult> r = RunBatch(s, o);
    ASSERT_EQ(r.size(), 2u);
    const std::vector<std::string> lines = ReadTextLines(dir + "/C1.csv");
    ASSERT_EQ(lines.size(), 9u); // the header and eight combinations
    EXPECT_EQ(lines[static_cast<size_t>(r[0].critical)], r[0].criticalLine);
    EXPECT_EQ(r[1].status, "ERROR");
    EXPECT_FALSE(std::filesystem::exists(OutputPath("C2.csv")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{}), 1);
}

// A name used again is a fault only after a line that could be checked.
TEST(BuildingCheck, RepeatedNamesAfterAFaultyLine)
{
    const Schedule s = ReadSchedule(
        WriteSchedule("schedule-repeated.csv", "member,section,loads\nA,,a.csv\nB,b.sec,b.csv\nA,a.sec,a.csv\n"
                                               "A,a.sec,a.csv\nB,c.sec,c.csv\n"));
    const std::vector<ScheduleRow> rows = AllRows(s);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].error, "The member \"A\" has no section file. (line 2)");
    EXPECT_EQ(rows[1].error, "");
    EXPECT_EQ(rows[2].error, "");
    EXPECT_EQ(rows[3].error, "The member name \"A\" is used before, on line 4. (line 5)");
    EXPECT_EQ(rows[4].error, "The member name \"B\" is used before, on line 3. (line 6)");
}

// The results come in schedule order while the run goes on, not all at its
// end: the first member's row is handed on before the last member is done.
TEST(BuildingCheck, ResultsComeInOrderWhileTheRunGoesOn)
{
    const Schedule s = ReadSchedule(WriteSchedule("schedule-four.csv", FourMembers()));
    BatchOptions o;
    o.jobs = 1;
    std::vector<std::string> events;
    CheckSchedule(
        s, o, [&](const MemberResult& r) { events.push_back("row " + std::to_string(r.row)); },
        [&](const MemberResult& r, int, int) { events.push_back("done " + std::to_string(r.row)); });
    const std::vector<std::string> expected{"done 1", "row 1", "done 2", "row 2",
                                            "done 3", "row 3", "done 4", "row 4"};
    EXPECT_EQ(events, expected);
}

// Every line of a summary is covered by its closing line: a whole run's
// summary checks itself, and a part changed or cut after batch wrote it is
// refused, named with its line.
TEST(BuildingCheck, SummaryPartsCarryTheDigestOfTheirLines)
{
    const Schedule s = ReadSchedule(WriteSchedule("schedule-four.csv", FourMembers()));
    BatchOptions o;
    o.shards = 2;
    std::vector<std::vector<std::string>> parts;
    for (int k : {1, 2}) {
        o.shard = k;
        parts.push_back(BatchSummaryLines(s, o, RunBatch(s, o)));
    }
    const std::vector<std::string> whole = MergeBatchSummaries({{"part1.csv", parts[0]}, {"part2.csv", parts[1]}});
    ASSERT_EQ(whole.size(), 10u);
    EXPECT_EQ(whole.back().rfind("# end of summary: 4 rows, FNV-1a 64 digest of the lines above ", 0), 0u);
    EXPECT_EQ(whole.back().substr(whole.back().size() - 16),
              Fnv1a64([&] {
                  std::string above;
                  for (size_t i = 0; i + 1 < whole.size(); ++i)
                      above += whole[i] + "\n";
                  return above;
              }()));
    EXPECT_EQ(MergeBatchSummaries({{"whole.csv", whole}}), whole);
    const MergeCounts counts = MergeBatchSummaries({{"whole.csv", whole}}, [](const std::string&) {});
    EXPECT_EQ(counts.rows, 4);
    EXPECT_EQ(counts.errors, 1); // NOFILE

    // Part 2: title, schedule, minimums, mesh, shard, header, rows 2 and 4 (lines 7 and 8), closing line.
    const std::vector<std::string>& good = parts[1];
    ASSERT_EQ(good.size(), 9u);
    ASSERT_EQ(good[4], "# shard 2/2");
    const auto column = [](std::string line, size_t index, const std::string& text) {
        std::vector<std::string> f;
        for (size_t start = 0, comma;; start = comma + 1) {
            comma = line.find(',', start);
            f.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos)
                break;
        }
        f.at(index) = text;
        line.clear();
        for (size_t i = 0; i < f.size(); ++i)
            line += (i ? "," : "") + f[i];
        return line;
    };
    const std::string status = good[6].find(",OK,") != std::string::npos ? "NG" : "OK";
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        const char* why;
    };
    const char* const changed = "was changed after batch wrote it: its lines do not match its closing digest line. "
                                "Run its shard again. (line 9)";
    std::vector<Case> cases{
        {"cut in a row", {good.begin(), good.begin() + 7}, "no member row: it has"},
        {"cut after a row", {good.begin(), good.begin() + 8}, "ends without the closing line"},
        {"a row cut in the middle", good, "no member row: it has"},
        {"row reduced to its number", good, "no member row: it has 1 column where a row has 19. (line 8)"},
        {"status", good, changed},
        {"member", good, changed},
        {"mesh", good, changed},
        {"loads", good, changed},
        {"shard line", good, changed},
        {"shard of other rows", good, "holds row 2, which is not of its shard 1/2. (line 7)"},
        {"closing line", good, changed}};
    cases[0].lines[6].resize(good[6].size() / 2);
    cases[2].lines[6].resize(good[6].size() / 2);
    cases[3].lines[7] = "4";
    cases[4].lines[6] = column(good[6], 17, status);
    cases[5].lines[6] = column(good[6], 1, "C9");
    cases[6].lines[6] = column(good[6], 4, "50");
    cases[7].lines[6] = column(good[6], 3, "C9.csv");
    cases[8].lines[4] = "# shard 02/2";
    cases[9].lines[4] = "# shard 1/2";
    cases[10].lines[8].replace(cases[10].lines[8].find("2 rows"), 6, "3 rows");
    for (const Case& c : cases) {
        try {
            MergeBatchSummaries({{"part1.csv", parts[0]}, {"part2.csv", c.lines}});
            ADD_FAILURE() << "merged with its " << c.what << " changed";
        } catch (const InputError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("\"part2.csv\""), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.why), std::string::npos) << c.what << ": " << message;
        }
    }
}
