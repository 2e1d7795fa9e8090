/*
 * Sends each diagnostic line to the installed sink when one is set, otherwise prints it to
 * standard output.
 */
#include "platform/sys/Trace.h"

#include <cstdio>
#include <utility>

namespace pf::sys {

namespace {

TraceSink& sink()
{
    static TraceSink current;
    return current;
}

}  // namespace

void trace(std::string_view source, int line, std::string_view message)
{
    if (sink()) {
        sink()(source, line, message);
        return;
    }
    std::printf("%.*s:%d: %.*s\n", static_cast<int>(source.size()), source.data(), line,
                static_cast<int>(message.size()), message.data());
    // Flushed after every line rather than left in the buffer until exit.
    std::fflush(stdout);
}

void setTraceSink(TraceSink newSink)
{
    sink() = std::move(newSink);
}

}  // namespace pf::sys
