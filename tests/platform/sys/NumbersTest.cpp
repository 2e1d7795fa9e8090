/*
 * Table tests for the number helpers: parseInt and parseFloat read the longest leading number
 * after whitespace, hexDigit maps one character to its value, and numberToText prints a double
 * that parseFloat reads back exactly.
 */
#include "platform/sys/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

using pf::sys::hexDigit;
using pf::sys::numberToText;
using pf::sys::parseFloat;
using pf::sys::parseInt;

// parseInt skips leading ASCII whitespace, takes one optional sign and a 0x prefix, and stops at
// the first non-digit ("3.9" gives 3). Hex wraps into 32 bits (0xFFFFFFFF gives -1), but more than
// 32 bits gives nullopt, as does a decimal outside int32. A bare 0x gives 0, and text with no
// digit, or a leading no-break space, gives nullopt.
TEST(Numbers, ParseIntTable)
{
    const struct
    {
        std::string text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"42", 42},
        {"  \t\n-17", -17},
        {"+8", 8},
        {"12abc", 12},
        {"3.9", 3},
        {"007", 7},
        {"0x1F", 31},
        {"0XfF", 255},
        {"-0x10", -16},
        {" 0x7fffffff", 2147483647},
        {"0xFFFFFFFF", -1},
        {"0x80000000", std::numeric_limits<std::int32_t>::min()},
        {"0x1FFFFFFFF", std::nullopt},
        {"0x", 0},
        {"0xg", 0},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
        {"x12", std::nullopt},
        {"\xc2\xa0"
         "5",
         std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseInt(c.text), c.value) << '"' << c.text << '"';
}

// The entries next to each digit range ('/', ':', '@', 'G', '`', 'g') check the range bounds.
TEST(Numbers, HexDigitTable)
{
    const struct
    {
        char c;
        int value;
    } cases[] = {
        {'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15}, {'g', -1},
        {'G', -1}, {'/', -1}, {':', -1}, {'@', -1}, {'`', -1}, {' ', -1}, {'\xff', -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hexDigit(c.c), c.value) << "'" << c.c << "'";
}

// "7e" reads as 7 because an exponent without digits is not taken, and "0x10" as 0 because hex is
// not read. Overflow gives a signed infinity and underflow gives 0.
TEST(Numbers, ParseFloatTable)
{
    const struct
    {
        std::string text;
        double value;
    } cases[] = {
        {"1.5", 1.5},
        {" \t-2.25xyz", -2.25},
        {"+3", 3.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"2.5E-1", 0.25},
        {"7e", 7.0},
        {"0x10", 0.0},
        {"1e999", std::numeric_limits<double>::infinity()},
        {"-1e999", -std::numeric_limits<double>::infinity()},
        {"1e-999", 0.0},
        {"0.1", 0.1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseFloat(c.text), c.value) << '"' << c.text << '"';
}

TEST(Numbers, ParseFloatGivesNaNWhenNoNumberStarts)
{
    // inf, nan and Infinity are not numbers here, and neither is a sign or dot with no digit.
    for (const char* text : {"", "abc", ".", "-", "- 1", "inf", "nan", "Infinity", "e5", ".e1"})
        EXPECT_TRUE(std::isnan(parseFloat(text))) << '"' << text << '"';
}

// 1/3 needs 16 digits to read back, and NaN and the infinities print as NaN, Infinity and
// -Infinity.
TEST(Numbers, NumberToTextPrintsWholeValuesWithoutFraction)
{
    const struct
    {
        double value;
        std::string text;
    } cases[] = {
        {3.0, "3"},
        {-12.0, "-12"},
        {0.0, "0"},
        {0.5, "0.5"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {123456789.0, "123456789"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberToText(c.value), c.text);
}

TEST(Numbers, NumberToTextReadsBackToTheSameDouble)
{
    // 4503599627370497.0 is 2^52 + 1, a whole value that needs all 16 digits.
    for (double value : {0.1 + 0.2, 1e21, 1e-7, -2.5e-300, 6.02214076e23, 4503599627370497.0})
        EXPECT_EQ(parseFloat(numberToText(value)), value) << numberToText(value);
}
