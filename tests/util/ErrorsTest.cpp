/*
 * Checks that control bytes quoted in an error message come out as \x escapes, while other bytes
 * pass unchanged.
 */
#include "util/Errors.h"
#include "util/Format.h"

#include <gtest/gtest.h>

using namespace korsec;

TEST(Errors, ControlBytesQuotedFromAFileAreEscaped)
{
    // Split so that \0 and 2 don't join into one octal escape.
    const std::string nul("1\0"
                          "2",
                          3);
    try {
        StrToFloat(nul);
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.message(), "'1\\x002' is not a valid floating point value");
    }
    const ConversionError e("'\x1b[2J\x7f'", 4);
    EXPECT_STREQ(e.what(), "'\\x1b[2J\\x7f' (line 4)");
    // Tabs, line feeds, backslashes and 8-bit text stay as they are.
    EXPECT_EQ(EscapeControlBytes("a\tb\nC:\\x \xE9"), "a\tb\nC:\\x \xE9");
}
