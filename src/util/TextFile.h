#pragma once
// Text files as this program keeps them: 8-bit text, CR LF after every line
// (the last one too). Reading accepts CR LF, LF and CR.
#include <string>
#include <vector>

namespace korsec {

// Splits text into lines at CR LF, LF or CR. A final line end does not start
// another line.
std::vector<std::string> SplitLines(const std::string& text);

// Reads a whole file. Throws FileError("Cannot open file \"name\". reason").
std::string ReadFileBytes(const std::string& path);
std::vector<std::string> ReadTextLines(const std::string& path);

// Writes every line followed by CR LF in one step, as SafeWrite replaces a
// file, so a failed save leaves an existing file intact.
// Throws FileError("Cannot create file \"name\". reason").
void WriteTextLines(const std::string& path, const std::vector<std::string>& lines);
void WriteFileBytes(const std::string& path, const std::string& bytes);

} // namespace korsec
