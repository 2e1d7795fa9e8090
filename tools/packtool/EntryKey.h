#pragma once

#include <string_view>

// Whether a pack's entry key may become a file under the extraction folder: a relative
// path with no ".." piece. Packs are outside input, so anything else is refused.
bool isSafeEntryKey(std::string_view key);
