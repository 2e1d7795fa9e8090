#pragma once

#include "platform/display/Tilesheet.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace pf::display {
class BitmapData;
}

namespace pf::tiles {

// An atlas picture with its frame list: a <TextureAtlas> of
// <SubTexture name x y width height [frameX frameY frameWidth frameHeight]/>.
// A trimmed frame keeps only its visible part in the atlas; frameX and frameY
// (zero or negative) say where the original frame's corner lies from it, and the
// frame keeps its original size and centre.
class SparrowTilesheet
{
public:
    struct Frame
    {
        int index = 0;       // tile index in tilesheet()
        double width = 0.0;  // the original frame's size
        double height = 0.0;
    };

    // pf::Failure for a null picture, XML that does not parse or holds no TextureAtlas,
    // a frame without a name or a number, and a frame outside the picture.
    SparrowTilesheet(std::shared_ptr<display::BitmapData> image, std::string_view xml);

    bool hasFrame(std::string_view name) const;
    // pf::Failure naming the frame when there is none of that name.
    const Frame& frame(std::string_view name) const;
    int frameCount() const { return static_cast<int>(frames_.size()); }

    // Tiles placed by their frame's centre.
    const display::Tilesheet& tilesheet() const { return tilesheet_; }

private:
    display::Tilesheet tilesheet_;
    std::map<std::string, Frame, std::less<>> frames_;
};

}  // namespace pf::tiles
