// The project information kept with a section: its block after the
// sections, escaped texts, old files unchanged.
#include "model/SectionFile.h"
#include "support/Paths.h"
#include "util/Errors.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace korsec;
using Lines = std::vector<std::string>;

namespace {

SectionModel Opened(const std::string& path)
{
    SectionModel m;
    StartUp(m);
    OpenSection(m, path);
    return m;
}

TPROJECT Awkward()
{
    TPROJECT p;
    p.PROJECT = "Tower A, \"Level 3\" columns; 100% checked";
    p.JOB_NO = "  J-2026/017  ";                // blanks at both ends are kept
    p.MEMBER = "C1\r\nC2\tC3";                  // line breaks and a tab typed or pasted
    p.ENGINEER = "J\xC3\xBCrgen M\xC3\xBCller"; // Jürgen Müller in UTF-8
    p.CHECKER = "\xE6\x9D\x8E\xE5\xB7\xA5";     // two CJK characters
    p.DATE = "18.12.2026";
    return p;
}

// The lines of the example with LINES appended.
Lines ExampleWith(const Lines& lines)
{
    Lines d = SplitLines(ReadFileBytes(test::SourcePath("examples/square400.sec")));
    d.insert(d.end(), lines.begin(), lines.end());
    return d;
}

std::string LoadError(const Lines& lines, SectionModel& m)
{
    try {
        LOAD_KOR_SEC_DATA(m, lines);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(ProjectRecord, AwkwardTextsRoundTripAndTheFileStaysOneFieldALine)
{
    SectionModel m = Opened(test::SourcePath("examples/square400.sec"));
    m.PROJECT_INFO = Awkward();
    const std::string path = test::OutputPath("project-awkward.sec");
    SaveSection(m, path);
    const std::string bytes = ReadFileBytes(path);
    for (unsigned char c : bytes)
        ASSERT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F)) << "byte " << int(c);
    EXPECT_NE(bytes.find("REBAR END"), std::string::npos);
    // The block follows every section.
    EXPECT_GT(bytes.find("PROJECT START\r\nPROJECT,Tower A%2C \"Level 3\" columns; 100%25 checked\r\n"),
              bytes.find("STEEL MAT END"));
    EXPECT_NE(bytes.find("JOBNO,%20%20J-2026/017%20%20\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("MEMBER,C1%0D%0AC2%09C3\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("ENGINEER,J%C3%BCrgen M%C3%BCller\r\n"), std::string::npos);
    EXPECT_TRUE(bytes.ends_with("DATE,18.12.2026\r\nPROJECT END\r\n"));

    const SectionModel reopened = Opened(path);
    EXPECT_EQ(reopened.PROJECT_INFO, Awkward());
    EXPECT_EQ(reopened.NCONC_POINT, 4);
    // Saved again, the file is the same byte for byte.
    SectionModel again = reopened;
    SaveSection(again, test::OutputPath("project-awkward-again.sec"));
    EXPECT_EQ(ReadFileBytes(test::OutputPath("project-awkward-again.sec")), bytes);
}

TEST(ProjectRecord, EscapingTable)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"plain text 1-2/3", "plain text 1-2/3"},
        {"a,b", "a%2Cb"},
        {"%", "%25"},
        {" ", "%20"},
        {"a  b", "a  b"}, // blanks inside stay blanks
        {std::string("nul\0byte", 8), "nul%00byte"},
        {"\x7F", "%7F"},
        {"PROJECT END", "PROJECT END"}, // a text that reads like a marker is behind its keyword
    };
    for (const auto& [text, field] : cases) {
        EXPECT_EQ(EscapeProjectText(text), field);
        std::string back;
        ASSERT_TRUE(UnescapeProjectText(field, back)) << field;
        EXPECT_EQ(back, text);
    }
    std::string text;
    EXPECT_TRUE(UnescapeProjectText("%c3%bc", text)); // lower-case hex as an editor may write it
    EXPECT_EQ(text, "\xC3\xBC");
    for (const char* bad : {"%", "%2", "%G0", "50%", "%%"})
        EXPECT_FALSE(UnescapeProjectText(bad, text)) << bad;
}

// Files of before the project block read as they always did, with empty
// texts, and save again byte for byte.
TEST(ProjectRecord, FilesWithoutTheBlockReadEmptyAndResaveByteForByte)
{
    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(test::SourcePath("examples"))) {
        if (entry.path().extension() != ".sec")
            continue;
        SectionModel m;
        StartUp(m);
        m.PROJECT_INFO = Awkward(); // the project of the section open before
        OpenSection(m, entry.path().string());
        EXPECT_EQ(m.PROJECT_INFO, TPROJECT{}) << entry.path();
        const std::string out = test::OutputPath("project-resaved.sec");
        SaveSection(m, out);
        EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(entry.path().string())) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 10);
}

TEST(ProjectRecord, NewClearsTheProjectAndBuildersKeepIt)
{
    SectionModel m = Opened(test::SourcePath("examples/square400.sec"));
    m.PROJECT_INFO.PROJECT = "Tower A";
    CLEAR_MODEL(m); // what a builder does before it writes its section
    EXPECT_EQ(m.PROJECT_INFO.PROJECT, "Tower A");
    RecordingNotifier yes(true);
    ASSERT_TRUE(NewSection(m, yes));
    EXPECT_EQ(m.PROJECT_INFO, TPROJECT{});
}

TEST(ProjectRecord, PartialBlocksAndRecordsOfLaterProgramsRead)
{
    SectionModel m;
    StartUp(m);
    ASSERT_EQ(LoadError(ExampleWith({"PROJECT START", "DATE,2026-12-18", "REVISION,B", "", "PROJECT END"}), m), "");
    TPROJECT expected;
    expected.DATE = "2026-12-18";
    EXPECT_EQ(m.PROJECT_INFO, expected);
    // An empty text reads empty; a second block wins as a second section does.
    ASSERT_EQ(
        LoadError(
            ExampleWith({"PROJECT START", "PROJECT,", "PROJECT END", "PROJECT START", "MEMBER,B2", "PROJECT END"}), m),
        "");
    EXPECT_EQ(m.PROJECT_INFO.MEMBER, "B2");
    EXPECT_EQ(m.PROJECT_INFO.DATE, "");
}

TEST(ProjectRecord, BadBlocksAreRefusedNamingTheirLine)
{
    const size_t n = ExampleWith({}).size(); // the block starts on line n + 1
    const std::string tooLong(MAX_PROJECT_TEXT + 1, 'x');
    struct Case {
        Lines block;
        std::string message;
        size_t line; // counted from the block's first line
    };
    const Case cases[] = {
        {{"PROJECT START", "PROJECT,Tower A"}, "PROJECT START is not closed by PROJECT END", 1},
        {{"PROJECT END", "PROJECT START", "PROJECT,Tower A"}, "PROJECT START is not closed by PROJECT END", 2},
        {{"PROJECT START", "PROJECT,Tower A,B", "PROJECT END"}, "a comma in a text is written %2C", 2},
        {{"PROJECT START", "ENGINEER,100%", "PROJECT END"}, "ENGINEER: a % in a text is followed by two hex", 2},
        {{"PROJECT START", "MEMBER," + tooLong, "PROJECT END"}, "MEMBER: the text is longer than 1000 bytes", 2},
    };
    for (const Case& c : cases) {
        SectionModel m;
        StartUp(m);
        const std::string error = LoadError(ExampleWith(c.block), m);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("(line " + std::to_string(n + c.line) + ")"), std::string::npos) << error;
    }
    // The longest text allowed reads.
    SectionModel m;
    StartUp(m);
    EXPECT_EQ(LoadError(ExampleWith({"PROJECT START", "MEMBER," + tooLong.substr(1), "PROJECT END"}), m), "");
    EXPECT_EQ(m.PROJECT_INFO.MEMBER.size(), MAX_PROJECT_TEXT);
}

// A block alone is no section: such a file is refused like any file
// without a section, and the model is kept.
TEST(ProjectRecord, ABlockAloneIsNoSection)
{
    SectionModel m;
    StartUp(m);
    const std::string error = LoadError({"PROJECT START", "PROJECT,Tower A", "PROJECT END"}, m);
    EXPECT_NE(error.find("holds no section"), std::string::npos) << error;
    EXPECT_EQ(m.PROJECT_INFO, TPROJECT{});
}
