/*
 * Checks reading and writing of text files by round trips through real files in the tests' output
 * folder. Lines go in through WriteTextLines and the raw bytes are read back, while bytes written
 * with WriteFileBytes are read as lines, either whole or one at a time through TextLineReader.
 * Failures are expected as FileError, and their text is compared because it must name the file.
 * The tests that make a folder empty it first, so a rerun starts from the same state.
 */
#include "support/Paths.h"
#include "util/Errors.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

using namespace korsec;

TEST(TextFile, ReadsAnyLineEnd)
{
    using L = std::vector<std::string>;
    // A line end closes a line rather than opening another, so the trailing CR LF adds no empty
    // third entry.
    EXPECT_EQ(SplitLines("a\r\nb\r\n"), (L{"a", "b"}));
    EXPECT_EQ(SplitLines("a\nb"), (L{"a", "b"}));
    EXPECT_EQ(SplitLines("a\rb\r"), (L{"a", "b"}));
    // Each CR LF pair counts once: the first ends "a", the second ends an empty line. Counting CR
    // and LF apart would give three empty lines.
    EXPECT_EQ(SplitLines("a\r\n\r\nb"), (L{"a", "", "b"}));
    EXPECT_EQ(SplitLines(""), L{});
}

TEST(TextFile, WritesCrLfAfterEveryLineAndLeavesNoTemporary)
{
    namespace fs = std::filesystem;
    const fs::path dir = test::OutputPath("textfile");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "out.txt").string();
    WriteTextLines(path, {"one", "", "three"});
    EXPECT_EQ(ReadFileBytes(path), "one\r\n\r\nthree\r\n");
    // The second text is shorter, 7 bytes against 14, so a write over the old content without
    // truncation would leave a tail behind.
    WriteTextLines(path, {"again"});
    EXPECT_EQ(ReadFileBytes(path), "again\r\n");
    // The folder was emptied above, so the one entry left must be out.txt itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(TextFile, FailuresNameTheFileAndKeepTheOldOne)
{
    namespace fs = std::filesystem;
    const fs::path dir = test::OutputPath("textfile-fail");
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    try {
        WriteTextLines((dir / "missing" / "x.sec").string(), {"a"});
        FAIL();
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot create file \""), std::string::npos);
    }
    // A directory in the way of the target: refused, nothing else touched.
    EXPECT_THROW(WriteTextLines((dir / "sub").string(), {"a"}), FileError);
    EXPECT_TRUE(fs::is_directory(dir / "sub"));
    try {
        ReadTextLines((dir / "nothing.sec").string());
        FAIL();
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot open file \""), std::string::npos);
    }
}

TEST(TextFile, OnlyRegularFilesOfBoundedSizeAreRead)
{
    namespace fs = std::filesystem;
    const fs::path dir = test::OutputPath("textfile-kinds");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string fifo = (dir / "pipe.sec").string();
    // Opening a pipe for reading normally blocks until a writer appears, and none does here, so a
    // reader that did not refuse it would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A sparse file one byte over the cap, and more lines than a line list may hold.
    const std::string big = (dir / "big.dxf").string(), lines = (dir / "lines.sec").string();
    WriteFileBytes(big, "");
    fs::resize_file(big, MAX_FILE_BYTES + 1);
    // Each LF is one empty line. At 10000001 bytes the file stays far below the size cap, so the
    // line limit is what refuses it.
    WriteFileBytes(lines, std::string(MAX_TEXT_LINES + 1, '\n'));
    struct Case {
        std::string path, message;
    };
    const Case cases[] = {
        {"/dev/zero", "Cannot open file \"/dev/zero\". It is not a regular file (a device, a pipe or a socket)."},
        {fifo, "Cannot open file \"" + fifo + "\". It is not a regular file (a device, a pipe or a socket)."},
        {dir.string(), "Cannot open file \"" + dir.string() + "\". Is a directory"},
        {big, "Cannot open file \"" + big +
                  "\". The file is larger than 256 MB, the most a section or drawing file "
                  "may hold."},
        {lines, "Cannot open file \"" + lines +
                    "\". The file has more than 10000000 lines, the most a section "
                    "file may have."},
    };
    for (const Case& c : cases) {
        try {
            ReadTextLines(c.path);
            ADD_FAILURE() << c.path << " was read";
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    EXPECT_THROW(TextLineReader{fifo}, FileError);
    EXPECT_THROW(TextLineReader{"/dev/zero"}, FileError);
}

TEST(TextFile, TheLineReaderReadsAnyLineEndAcrossItsBuffer)
{
    const std::string path = test::OutputPath("line-reader.txt");
    // A CR LF that straddles the 64 KiB read buffer is one line end.
    const std::string first(65535, 'a');
    // The 65535 letters fill offsets 0 to 65534, which puts CR in the last byte of the first 64
    // KiB and LF at the start of the next.
    WriteFileBytes(path, first + "\r\nb\n\nc\rd");
    TextLineReader r(path);
    std::vector<std::string> got;
    std::string line;
    while (r.Next(line))
        got.push_back(line);
    EXPECT_EQ(got, (std::vector<std::string>{first, "b", "", "c", "d"}));
    // The final call to Next, which found no line, must not raise the count.
    EXPECT_EQ(r.LineNumber(), 5);
    EXPECT_EQ(r.BytesRead(), r.Size());

    WriteFileBytes(path, "ok\n" + std::string(MAX_LINE_CHARS + 1, 'x') + "\n");
    TextLineReader longLine(path);
    EXPECT_TRUE(longLine.Next(line));
    try {
        longLine.Next(line);
        FAIL();
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot read file \"" + path +
                                             "\". Line 2 is longer than 1048576 characters, the most a line may have.");
    }
}
