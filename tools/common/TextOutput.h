#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace toolkit {

// Text that may stand in an XML attribute value in double quotes or in element content.
std::string xmlEscaped(std::string_view text);

// Writes the text as it is, replacing the file; throws std::runtime_error on failure.
void writeText(const std::filesystem::path& file, std::string_view text);

}  // namespace toolkit
