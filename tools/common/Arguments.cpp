/*
 * Parses a count strictly: from_chars rejects leading spaces and a plus sign, stop != end catches
 * trailing text such as "12px", and value < 0 catches a minus sign.
 */
#include "tools/common/Arguments.h"

#include <charconv>
#include <stdexcept>

namespace toolkit {

int count(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < 0) {
        throw std::runtime_error("not a count: " + text);
    }
    return value;
}

}  // namespace toolkit
