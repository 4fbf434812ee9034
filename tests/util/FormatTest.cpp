/*
 * Pins the exact text the number formatters produce, what the parsers accept, and the wording of
 * their errors. The tests share no state and mostly feed literal values to free functions. The
 * last one repeats some conversions under locales with a decimal comma, where code that took its
 * separator from the C library would fail.
 */
#include "util/Errors.h"
#include "util/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace korsec;

TEST(FormatF, FixedDecimalsRoundHalfAwayFromZero)
{
    struct Case {
        double v;
        int d;
        const char* text;
    };
    // 0.125 is exact in binary, so it is a true tie and goes away from zero to 0.13; 2.675 is
    // stored slightly below its decimal value, so 2.67 is right. A negative value that rounds to
    // zero loses its sign.
    const Case cases[] = {
        {-250.0, 5, "-250.00000"},      {15844.133661, 5, "15844.13366"}, {0.0033658, 5, "0.00337"},
        {0.125, 2, "0.13"},             {-0.125, 2, "-0.13"},             {2.5, 0, "3"},
        {3925.0, 0, "3925"},            {0.5, 0, "1"},                    {9.9999999, 3, "10.000"},
        {-0.0000001, 5, "0.00000"},     {-0.0, 3, "0.000"},               {1e20, 2, "100000000000000000000.00"},
        {123456.789, 3, "123456.789"},  {0.001, 2, "0.00"},               {400.2, 5, "400.20000"},
        {1.0 / 3.0, 5, "0.33333"},      {2.675, 2, "2.67"},               {7, 0, "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatF(c.v, c.d), c.text) << c.v << " with " << c.d << " decimals";
}

TEST(FormatE, MantissaWithDecimalsAndThreeDigitExponent)
{
    EXPECT_EQ(FormatE(0.00175, 5), "1.75000E-003");
    EXPECT_EQ(FormatE(0.0, 5), "0.00000E+000");
    EXPECT_EQ(FormatE(-12345.678, 5), "-1.23457E+004");
    // At five decimals the mantissa rounds up to 10.00000, so it becomes 1.00000 and the exponent
    // rises by one.
    EXPECT_EQ(FormatE(9.999996, 5), "1.00000E+001");
    EXPECT_EQ(FormatE(1e-300, 5), "1.00000E-300");
    EXPECT_EQ(FormatE(2.5e-5, 2), "2.50E-005");
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(-3.5), -4);
    EXPECT_EQ(RoundHalfEven(2.5000001), 3);
    EXPECT_EQ(RoundHalfEven(-0.4), 0);
    EXPECT_THROW(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), ArithmeticError);
    // 3e9 is above 2147483647, the largest 32-bit int, so it must throw instead of wrapping.
    EXPECT_THROW(RoundHalfEvenInt(3e9), ArithmeticError);
}

TEST(Align, PadsButNeverCuts)
{
    EXPECT_EQ(ALIGN_RIGHT(6, "12.5"), "  12.5");
    EXPECT_EQ(ALIGN_LEFT(6, "12.5"), "12.5  ");
    EXPECT_EQ(ALIGN_RIGHT(3, "12345"), "12345");
    EXPECT_EQ(ALIGN_LEFT(0, ""), "");
}

TEST(Convert, AcceptsNumbersWithBlanksAroundThem)
{
    EXPECT_DOUBLE_EQ(StrToFloat("-250.00000"), -250.0);
    EXPECT_DOUBLE_EQ(StrToFloat(" 1.5E3 "), 1500.0);
    EXPECT_DOUBLE_EQ(StrToFloat("+.5"), 0.5);
    EXPECT_DOUBLE_EQ(StrToFloat("5."), 5.0);
    EXPECT_DOUBLE_EQ(StrToFloat("1e-3"), 0.001);
    EXPECT_EQ(StrToInt("  42"), 42);
    // Written as a subtraction because 2147483648 alone does not fit a 32-bit int.
    EXPECT_EQ(StrToInt("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(StrToInt("+7"), 7);
}

TEST(Convert, RefusesWithThePlatformMessageQuotingTheText)
{
    // strtod would take inf, nan and 0x10, so these entries hold the parser to plain decimal
    // notation; 1e400 is beyond the range of a double.
    const char* badFloats[] = {"", "abc", "1,5", "1.2.3", "inf", "nan", "1e400", "--1", ".", "1e", "0x10", "1 2"};
    for (const char* t : badFloats) {
        try {
            StrToFloat(t);
            // Unlike FAIL, this does not return, so the remaining texts are still tried.
            ADD_FAILURE() << "accepted '" << t << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), std::string("'") + t + "' is not a valid floating point value");
        }
    }
    // 2147483648 and -2147483649 lie one step outside the int range at either end.
    const char* badInts[] = {"", "1.0", "2147483648", "-2147483649", "12a", "+", "1e3"};
    for (const char* t : badInts) {
        try {
            StrToInt(t);
            ADD_FAILURE() << "accepted '" << t << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), std::string("'") + t + "' is not a valid integer value");
        }
    }
}

TEST(Convert, LineNumberJoinsTheMessage)
{
    const ConversionError e("'x' is not a valid integer value", 12);
    EXPECT_STREQ(e.what(), "'x' is not a valid integer value (line 12)");
    EXPECT_EQ(e.message(), "'x' is not a valid integer value");
}

#include "support/Locale.h"

#include <cstdio>

TEST(Format, NumbersKeepThePeriodUnderADecimalCommaLocale)
{
    for (const char* name : test::DECIMAL_COMMA_LOCALES) {
        test::ScopedLocale locale(name);
        // The skip returns from the whole test, so names later in the list are not tried either.
        if (!locale.ok())
            GTEST_SKIP() << "the locale " << name << " is not installed (scripts/deps.sh generates it)";
        char c[16];
        // Shows the comma is really in force; without it the checks below could pass under a
        // period locale and prove nothing.
        std::snprintf(c, sizeof c, "%.1f", 1.5);
        ASSERT_STREQ(c, "1,5") << name; // the C library does follow it
        EXPECT_EQ(FormatF(15844.133661, 5), "15844.13366") << name;
        EXPECT_EQ(FormatF(-0.125, 2), "-0.13") << name;
        EXPECT_EQ(FormatE(0.00175, 5), "1.75000E-003") << name;
        EXPECT_EQ(StrToFloat(" 1.5 "), 1.5) << name;
        EXPECT_THROW(StrToFloat("1,5"), ConversionError) << name;
    }
}
