/*
 * Reads integers and doubles the lenient way: it skips blanks and one sign, takes the longest
 * number the format allows and ignores what follows. It also writes doubles back as their shortest
 * round-trip text. parseInt builds its value digit by digit and gives up once the value passes the
 * range. parseFloat hands the digits to std::from_chars and falls back to strtod only for
 * out-of-range results.
 */
#include "platform/sys/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace pf::sys {

namespace {

bool isBlank(char c)
{
    // Tab, newline, vertical tab, form feed, carriage return and space.
    return (c >= 9 && c <= 13) || c == ' ';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips blanks and one sign; returns the position after them.
std::size_t skipBlanksAndSign(std::string_view text, bool& negative)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

}  // namespace

int hexDigit(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> parseInt(std::string_view text)
{
    bool negative = false;
    std::size_t i = skipBlanksAndSign(text, negative);

    // Hex needs a digit after the prefix; "0x" alone or "0xg" falls through to decimal, which
    // reads the 0 and stops at the x.
    const bool hex = i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
                     hexDigit(text[i + 2]) >= 0;
    if (hex) {
        std::uint64_t value = 0;
        for (i += 2; i < text.size() && hexDigit(text[i]) >= 0; ++i) {
            value = value * 16 + static_cast<std::uint64_t>(hexDigit(text[i]));
            // Checked after each digit, so the value stays below 2^36 and never wraps the 64-bit
            // accumulator.
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
        }
        // Two's-complement arithmetic on the 32-bit pattern, without signed overflow.
        std::uint32_t bits = static_cast<std::uint32_t>(value);
        // For "-0x1", 0 - 1 wraps to 0xFFFFFFFF, which reads as -1.
        if (negative)
            bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }

    if (i >= text.size() || !isDigit(text[i]))
        return std::nullopt;
    // A negative value may reach 2147483648, whose negation is INT32_MIN; a positive one stops at
    // 2147483647.
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

double parseFloat(std::string_view text)
{
    bool negative = false;
    const std::size_t start = skipBlanksAndSign(text, negative);
    const std::string_view rest = text.substr(start);
    // A lone "." or ".e5" is no number but ".5" is; the sign was taken above, so from_chars only
    // sees a digit or a point first.
    const bool startsNumber =
        !rest.empty() && (isDigit(rest[0]) || (rest[0] == '.' && rest.size() > 1 && isDigit(rest[1])));
    if (!startsNumber)
        return std::numeric_limits<double>::quiet_NaN();

    double value = 0;
    const auto [end, error] =
        std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here; strtod gives infinity or the underflow.
        const std::string matched(rest.data(), end);
        value = std::strtod(matched.c_str(), nullptr);
    } else if (error != std::errc()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return negative ? -value : value;
}

std::string numberToText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace pf::sys
