#include "platform/sys/Trace.h"

#include <cstdio>

namespace pf::sys {

void trace(std::string_view source, int line, std::string_view message)
{
    std::printf("%.*s:%d: %.*s\n", static_cast<int>(source.size()), source.data(), line,
                static_cast<int>(message.size()), message.data());
    std::fflush(stdout);
}

} // namespace pf::sys
