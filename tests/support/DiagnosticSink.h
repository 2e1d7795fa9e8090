#pragma once

#include <string>
#include <string_view>
#include <vector>

// Collects the diagnostic lines (pf::sys::trace) written while it lives, in place of standard
// output.
class DiagnosticSink
{
public:
    struct Line
    {
        std::string source;
        int line = 0;
        std::string message;
    };

    DiagnosticSink();
    ~DiagnosticSink();
    DiagnosticSink(const DiagnosticSink&) = delete;
    DiagnosticSink& operator=(const DiagnosticSink&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // The messages in order.
    std::vector<std::string> messages() const;
    // How many messages hold the text.
    int count(std::string_view text) const;
    // Every line as "source:line: message", one a line, for failure messages.
    std::string text() const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
};
