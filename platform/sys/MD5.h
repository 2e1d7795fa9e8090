#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pf::sys {

using Md5Digest = std::array<std::uint8_t, 16>;

// The MD5 digest of the bytes, and the same as 32 lower-case hexadecimal digits.
Md5Digest md5(std::string_view bytes);
std::string md5Hex(std::string_view bytes);

}  // namespace pf::sys
