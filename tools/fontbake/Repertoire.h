#pragma once

#include <string>
#include <vector>

namespace fontbake {

// The characters a font is baked with, in code-point order.
//   "text":   everything English, French and German texts use (ASCII, Latin-1, the
//             French ligatures, typographic quotes, dashes, ellipsis, euro sign)
//   "digits": figures and the few signs drawn beside counts
// Throws std::runtime_error for any other name.
std::vector<char32_t> repertoire(const std::string& name);

// Spaces a face may lack; they are baked as an empty glyph with the width of a space.
bool isSpace(char32_t code);

}  // namespace fontbake
