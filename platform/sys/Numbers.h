#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pf::sys {

// The value of one hexadecimal digit, either case; -1 for any other byte.
int hexDigit(char c);

// Text to integer: leading blanks (bytes 9-13, 32) and one sign allowed, then decimal
// digits, or hexadecimal digits after "0x"/"0X"; reading stops at the first foreign byte.
// Null when the text does not start with a number.
// Out of range: a decimal value outside int32 is null; a hexadecimal value is a 32-bit
// pattern ("0xFFFFFFFF" is -1) and one wider than 32 bits is null.
// "0x" without a hexadecimal digit reads as the number 0 followed by "x".
std::optional<std::int32_t> parseInt(std::string_view text);

// Text to double: leading blanks and one sign, then a decimal number with optional
// fraction and exponent; reading stops at the first foreign byte. NaN when the text does
// not start with a number ("inf" and "nan" are not numbers). Too large gives +-infinity.
double parseFloat(std::string_view text);

// Shortest text that reads back to the same double; a whole value has no fraction
// (3.0 gives "3"). NaN gives "NaN", infinities "Infinity" and "-Infinity".
std::string numberToText(double value);

}  // namespace pf::sys
