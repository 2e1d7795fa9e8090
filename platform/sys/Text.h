#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf::sys {

// A text that may be null; null differs from "".
using NullableText = std::optional<std::string>;

// Removes the bytes 9 to 13 and 32 at both ends; nothing else counts as white space.
std::string trim(std::string_view s);
// The same, as a view into `s`.
std::string_view trimmed(std::string_view s);

// Cuts `s` at every occurrence of `sub`, left to right without overlap, and joins
// the pieces with `by` once ("///" with "//" -> "/" gives "//").
// An empty `sub` cuts between every byte, as split does.
std::string replace(std::string_view s, std::string_view sub, std::string_view by);

// Pieces between the delimiters: "a,,b" gives a, "", b; "" gives one empty piece.
// An empty delimiter gives one piece per byte ("" then gives no piece).
std::vector<std::string> split(std::string_view s, std::string_view delimiter);

}  // namespace pf::sys
