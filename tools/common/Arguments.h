#pragma once

#include <string>

namespace toolkit {

// A whole number of 0 or more given on the command line; throws std::runtime_error
// naming the text for anything else (signs, fractions, trailing letters, overflow).
int count(const std::string& text);

}  // namespace toolkit
