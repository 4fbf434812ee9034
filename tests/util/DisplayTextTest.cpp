#include "util/DisplayText.h"

#include <gtest/gtest.h>

using namespace korsec;

TEST(DisplayText, Utf8StaysAndOtherBytesAreReadAsWindows1252)
{
    struct Case {
        const char* bytes;
        bool utf8;
        const char* shown;
    };
    const Case cases[] = {
        {"C40", true, "C40"},
        {"B\xc3\xa9ton \xe2\x82\xac", true, "B\xc3\xa9ton \xe2\x82\xac"}, // "Béton €" in UTF-8
        {"\xf0\x9f\x8f\x97", true, "\xf0\x9f\x8f\x97"},                   // a four-byte character
        {"B\xe9ton", false, "B\xc3\xa9ton"},                              // é in Latin-1
        {"\x80 \x8a \x9f", false, "\xe2\x82\xac \xc5\xa0 \xc5\xb8"},      // € Š Ÿ of Windows-1252
        {"\x81\x8d", false, "\xc2\x81\xc2\x8d"},                          // undefined there: C1 controls
        {"\xc0\xaf", false, "\xc3\x80\xc2\xaf"},                          // an overlong '/'
        {"\xed\xa0\x80", false, "\xc3\xad\xc2\xa0\xe2\x82\xac"},          // a surrogate
        {"\xc3", false, "\xc3\x83"},                                      // cut in the middle
        {"\xf4\x90\x80\x80", false, "\xc3\xb4\xc2\x90\xe2\x82\xac\xe2\x82\xac"}, // above U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsUtf8(c.bytes), c.utf8) << c.bytes;
        EXPECT_EQ(ToUtf8Display(c.bytes), c.shown) << c.bytes;
    }
}
