#include "util/TextFile.h"

#include "util/Errors.h"
#include "util/SafeWrite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korsec {
namespace {

std::string Reason(int err) { return std::strerror(err); }

} // namespace

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(cur));
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty())
        lines.push_back(std::move(cur));
    return lines;
}

namespace {

[[noreturn]] void CannotOpen(const std::string& path, const std::string& why)
{
    throw FileError("Cannot open file \"" + path + "\". " + why);
}

const std::string TOO_LARGE = "The file is larger than " + std::to_string(MAX_FILE_BYTES >> 20) +
                              " MB, the most a section or drawing file may hold.";

// Opens a regular file for reading. Opening does not wait (a pipe with no
// writer would block forever), and what is not a regular file is refused
// before anything is read from it: a device never ends, a pipe may never end.
int OpenRegularFile(const std::string& path, std::uintmax_t& size)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        CannotOpen(path, Reason(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        CannotOpen(path, Reason(err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        CannotOpen(path, S_ISDIR(st.st_mode) ? Reason(EISDIR)
                                             : std::string("It is not a regular file (a device, a pipe or a socket)."));
    }
    // Reads block as they do on any regular file.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size = static_cast<std::uintmax_t>(st.st_size);
    return fd;
}

// read() that retries when interrupted; -1 with errno on failure.
ssize_t ReadSome(int fd, char* buf, size_t n)
{
    for (;;) {
        const ssize_t got = ::read(fd, buf, n);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

size_t CountLines(const std::string& text)
{
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i)
        n += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    const bool unterminated = !text.empty() && text.back() != '\n' && text.back() != '\r';
    return n + (unterminated ? 1 : 0);
}

} // namespace

std::string ReadFileBytes(const std::string& path)
{
    std::uintmax_t size = 0;
    const int fd = OpenRegularFile(path, size);
    if (size > MAX_FILE_BYTES) {
        ::close(fd);
        CannotOpen(path, TOO_LARGE);
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(size)); // one allocation: large drawings are read in one go
    // The size may change while reading: never take more than the cap.
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ReadSome(fd, buf, sizeof buf);
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            throw FileError("Cannot read file \"" + path + "\". " + Reason(err));
        }
        if (n == 0)
            break;
        bytes.append(buf, static_cast<size_t>(n));
        if (bytes.size() > MAX_FILE_BYTES) {
            ::close(fd);
            CannotOpen(path, TOO_LARGE);
        }
    }
    ::close(fd);
    return bytes;
}

std::vector<std::string> ReadTextLines(const std::string& path)
{
    const std::string text = ReadFileBytes(path);
    if (CountLines(text) > MAX_TEXT_LINES)
        CannotOpen(path, "The file has more than " + std::to_string(MAX_TEXT_LINES) +
                             " lines, the most a section file may have.");
    return SplitLines(text);
}

TextLineReader::TextLineReader(const std::string& path) : path_(path), buf_(size_t{1} << 16)
{
    fd_ = OpenRegularFile(path, size_);
}

TextLineReader::~TextLineReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool TextLineReader::Fill()
{
    if (eof_)
        return false;
    const ssize_t n = ReadSome(fd_, buf_.data(), buf_.size());
    if (n < 0)
        throw FileError("Cannot read file \"" + path_ + "\". " + Reason(errno));
    pos_ = 0;
    end_ = static_cast<size_t>(n);
    eof_ = n == 0;
    return !eof_;
}

bool TextLineReader::Next(std::string& line)
{
    line.clear();
    bool any = false;
    for (;;) {
        if (pos_ == end_ && !Fill()) {
            if (any)
                ++line_;
            return any;
        }
        any = true;
        const char c = buf_[pos_++];
        ++consumed_;
        if (c == '\n' || c == '\r') {
            // CR LF is one line end, also when the buffer ends between them.
            if (c == '\r' && (pos_ < end_ || Fill()) && buf_[pos_] == '\n') {
                ++pos_;
                ++consumed_;
            }
            ++line_;
            return true;
        }
        if (line.size() == MAX_LINE_CHARS)
            throw FileError("Cannot read file \"" + path_ + "\". Line " + std::to_string(line_ + 1) +
                            " is longer than " + std::to_string(MAX_LINE_CHARS) +
                            " characters, the most a line may have.");
        line.push_back(c);
    }
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    SafeWrite out(path);
    out.Write(bytes);
    out.Commit();
}

void WriteTextLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string bytes;
    size_t total = 0;
    for (const auto& l : lines)
        total += l.size() + 2;
    bytes.reserve(total);
    for (const auto& l : lines) {
        bytes += l;
        bytes += "\r\n";
    }
    WriteFileBytes(path, bytes);
}

} // namespace korsec
