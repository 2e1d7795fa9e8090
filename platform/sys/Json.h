#pragma once

#include "platform/sys/Value.h"

#include <string>
#include <string_view>

namespace pf::sys {

// Reads JSON text. Integers that fit int32 become ints, other numbers doubles (one too large
// for a double an infinity of its sign, as JavaScript reads it), objects ValueMaps filled in
// document order (a repeated key is set again). Throws pf::Failure on invalid JSON, on
// invalid UTF-8 in a string and on nesting deeper than 512 levels.
Value parseJson(std::string_view text);

// Writes compact JSON; map entries in the map's iteration order, doubles in a form that
// reads back as the same double (non-finite ones as null), bytes that are not UTF-8 as
// U+FFFD. A byte buffer has no JSON form and throws pf::Failure.
std::string toJson(const Value& value);

}  // namespace pf::sys
