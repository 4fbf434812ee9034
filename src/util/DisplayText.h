#pragma once
// Names as the user sees them. The model keeps the bytes of a name exactly as
// they were read (files round-trip byte for byte); files from older systems
// carry single-byte code pages. Everything that needs Unicode (JSON, the
// workbook, windows, printed reports) shows a name through this.
#include <string>

namespace korsec {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points above U+10FFFF).
bool IsUtf8(const std::string& bytes);

// The bytes as UTF-8: unchanged when they already are, otherwise read as
// Windows-1252 (the five bytes that code page leaves undefined become the
// control characters of the same number, as Windows reads them).
std::string ToUtf8Display(const std::string& bytes);

// Appends the code point cp (at most U+10FFFF) encoded as UTF-8.
void AppendUtf8(std::string& out, unsigned cp);

} // namespace korsec
