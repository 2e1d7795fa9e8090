#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// XXTEA (Corrected Block TEA) over a text: big-endian words, key words from the MD5 digest
// of the key text, cipher words written as upper-case hexadecimal joined by "-".
class Tea
{
public:
    using KeyWords = std::array<std::uint32_t, 4>;

    static constexpr std::uint32_t DELTA = 0x9E3779B9;

    Tea() = delete;

    // Pads with NUL bytes to whole words, enciphers, writes the words ("" gives "").
    static std::string encrypt(std::string_view text, std::string_view key);
    // Reads the words (a piece without a hexadecimal digit is 0), deciphers, gives the
    // bytes back with the padding NULs still at the end. Never fails.
    static std::string decrypt(std::string_view text, std::string_view key);

    // Enciphers the first n words when n >= 2, deciphers the first -n when n <= -2.
    // Throws pf::Failure when |n| exceeds the words given.
    static void btea(std::span<std::uint32_t> v, std::int32_t n, const KeyWords& k);
    // Logical right shift by b modulo 32.
    static std::uint32_t rs(std::uint32_t a, std::int32_t b);
    // The four big-endian words of the MD5 digest of `key`.
    static KeyWords keyWords(std::string_view key);
};
