#include "platform/sys/UrlDecode.h"

#include "platform/sys/Numbers.h"

namespace pf::sys {

std::string urlDecode(std::string_view raw)
{
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '%' && i + 2 < raw.size() && hexDigit(raw[i + 1]) >= 0 && hexDigit(raw[i + 2]) >= 0) {
            text += static_cast<char>(hexDigit(raw[i + 1]) * 16 + hexDigit(raw[i + 2]));
            i += 2;
        } else if (c == '+') {
            text += ' ';
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace pf::sys
