#include "tools/fontbake/Repertoire.h"

#include <algorithm>
#include <stdexcept>

namespace fontbake {

namespace {

// Beyond ASCII and Latin-1: Œ œ Ÿ, dashes, quotes, bullet, ellipsis, narrow spaces,
// single guillemets, euro sign and trade mark.
constexpr char32_t kTypographic[] = {
    0x0152, 0x0153, 0x0178, 0x2009, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C,
    0x201D, 0x201E, 0x2022, 0x2026, 0x202F, 0x2039, 0x203A, 0x20AC, 0x2122,
};

}  // namespace

std::vector<char32_t> repertoire(const std::string& name)
{
    std::vector<char32_t> codes;
    if (name == "text") {
        for (char32_t c = 0x20; c <= 0x7E; ++c) {
            codes.push_back(c);
        }
        for (char32_t c = 0xA0; c <= 0xFF; ++c) {
            codes.push_back(c);
        }
        codes.insert(codes.end(), std::begin(kTypographic), std::end(kTypographic));
    } else if (name == "digits") {
        for (const char c : std::string(" +-./0123456789:")) {
            codes.push_back(static_cast<char32_t>(c));
        }
    } else {
        throw std::runtime_error("unknown repertoire " + name);
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

bool isSpace(char32_t code)
{
    return code == 0x20 || code == 0xA0 || code == 0x2009 || code == 0x202F;
}

}  // namespace fontbake
