#include "util/Format.h"

#include "util/Errors.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace korsec {
namespace {

// |value| as 18 significant decimal digits and the count of digits before the
// decimal point: value = 0.D1D2...D18 x 10^point.
struct Decimal {
    std::string digits;
    int point = 0;
};

Decimal ToDecimal18(double value)
{
    // to_chars, unlike printf, never follows the locale's decimal point.
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17).ptr;
    Decimal d;
    d.digits.push_back(buf[0]);
    d.digits.append(buf + 2, 17);
    const char* exp = buf + 20; // after "d.ddddddddddddddddde"
    if (*exp == '+')
        ++exp;
    int e = 0;
    std::from_chars(exp, end, e);
    d.point = e + 1;
    if (value == 0.0)
        d.point = 1;
    return d;
}

// Keep the first `keep` digits, rounding half away from zero; a carry out of
// the first digit moves the decimal point one place.
void RoundDigits(Decimal& d, int keep)
{
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits = "0";
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (!up)
        return;
    int i = keep - 1;
    for (; i >= 0; --i) {
        char& c = d.digits[static_cast<size_t>(i)];
        if (c != '9') {
            ++c;
            break;
        }
        c = '0';
    }
    if (i < 0) {
        d.digits.insert(d.digits.begin(), '1');
        ++d.point;
    }
}

std::string NonFinite(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

char DigitAt(const Decimal& d, int i)
{
    return (i >= 0 && i < static_cast<int>(d.digits.size())) ? d.digits[static_cast<size_t>(i)] : '0';
}

[[noreturn]] void BadFloat(const std::string& text)
{
    throw ConversionError("'" + text + "' is not a valid floating point value");
}

[[noreturn]] void BadInt(const std::string& text)
{
    throw ConversionError("'" + text + "' is not a valid integer value");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::string FormatF(double value, int decimals)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    Decimal d = ToDecimal18(value);
    RoundDigits(d, d.point + decimals);
    std::string out;
    for (int i = 0; i < d.point; ++i)
        out.push_back(DigitAt(d, i));
    if (out.empty())
        out = "0";
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 0; i < decimals; ++i)
            out.push_back(DigitAt(d, d.point + i));
    }
    const bool allZero = out.find_first_not_of("0.") == std::string::npos;
    if (value < 0 && !allZero)
        out.insert(out.begin(), '-');
    return out;
}

std::string FormatE(double value, int decimals)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    Decimal d = ToDecimal18(value);
    RoundDigits(d, decimals + 1);
    int exponent = value == 0.0 ? 0 : d.point - 1;
    std::string out;
    if (value < 0)
        out.push_back('-');
    out.push_back(DigitAt(d, 0));
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 1; i <= decimals; ++i)
            out.push_back(DigitAt(d, i));
    }
    out.push_back('E');
    out.push_back(exponent < 0 ? '-' : '+');
    std::string e = std::to_string(std::abs(exponent));
    while (e.size() < 3)
        e.insert(e.begin(), '0');
    return out + e;
}

std::string FormatExact(double value)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (r.ec == std::errc() && r.ptr - buf <= 24)
        return std::string(buf, r.ptr);
    r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return std::string(buf, r.ptr);
}

std::string FormatD(long long value) { return std::to_string(value); }

long long RoundHalfEven(double value)
{
    // nearbyint rounds in the default mode, to nearest with halves to even.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        throw ArithmeticError("Invalid floating point operation");
    return static_cast<long long>(std::nearbyint(value));
}

int RoundHalfEvenInt(double value)
{
    const long long r = RoundHalfEven(value);
    if (r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min())
        throw ArithmeticError("Invalid floating point operation");
    return static_cast<int>(r);
}

std::string ALIGN_RIGHT(int width, const std::string& text)
{
    const int pad = width - static_cast<int>(text.size());
    return pad > 0 ? std::string(static_cast<size_t>(pad), ' ') + text : text;
}

std::string ALIGN_LEFT(int width, const std::string& text)
{
    const int pad = width - static_cast<int>(text.size());
    return pad > 0 ? text + std::string(static_cast<size_t>(pad), ' ') : text;
}

std::string Trim(const std::string& text)
{
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ')
        --e;
    return text.substr(b, e - b);
}

double StrToFloat(const std::string& text)
{
    const std::string s = Trim(text);
    // sign, digits [. digits] [E sign digits]; at least one mantissa digit.
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const size_t mantissa = i;
    size_t ndig = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++ndig;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++ndig;
    }
    if (ndig == 0)
        BadFloat(text);
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t edig = 0;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++edig;
        if (edig == 0)
            BadFloat(text);
    }
    if (i != s.size())
        BadFloat(text);
    std::string plain = s.substr(mantissa);
    double v = 0;
    const auto r = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (r.ec != std::errc() || r.ptr != plain.data() + plain.size() || !std::isfinite(v))
        BadFloat(text);
    return (mantissa == 1 && s[0] == '-') ? -v : v;
}

int StrToInt(const std::string& text)
{
    const std::string s = Trim(text);
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    if (i == s.size())
        BadInt(text);
    for (size_t k = i; k < s.size(); ++k)
        if (!IsDigit(s[k]))
            BadInt(text);
    int v = 0;
    const char* first = s.data() + i;
    const auto r = std::from_chars(first, s.data() + s.size(), v);
    // from_chars takes no '+'; a '-' is parsed with the digits.
    if (s[0] == '-') {
        long long w = 0;
        const auto rw = std::from_chars(first, s.data() + s.size(), w);
        if (rw.ec != std::errc() || w > 2147483648LL)
            BadInt(text);
        return static_cast<int>(-w);
    }
    if (r.ec != std::errc())
        BadInt(text);
    return v;
}

} // namespace korsec
