#pragma once

#include <filesystem>
#include <vector>

namespace fontbake {

// Draws sample lines (English, French, German, every accented letter, figures) in each
// baked font, read back from its description and page 0, over the night background and
// over paper, so a person can judge the fonts at a glance. A character the font lacks
// shows as a red box.
void writeSampleSheet(const std::vector<std::filesystem::path>& fntFiles, const std::filesystem::path& png);

}  // namespace fontbake
