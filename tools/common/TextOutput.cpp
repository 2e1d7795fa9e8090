/*
 * Escapes text for XML and writes text files, creating their folders first.
 */
#include "tools/common/TextOutput.h"

#include <fstream>
#include <stdexcept>

namespace toolkit {

std::string xmlEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Apostrophes are left as they are, so the result suits double-quoted attributes but not
        // single-quoted ones.
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

void writeText(const std::filesystem::path& file, std::string_view text)
{
    std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
    // Binary mode keeps line endings as given, and a file that failed to open leaves the stream
    // failed, which the flush check reports.
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace toolkit
