#include "util/TextFile.h"

#include "util/Errors.h"
#include "util/SafeWrite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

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
