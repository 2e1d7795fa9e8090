#pragma once

#include <string>
#include <string_view>

namespace pf::sys {

// The text of a serialized string: "%XX" (two hex digits) becomes that byte and "+" a space;
// any other "%" stays as it is.
std::string urlDecode(std::string_view raw);

}  // namespace pf::sys
