#include "util/TextFile.h"

#include "util/Errors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace korsec {
namespace {

std::string Reason(int err) { return std::strerror(err); }

[[noreturn]] void CannotCreate(const std::string& path, int err)
{
    throw FileError("Cannot create file \"" + path + "\". " + Reason(err));
}

std::string TempNameBeside(const std::string& path)
{
    static std::mt19937_64 rng{std::random_device{}()};
    char tag[20];
    std::snprintf(tag, sizeof tag, "%012llx", static_cast<unsigned long long>(rng() & 0xffffffffffffULL));
    return path + ".~" + tag + ".tmp";
}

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

std::string ReadFileBytes(const std::string& path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw FileError("Cannot open file \"" + path + "\". " + Reason(EISDIR));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        throw FileError("Cannot open file \"" + path + "\". " + Reason(errno));
    std::string bytes;
    // One allocation for the whole file: large drawings are read in one go.
    if (const auto size = std::filesystem::file_size(path, ec); !ec)
        bytes.reserve(static_cast<size_t>(size));
    char buf[1 << 16];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (failed)
        throw FileError("Cannot read file \"" + path + "\". " + Reason(err));
    return bytes;
}

std::vector<std::string> ReadTextLines(const std::string& path) { return SplitLines(ReadFileBytes(path)); }

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::error_code ec;
    if (path.empty() || std::filesystem::is_directory(path, ec))
        CannotCreate(path, EISDIR);
    const std::string tmp = TempNameBeside(path);
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        CannotCreate(path, errno);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    int err = errno;
    if (std::fflush(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        std::remove(tmp.c_str());
        CannotCreate(path, err);
    }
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
