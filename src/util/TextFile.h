#pragma once
// Text files as this program keeps them: 8-bit text, CR LF after every line
// (the last one too). Reading accepts CR LF, LF and CR.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korsec {

// Splits text into lines at CR LF, LF or CR. A final line end does not start
// another line.
std::vector<std::string> SplitLines(const std::string& text);

// What a file read whole (a section, a drawing) may hold: its bytes, and the
// lines of a line list (each line costs a string besides its text).
constexpr std::uintmax_t MAX_FILE_BYTES = std::uintmax_t{256} << 20;
constexpr size_t MAX_TEXT_LINES = 10'000'000;
// The longest line a file read line by line may have.
constexpr size_t MAX_LINE_CHARS = size_t{1} << 20;

// Reads a whole regular file of at most MAX_FILE_BYTES; a device, a pipe or
// a larger file is refused before anything is read. Throws
// FileError("Cannot open file \"name\". reason").
std::string ReadFileBytes(const std::string& path);
// The same, split into lines; a file of more than MAX_TEXT_LINES lines is
// refused.
std::vector<std::string> ReadTextLines(const std::string& path);

// A regular file read one line at a time (ends CR LF, LF or CR), so that its
// reader holds what it keeps of the lines, never the whole text. A line longer
// than MAX_LINE_CHARS is refused with FileError naming it.
class TextLineReader {
  public:
    explicit TextLineReader(const std::string& path);
    ~TextLineReader();
    TextLineReader(const TextLineReader&) = delete;
    TextLineReader& operator=(const TextLineReader&) = delete;

    // The next line, without its end; false at the end of the file.
    bool Next(std::string& line);
    // The line last returned by Next, counted from 1.
    long long LineNumber() const { return line_; }
    std::uintmax_t BytesRead() const { return consumed_; }
    // The file's size when it was opened.
    std::uintmax_t Size() const { return size_; }
    const std::string& Path() const { return path_; }

  private:
    bool Fill();
    std::string path_;
    int fd_ = -1;
    std::uintmax_t size_ = 0, consumed_ = 0;
    long long line_ = 0;
    std::vector<char> buf_;
    size_t pos_ = 0, end_ = 0;
    bool eof_ = false;
};

// Writes every line followed by CR LF in one step, as SafeWrite replaces a
// file, so a failed save leaves an existing file intact.
// Throws FileError("Cannot create file \"name\". reason").
void WriteTextLines(const std::string& path, const std::vector<std::string>& lines);
void WriteFileBytes(const std::string& path, const std::string& bytes);

} // namespace korsec
