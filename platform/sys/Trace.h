#pragma once

#include <string_view>

namespace pf::sys {

// Writes one diagnostic line "source:line: message" to standard output.
void trace(std::string_view source, int line, std::string_view message);

} // namespace pf::sys
