#include "util/SafeWrite.h"

#include "util/Errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korsec {
namespace {

// Links are followed at most this many times, as the system does.
constexpr int MAX_LINKS = 40;
// The temporary name starts with at most this many characters of the
// target's name, so it stays short however long the target's name is.
constexpr size_t TEMP_PREFIX = 32;

[[noreturn]] void CannotCreate(const std::string& path, const std::string& reason)
{
    throw FileError("Cannot create file \"" + path + "\". " + reason);
}

size_t NameStart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

std::string ReadLink(const std::string& link, const std::string& path)
{
    std::string to(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink(link.c_str(), to.data(), to.size());
        if (n < 0)
            CannotCreate(path, std::strerror(errno));
        if (static_cast<size_t>(n) < to.size()) {
            to.resize(static_cast<size_t>(n));
            return to;
        }
        to.resize(to.size() * 2);
    }
}

// The file a name leads to: symbolic links followed (a relative link from the
// link's own folder), the last one possibly not there yet.
std::string FollowLinks(const std::string& path)
{
    std::string p = path;
    for (int hop = 0; hop <= MAX_LINKS; ++hop) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return p;
        const std::string to = ReadLink(p, path);
        p = (!to.empty() && to[0] == '/') ? to : p.substr(0, NameStart(p)) + to;
    }
    CannotCreate(path, std::strerror(ELOOP));
}

// A name for the temporary file: a few characters of the target's name that
// any file system and toolkit take as they are, then a random tag.
std::string TempName(const std::string& target)
{
    std::string prefix = target.substr(NameStart(target), TEMP_PREFIX);
    for (char& c : prefix) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == '_';
        if (!plain)
            c = '_';
    }
    static const char DIGITS[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    thread_local std::mt19937_64 rng{std::random_device{}()};
    std::string tag(10, '0');
    for (char& c : tag)
        c = DIGITS[rng() % 36];
    return target.substr(0, NameStart(target)) + prefix + ".~" + tag + ".tmp";
}

std::string FolderOf(const std::string& target)
{
    const size_t start = NameStart(target);
    return start == 0 ? "." : start == 1 ? "/" : target.substr(0, start - 1);
}

// A renamed file's new name is on disk only once its folder is: the folder
// is flushed as the file was. A folder this user may write but not read
// cannot be opened to flush it, and a file system that cannot flush a folder
// (EINVAL) keeps its names its own way: the file stands written either way.
void SyncFolder(const std::string& folder, const std::string& path)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (rc != 0 && err != EINVAL)
        CannotCreate(path, "The file was written, but its folder \"" + folder + "\" could not be flushed to disk: " +
                               std::strerror(err));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Whether the permission bits deny writing to everyone; the system's own
// answer counts too, for users it does not let write.
bool ReadOnly(const std::string& path, const struct stat& st)
{
    return (st.st_mode & 0222) == 0 || (::access(path.c_str(), W_OK) != 0 && errno == EACCES);
}

} // namespace

SafeWrite::SafeWrite(const std::string& path) : path_(path)
{
    if (path.empty())
        CannotCreate(path, "The file name is empty");
    target_ = FollowLinks(path);
    if (NameStart(target_) == target_.size())
        CannotCreate(path, "It names a folder, not a file");
    struct stat st;
    if (::stat(target_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            CannotCreate(path, "It is a folder, not a file");
        if (!S_ISREG(st.st_mode))
            CannotCreate(path, "It is a device, pipe or socket, not a regular file");
        if (ReadOnly(target_, st))
            CannotCreate(path, "The file is read-only");
        existed_ = true;
        mode_ = st.st_mode & 0777;
        uid_ = st.st_uid;
        gid_ = st.st_gid;
    }
    const std::string folder = FolderOf(target_);
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ReadOnly(folder, st))
        CannotCreate(path, "The folder \"" + folder + "\" is read-only");
}

void SafeWrite::Open()
{
    if (fd_ >= 0)
        return;
    // A new file gets the usual permissions less the umask; a replaced one
    // stays private until it takes the old file's mode at the end.
    const mode_t createMode = existed_ ? 0600 : 0666;
    for (int attempt = 0; fd_ < 0; ++attempt) {
        temp_ = TempName(target_);
        fd_ = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
        if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
            const int err = errno;
            temp_.clear();
            Fail(std::strerror(err));
        }
    }
}

const std::string& SafeWrite::TempPath()
{
    Open();
    return temp_;
}

int SafeWrite::Descriptor()
{
    Open();
    return fd_;
}

SafeWrite::~SafeWrite()
{
    if (!committed_)
        Discard();
}

void SafeWrite::Discard() noexcept
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    temp_.clear();
}

void SafeWrite::Fail(const std::string& reason) const { CannotCreate(path_, reason); }

void SafeWrite::Write(const std::string& bytes) { WriteBytes(bytes.data(), bytes.size()); }

void SafeWrite::WriteBytes(const char* p, size_t left)
{
    Open();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Fail(std::strerror(n < 0 ? errno : EIO));
        p += n;
        left -= static_cast<size_t>(n);
    }
}

void SafeWrite::WriteFileContent(const std::string& from)
{
    const FileDescriptor in(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (in.get() < 0)
        Fail(std::strerror(errno));
    std::string piece(size_t{1} << 20, '\0');
    for (;;) {
        const ssize_t n = ::read(in.get(), piece.data(), piece.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Fail(std::strerror(errno));
        if (n == 0)
            return;
        WriteBytes(piece.data(), static_cast<size_t>(n));
    }
}

std::string SafeWrite::Tail(size_t n)
{
    Open();
    struct stat st;
    if (::fstat(fd_, &st) != 0)
        Fail(std::strerror(errno));
    const auto size = static_cast<size_t>(st.st_size);
    const size_t count = std::min(n, size);
    std::string tail(count, '\0');
    const ssize_t got = ::pread(fd_, tail.data(), count, static_cast<off_t>(size - count));
    if (got < 0)
        Fail(std::strerror(errno));
    tail.resize(static_cast<size_t>(got));
    return tail;
}

void SafeWrite::Commit()
{
    Open();
    // A library that wrote by name must have written our file, not one put
    // in its place.
    struct stat mine, named;
    if (::fstat(fd_, &mine) != 0 || ::lstat(temp_.c_str(), &named) != 0 || mine.st_dev != named.st_dev ||
        mine.st_ino != named.st_ino)
        Fail("The temporary file \"" + temp_ + "\" was replaced while it was written");
    if (existed_) {
        if ((mine.st_uid != uid_ || mine.st_gid != gid_) && ::fchown(fd_, uid_, gid_) != 0) {
            // Only the owner may be kept where the system allows; the mode always is.
        }
        if (::fchmod(fd_, mode_) != 0)
            Fail(std::strerror(errno));
    }
    if (::fsync(fd_) != 0)
        Fail(std::strerror(errno));
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        Fail(std::strerror(errno));
    if (::rename(temp_.c_str(), target_.c_str()) != 0)
        Fail(std::strerror(errno));
    committed_ = true;
    SyncFolder(FolderOf(target_), path_);
}

PrivateFolder::PrivateFolder()
{
    std::error_code ec;
    std::string base = std::filesystem::temp_directory_path(ec).string();
    if (ec || base.empty())
        base = "/tmp";
    std::string name = base + (base.back() == '/' ? "" : "/") + "korsec-XXXXXX";
    if (!::mkdtemp(name.data()))
        throw FileError("Cannot create a temporary folder in \"" + base + "\". " + std::strerror(errno));
    path_ = name;
}

PrivateFolder::~PrivateFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void RefuseInputAsOutput(const std::string& output, const std::vector<std::string>& inputs)
{
    struct stat out;
    if (output.empty() || ::stat(output.c_str(), &out) != 0)
        return;
    for (const std::string& in : inputs) {
        struct stat st;
        if (!in.empty() && ::stat(in.c_str(), &st) == 0 && st.st_dev == out.st_dev && st.st_ino == out.st_ino)
            CannotCreate(output, "It is the same file as the input \"" + in + "\"");
    }
}

} // namespace korsec
