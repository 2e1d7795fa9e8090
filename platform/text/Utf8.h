#pragma once

#include <string>
#include <string_view>

namespace pf::text {

// UTF-8 bytes to code points. A malformed, overlong or truncated sequence, a surrogate
// and a value past U+10FFFF each give one U+FFFD, and decoding goes on after it.
std::u32string decodeUtf8(std::string_view bytes);

}  // namespace pf::text
