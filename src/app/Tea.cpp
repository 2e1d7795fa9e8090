/*
 * Enciphers text as 32-bit words with a block cipher keyed by the MD5 digest of the key, and
 * writes the words as dash-separated hexadecimal. encrypt packs bytes into words highest byte
 * first. btea runs the rounds forward for a positive count and backward for a negative one, and
 * decrypt reverses each step.
 */
#include "app/Tea.h"

#include <cstdio>
#include <vector>

#include "platform/sys/Failure.h"
#include "platform/sys/MD5.h"
#include "platform/sys/Numbers.h"

namespace {

std::uint32_t mx(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::uint32_t p, std::uint32_t e,
                 const Tea::KeyWords& k)
{
    // Mixes the neighbours y and z with the running sum and one key word, chosen by the low two
    // bits of p combined with e.
    return ((Tea::rs(z, 5) ^ (y << 2)) + (Tea::rs(y, 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

std::string hexWord(std::uint32_t word)
{
    char digits[9];
    // Writes upper-case hexadecimal without leading zeros, so 0xAB gives "AB"; nine chars hold
    // eight digits and the terminator.
    std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(word));
    return digits;
}

}  // namespace

std::uint32_t Tea::rs(std::uint32_t a, std::int32_t b)
{
    // Masking the count to 0..31 keeps the shift defined: a b of 32 shifts by 0.
    return a >> (static_cast<std::uint32_t>(b) & 31u);
}

void Tea::btea(std::span<std::uint32_t> v, std::int32_t n, const KeyWords& k)
{
    // The count is widened to 64 bits so negating the smallest int32 cannot overflow. Fewer than
    // two words are left as they are.
    const std::int64_t count = n < 0 ? -static_cast<std::int64_t>(n) : n;
    if (count < 2)
        return;
    if (static_cast<std::uint64_t>(count) > v.size())
        throw pf::Failure("Tea: more words asked than given");
    const auto m = static_cast<std::uint32_t>(count);
    // Fewer words get more rounds: 2 words take 32 rounds, and 13 words take 10.
    const std::uint32_t rounds = 6 + 52 / m;
    if (n > 0) {
        std::uint32_t sum = 0;
        // z starts as the last word, so the first word's mix sees its wrap-around neighbour.
        std::uint32_t z = v[m - 1];
        for (std::uint32_t round = 0; round < rounds; ++round) {
            sum += DELTA;
            const std::uint32_t e = rs(sum, 2) & 3;
            std::uint32_t p = 0;
            for (; p < m - 1; ++p) {
                const std::uint32_t y = v[p + 1];
                v[p] += mx(sum, y, z, p, e, k);
                z = v[p];
            }
            const std::uint32_t y = v[0];
            v[m - 1] += mx(sum, y, z, p, e, k);
            z = v[m - 1];
        }
    } else {
        // Deciphering starts from the sum the forward pass ended on, steps it down after each
        // round, and visits the words from last to first.
        std::uint32_t sum = rounds * DELTA;
        std::uint32_t y = v[0];
        for (std::uint32_t round = 0; round < rounds; ++round) {
            const std::uint32_t e = rs(sum, 2) & 3;
            std::uint32_t p = m - 1;
            for (; p > 0; --p) {
                const std::uint32_t z = v[p - 1];
                v[p] -= mx(sum, y, z, p, e, k);
                y = v[p];
            }
            const std::uint32_t z = v[m - 1];
            v[0] -= mx(sum, y, z, p, e, k);
            y = v[0];
            sum -= DELTA;
        }
    }
}

Tea::KeyWords Tea::keyWords(std::string_view key)
{
    const auto digest = pf::sys::md5(key);
    KeyWords words{};
    for (std::size_t j = 0; j < words.size(); ++j) {
        for (std::size_t i = 0; i < 4; ++i)
            words[j] = (words[j] << 8) | digest[4 * j + i];
    }
    return words;
}

std::string Tea::encrypt(std::string_view text, std::string_view key)
{
    std::string bytes(text);
    // Zero bytes pad the text to whole words: 5 bytes become 8, giving two words.
    while (bytes.size() % 4 != 0)
        bytes += '\0';
    std::vector<std::uint32_t> words(bytes.size() / 4);
    for (std::size_t i = 0; i < words.size(); ++i) {
        for (std::size_t b = 0; b < 4; ++b)
            words[i] = (words[i] << 8) | static_cast<unsigned char>(bytes[4 * i + b]);
    }
    if (words.size() > 0x7FFFFFFF)
        throw pf::Failure("Tea: text too long");
    btea(words, static_cast<std::int32_t>(words.size()), keyWords(key));
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            out += '-';
        out += hexWord(words[i]);
    }
    return out;
}

std::string Tea::decrypt(std::string_view text, std::string_view key)
{
    // Read piece by piece: a long damaged text costs one word per piece, not one string.
    std::vector<std::uint32_t> words;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find('-', from);
        const std::string_view piece = text.substr(from, at == std::string_view::npos ? at : at - from);
        // Each piece is read as hexadecimal; a piece that does not parse becomes word 0 rather
        // than a failure.
        words.push_back(static_cast<std::uint32_t>(pf::sys::parseInt("0x" + std::string(piece)).value_or(0)));
        if (at == std::string_view::npos)
            break;
        from = at + 1;
    }
    if (words.size() > 0x7FFFFFFF)
        throw pf::Failure("Tea: text too long");
    btea(words, -static_cast<std::int32_t>(words.size()), keyWords(key));
    std::string out;
    // Every word gives four bytes, highest first, so the padding zeros added by encrypt stay at
    // the end of the output.
    out.reserve(words.size() * 4);
    for (std::uint32_t word : words) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out += static_cast<char>((word >> shift) & 0xFF);
    }
    return out;
}
