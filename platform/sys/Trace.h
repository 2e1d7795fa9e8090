#pragma once

#include <functional>
#include <string_view>

namespace pf::sys {

// Writes one diagnostic line "source:line: message" to standard output, or hands it to the sink
// when one is set.
void trace(std::string_view source, int line, std::string_view message);

// Receives every diagnostic line in place of standard output (tests read them back).
using TraceSink = std::function<void(std::string_view source, int line, std::string_view message)>;
// An empty sink sends the lines to standard output again.
void setTraceSink(TraceSink sink);

}  // namespace pf::sys
