#pragma once

#include "tools/atlaspack/Frame.h"
#include "tools/atlaspack/Packer.h"

#include <string>
#include <vector>

namespace atlaspack {

// The Sparrow frame list of a packed page: one SubTexture per frame, in the frames' order.
// Trimmed frames carry frameX/frameY (minus the cut offset) and their original size.
std::string atlasXml(const std::string& imagePath, const std::vector<Frame>& frames, const Page& page);

}  // namespace atlaspack
