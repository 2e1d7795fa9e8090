#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/tiles/SparrowTilesheet.h"

#include <cstdint>
#include <memory>
#include <string>

// A 32 x 16 atlas drawn by code:
//   "red"   8 x 8 red at (0, 0)
//   "green" 8 x 8 green at (8, 0)
//   "arrow" 8 x 8 at (16, 0): blue left half, yellow right half
//   "trim"  4 x 6 magenta at (24, 0), the visible part of an 8 x 10 frame whose
//           corner lies 2 left of and 1 above it
inline std::shared_ptr<pf::display::BitmapData> atlasPicture()
{
    pf::display::Sprite painter;
    auto& g = painter.graphics();
    const struct
    {
        double x, y, w, h;
        std::uint32_t color;
    } fills[] = {
        {0, 0, 8, 8, 0xFF0000},  {8, 0, 8, 8, 0x00FF00},  {16, 0, 4, 8, 0x0000FF},
        {20, 0, 4, 8, 0xFFFF00}, {24, 0, 4, 6, 0xFF00FF},
    };
    for (const auto& f : fills) {
        g.beginFill(f.color);
        g.drawRect(f.x, f.y, f.w, f.h);
    }
    auto picture = std::make_shared<pf::display::BitmapData>(32, 16, true, 0);
    picture->draw(painter);
    return picture;
}

inline const std::string kAtlasXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<TextureAtlas imagePath="atlas.png">
  <SubTexture name="red" x="0" y="0" width="8" height="8"/>
  <SubTexture name="green" x="8" y="0" width="8" height="8"/>
  <SubTexture name="arrow" x="16" y="0" width="8" height="8"/>
  <SubTexture name="trim" x="24" y="0" width="4" height="6" frameX="-2" frameY="-1" frameWidth="8" frameHeight="10"/>
</TextureAtlas>
)";

inline std::shared_ptr<pf::tiles::SparrowTilesheet> atlasSheet()
{
    return std::make_shared<pf::tiles::SparrowTilesheet>(atlasPicture(), kAtlasXml);
}
