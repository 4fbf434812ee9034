#pragma once
// Numbers as this program writes and reads them. Files always use a period as
// decimal separator and no thousands separator.
#include <cstdint>
#include <string>

namespace korsec {

// Fixed-point text with the given number of decimals: "%0.5F" is FormatF(v, 5).
// The value is first taken to 18 significant digits, then rounded half away
// from zero at the last shown decimal, so 0.125 shows as "0.13". A value that
// shows as zero carries no minus sign.
std::string FormatF(double value, int decimals);

// Exponent form "%0.5E": one digit, the decimals, "E", the exponent's sign and
// at least three exponent digits, as in 1.75000E-003.
std::string FormatE(double value, int decimals);

// The shortest text that reads back to the same double: fixed-point while
// that stays within 24 characters, else with an exponent ("0.0035",
// "22.666666666666668", "5e-324").
std::string FormatExact(double value);

// "%D": a decimal integer.
std::string FormatD(long long value);

// Round to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
// Throws ArithmeticError when the value is not finite or does not fit.
long long RoundHalfEven(double value);
int RoundHalfEvenInt(double value);

// Pad with blanks to width (on the left / on the right); never cut.
std::string ALIGN_RIGHT(int width, const std::string& text);
std::string ALIGN_LEFT(int width, const std::string& text);

// Text to number. Leading and trailing blanks are allowed; anything else that
// is not a number (including inf, nan and values out of range) throws
// ConversionError with "'<text>' is not a valid floating point value" or
// "'<text>' is not a valid integer value", the text quoted as given.
double StrToFloat(const std::string& text);
int StrToInt(const std::string& text);

// Leading and trailing blanks and control characters removed.
std::string Trim(const std::string& text);

} // namespace korsec
