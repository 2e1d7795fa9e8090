/*
 * Decodes UTF-8 one sequence at a time: the lead byte sets how many continuation bytes follow,
 * their low six bits are shifted in, and a result that is short, overlong, a surrogate or too
 * large becomes one U+FFFD before decoding goes on.
 */
#include "platform/text/Utf8.h"

namespace pf::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::u32string decodeUtf8(std::string_view bytes)
{
    std::u32string out;
    // Each code point takes at least one byte, so the output never outgrows this.
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int extra = 0;
        char32_t value = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            value = lead & 0x1F;
            // `least` is the smallest value this length may encode; C0 80 decodes to 0, below
            // 0x80, and is replaced as overlong.
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            value = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            value = lead & 0x07;
            least = 0x10000;
        } else {
            // A stray continuation byte or a lead from F8 to FF gives one replacement per byte.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t at = i + 1;
        int taken = 0;
        // Stops at the first byte that does not continue without consuming it, so E2 82 followed
        // by "A" gives one U+FFFD and then "A".
        while (taken < extra && at < bytes.size() && continuation(static_cast<unsigned char>(bytes[at]))) {
            value = (value << 6) | (static_cast<unsigned char>(bytes[at]) & 0x3F);
            ++at;
            ++taken;
        }
        const bool complete = taken == extra;
        const bool valid = complete && value >= least && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
        out.push_back(valid ? value : kReplacement);
        i = at;
    }
    return out;
}

}  // namespace pf::text
