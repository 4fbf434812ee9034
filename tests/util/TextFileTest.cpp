#include "support/Paths.h"
#include "util/Errors.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace korsec;

TEST(TextFile, ReadsAnyLineEnd)
{
    using L = std::vector<std::string>;
    EXPECT_EQ(SplitLines("a\r\nb\r\n"), (L{"a", "b"}));
    EXPECT_EQ(SplitLines("a\nb"), (L{"a", "b"}));
    EXPECT_EQ(SplitLines("a\rb\r"), (L{"a", "b"}));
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
    WriteTextLines(path, {"again"});
    EXPECT_EQ(ReadFileBytes(path), "again\r\n");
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
