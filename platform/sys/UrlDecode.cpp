#include "platform/sys/UrlDecode.h"

#include "platform/sys/Numbers.h"

namespace pf::sys {

std::string urlDecode(std::string_view raw)
{
    // Written in place: a pack's keys are decoded by the thousand and never grow.
    std::string text(raw.size(), '\0');
    char* to = text.data();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '%' && i + 2 < raw.size() && hexDigit(raw[i + 1]) >= 0 && hexDigit(raw[i + 2]) >= 0) {
            *to++ = static_cast<char>(hexDigit(raw[i + 1]) * 16 + hexDigit(raw[i + 2]));
            i += 2;
        } else {
            *to++ = c == '+' ? ' ' : c;
        }
    }
    text.resize(static_cast<std::size_t>(to - text.data()));
    return text;
}

}  // namespace pf::sys
