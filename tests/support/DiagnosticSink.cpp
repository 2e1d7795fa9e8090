/*
 * Installs itself as the global trace sink when constructed, storing each trace call's source,
 * line and message in lines_. The destructor removes the sink, and the query methods read the
 * stored lines.
 */
#include "tests/support/DiagnosticSink.h"

#include "platform/sys/Trace.h"

DiagnosticSink::DiagnosticSink()
{
    // The lambda captures this, so the destructor must clear the sink before the object dies;
    // deleted copies keep the pointer valid.
    pf::sys::setTraceSink([this](std::string_view source, int line, std::string_view message) {
        lines_.push_back(Line{std::string(source), line, std::string(message)});
    });
}

DiagnosticSink::~DiagnosticSink()
{
    pf::sys::setTraceSink(nullptr);
}

std::vector<std::string> DiagnosticSink::messages() const
{
    std::vector<std::string> all;
    for (const Line& line : lines_)
        all.push_back(line.message);
    return all;
}

int DiagnosticSink::count(std::string_view text) const
{
    int found = 0;
    for (const Line& line : lines_)
        if (line.message.find(text) != std::string::npos)
            ++found;
    return found;
}

std::string DiagnosticSink::text() const
{
    std::string all;
    for (const Line& line : lines_)
        all += line.source + ":" + std::to_string(line.line) + ": " + line.message + "\n";
    return all;
}
