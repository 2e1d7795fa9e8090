#pragma once

#include <memory>

namespace pf::tiles {
class SparrowTilesheet;
}
namespace pf::text {
class PxBitmapFont;
}

// The example's pictures, painted at start so it needs none of the game's data.

// An atlas with the frames "star", "leaf" and "moon"; "moon" is trimmed.
std::shared_ptr<pf::tiles::SparrowTilesheet> makeDemoAtlas();

// A blocky font of capitals, digits and a little punctuation, white, on one page.
std::shared_ptr<pf::text::PxBitmapFont> makeDemoFont();
