/*
 * Turns bytes of unknown encoding into UTF-8 for display: text that passes as UTF-8 is returned
 * unchanged, and anything else is read byte by byte as Windows-1252. The choice is made for the
 * whole string, so one malformed sequence sends all of it down the second way.
 */
#include "util/DisplayText.h"

#include <cstdint>

namespace korsec {
namespace {

// Windows-1252 bytes 0x80 .. 0x9F; the rest of the upper half is Latin-1.
const char16_t CP1252_HIGH[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

// The lead byte's top bits tell the length, and each later byte carries six bits: 0x20AC becomes
// E2 82 AC. The code point itself is not checked.
void AppendUtf8(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

namespace {

// False past the end, so a sequence cut off by the end of the string is refused.
bool Continuation(const std::string& s, size_t i) { return i < s.size() && (static_cast<uint8_t>(s[i]) & 0xC0) == 0x80; }

} // namespace

bool IsUtf8(const std::string& s)
{
    size_t i = 0;
    while (i < s.size()) {
        const uint8_t c = static_cast<uint8_t>(s[i]);
        size_t len = 0;
        char32_t cp = 0, least = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2, cp = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        for (size_t k = 1; k < len; ++k) {
            if (!Continuation(s, i + k))
                return false;
            cp = (cp << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
        }
        // The least value for each length refuses overlong forms: C0 80 decodes to 0, below 0x80.
        // Surrogates and values above 0x10FFFF are not valid in UTF-8 either.
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

std::string ToUtf8Display(const std::string& bytes)
{
    if (IsUtf8(bytes))
        return bytes;
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        // char may be signed; without the cast, 0xE9 could come out negative and miss its code
        // point.
        const uint8_t c = static_cast<uint8_t>(ch);
        // Byte 0x80 goes through the table to 0x20AC; 0xE9 is its own code point and becomes C3
        // A9.
        AppendUtf8(out, c >= 0x80 && c < 0xA0 ? CP1252_HIGH[c - 0x80] : c);
    }
    return out;
}

} // namespace korsec
