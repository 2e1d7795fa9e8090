#pragma once

#include "tools/common/Png.h"

#include <filesystem>
#include <string>
#include <vector>

namespace contactsheet {

using toolkit::Surface;

struct SheetFrame
{
    std::string label;
    Surface image;
};

// The frames of a Sparrow atlas, each cut from the page named by its imagePath (a sibling of
// the XML file) exactly as a game would cut it. Throws std::runtime_error on a broken atlas,
// a frame outside its page included.
std::vector<SheetFrame> atlasFrames(const std::filesystem::path& xml);

// A loose PNG, labelled with its file name.
SheetFrame pictureFrame(const std::filesystem::path& png);

}  // namespace contactsheet
