#include "support/Paths.h"
#include "util/Errors.h"
#include "util/SafeWrite.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace korsec;
namespace fs = std::filesystem;

namespace {

// A fresh folder of the tests' output; permissions a test took away are
// given back first, so the folder can be removed.
fs::path Folder(const std::string& name)
{
    const fs::path dir = test::OutputPath(name);
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::vector<std::string> Names(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ErrorOf(const std::function<void()>& write)
{
    try {
        write();
    } catch (const FileError& e) {
        return e.what();
    }
    return "(no error)";
}

unsigned ModeOf(const fs::path& p)
{
    struct stat st;
    EXPECT_EQ(::stat(p.c_str(), &st), 0);
    return st.st_mode & 07777;
}

} // namespace

TEST(SafeWrite, WritesThroughALinkAndKeepsTheLink)
{
    const fs::path dir = Folder("safewrite-link");
    fs::create_directories(dir / "real");
    WriteFileBytes((dir / "real" / "file.sec").string(), "old");
    fs::create_symlink("real/file.sec", dir / "link.sec");
    WriteFileBytes((dir / "link.sec").string(), "new");
    EXPECT_TRUE(fs::is_symlink(dir / "link.sec"));
    EXPECT_EQ(ReadFileBytes((dir / "real" / "file.sec").string()), "new");
    EXPECT_EQ(Names(dir / "real"), std::vector<std::string>{"file.sec"});
    // A link to a file not there yet creates the file it names.
    fs::create_symlink("real/later.sec", dir / "dangling.sec");
    WriteFileBytes((dir / "dangling.sec").string(), "made");
    EXPECT_EQ(ReadFileBytes((dir / "real" / "later.sec").string()), "made");
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.sec"));
}

// Targets that are refused, each leaving the folder as it was. Read-only is
// judged by the permission bits, so the refusal holds for root too.
TEST(SafeWrite, RefusesWhatIsNotAWritableRegularFile)
{
    const fs::path dir = Folder("safewrite-refused");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    fs::create_directories(dir / "folder");
    WriteFileBytes((dir / "readonly.sec").string(), "kept");
    fs::permissions(dir / "readonly.sec", fs::perms::owner_read | fs::perms::group_read);
    fs::create_directories(dir / "locked");
    WriteFileBytes((dir / "locked" / "old.pdf").string(), "old report");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_symlink("readonly.sec", dir / "to-readonly.sec");
    const std::string d = dir.string();
    const struct {
        std::string target, message;
    } cases[] = {
        {d + "/pipe", "\". It is a device, pipe or socket, not a regular file"},
        {d + "/folder", "\". It is a folder, not a file"},
        {d + "/folder/", "\". It names a folder, not a file"},
        {d + "/readonly.sec", "\". The file is read-only"},
        {d + "/to-readonly.sec", "\". The file is read-only"},
        {d + "/locked/old.pdf", "\". The folder \"" + d + "/locked\" is read-only"},
        {d + "/locked/new.pdf", "\". The folder \"" + d + "/locked\" is read-only"},
        {"", "Cannot create file \"\". The file name is empty"},
    };
    const auto before = Names(dir);
    for (const auto& c : cases) {
        const std::string error = ErrorOf([&] { WriteFileBytes(c.target, "new"); });
        EXPECT_NE(error.find(c.message), std::string::npos) << c.target << ": " << error;
        EXPECT_EQ(error.rfind("Cannot create file \"" + c.target + "\"", 0), 0u) << error;
    }
    EXPECT_EQ(Names(dir), before);
    EXPECT_EQ(ReadFileBytes((dir / "readonly.sec").string()), "kept");
    EXPECT_EQ(Names(dir / "locked"), std::vector<std::string>{"old.pdf"});
    EXPECT_EQ(ReadFileBytes((dir / "locked" / "old.pdf").string()), "old report");
    fs::permissions(dir / "locked", fs::perms::owner_all);
}

TEST(SafeWrite, AReplacedFileKeepsItsMode)
{
    const fs::path dir = Folder("safewrite-mode");
    const fs::path file = dir / "private.sec";
    WriteFileBytes(file.string(), "one");
    for (const unsigned mode : {0600u, 0640u, 0755u}) {
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        WriteFileBytes(file.string(), "two");
        EXPECT_EQ(ModeOf(file), mode);
    }
    // A new file gets the usual permissions less the umask.
    const mode_t mask = ::umask(022);
    WriteFileBytes((dir / "fresh.sec").string(), "x");
    ::umask(mask);
    EXPECT_EQ(ModeOf(dir / "fresh.sec"), 0644u);
}

TEST(SafeWrite, ALongNameStillWorks)
{
    const fs::path dir = Folder("safewrite-long");
    const std::string name = std::string(246, 'n') + ".sec";
    ASSERT_EQ(name.size(), 250u);
    WriteFileBytes((dir / name).string(), "old");
    WriteFileBytes((dir / name).string(), "new");
    EXPECT_EQ(ReadFileBytes((dir / name).string()), "new");
    EXPECT_EQ(Names(dir), std::vector<std::string>{name});
}

// A write that fails part-way (here the file-size limit stands in for a full
// disk) leaves the old file and no temporary file.
TEST(SafeWrite, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    const fs::path dir = Folder("safewrite-fail");
    const fs::path file = dir / "section.sec";
    WriteFileBytes(file.string(), "old content");
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    struct rlimit small = limit;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error = ErrorOf([&] { WriteFileBytes(file.string(), std::string(100000, 'x')); });
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(error, "Cannot create file \"" + file.string() + "\". File too large");
    EXPECT_EQ(ReadFileBytes(file.string()), "old content");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"section.sec"});
    // Given up before its commit, a writer removes its temporary file too.
    {
        SafeWrite out(file.string());
        out.Write("half");
        EXPECT_TRUE(fs::exists(out.TempPath()));
        EXPECT_EQ(out.TempPath().rfind(dir.string() + "/", 0), 0u);
    }
    EXPECT_EQ(Names(dir), std::vector<std::string>{"section.sec"});
}

TEST(SafeWrite, RefusesAnInputAsOutputByWhateverName)
{
    const fs::path dir = Folder("safewrite-same");
    const std::string in = (dir / "a.sec").string();
    WriteFileBytes(in, "section");
    fs::create_symlink("a.sec", dir / "link.sec");
    fs::create_hard_link(dir / "a.sec", dir / "hard.sec");
    fs::create_directories(dir / "sub");
    WriteFileBytes((dir / "other.sec").string(), "other");
    for (const std::string out : {in, (dir / "link.sec").string(), (dir / "hard.sec").string(),
                                  (dir / "sub" / ".." / "a.sec").string()}) {
        EXPECT_EQ(ErrorOf([&] { RefuseInputAsOutput(out, {"", (dir / "other.sec").string(), in}); }),
                  "Cannot create file \"" + out + "\". It is the same file as the input \"" + in + "\"");
    }
    // Another file, a file not there yet and no output at all are fine.
    EXPECT_NO_THROW(RefuseInputAsOutput((dir / "other.sec").string(), {in}));
    EXPECT_NO_THROW(RefuseInputAsOutput((dir / "new.sec").string(), {in}));
    EXPECT_NO_THROW(RefuseInputAsOutput("", {in}));
}

// What a library writes by name goes into a folder of this user's alone and
// is copied, in pieces, into the temporary file opened beside the target;
// the folder goes with what is in it. A copy that cannot be read fails with
// the target's name and keeps the old file.
TEST(SafeWrite, ALibrarysFileIsCopiedFromAPrivateFolder)
{
    const fs::path dir = Folder("safewrite-private");
    const fs::path file = dir / "book.xlsx";
    WriteFileBytes(file.string(), "old book");
    std::string content(3 * 1024 * 1024 + 17, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7919 % 251);
    std::string folder;
    {
        PrivateFolder privateFolder;
        folder = privateFolder.Path();
        EXPECT_EQ(ModeOf(folder), 0700u);
        WriteFileBytes(folder + "/built.xlsx", content);
        SafeWrite out(file.string());
        out.WriteFileContent(folder + "/built.xlsx");
        EXPECT_EQ(ErrorOf([&] { out.WriteFileContent(folder + "/missing.xlsx"); }),
                  "Cannot create file \"" + file.string() + "\". No such file or directory");
        EXPECT_EQ(ReadFileBytes(file.string()), "old book");
        out.Commit();
    }
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(ReadFileBytes(file.string()), content);
    EXPECT_EQ(Names(dir), std::vector<std::string>{"book.xlsx"});
}
