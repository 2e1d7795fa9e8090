#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/text/PxBitmapFont.h"

#include <memory>
#include <string>

// A 32 x 16 page of solid glyphs drawn by code, line height 14:
//   "A" 6 x 10 at (0, 0), offsets (0, 2), advance 8
//   "B" 6 x 10 at (8, 0), offsets (1, 2), advance 8; after "A" the pen moves 2 back
//   "é" 6 x 12 at (16, 0), offsets (0, 0), advance 8
//   "i" 2 x 10 at (24, 0), offsets (0, 2), advance 4
//   " " nothing to draw, advance 4
//   "C" is on page 1, which the font does not load.
// "A" and "é" are white, "B" is grey, "i" is red.
inline std::shared_ptr<pf::display::BitmapData> fontPage()
{
    pf::display::Sprite painter;
    auto& g = painter.graphics();
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, 6, 10);
    g.drawRect(16, 0, 6, 12);
    g.beginFill(0x808080);
    g.drawRect(8, 0, 6, 10);
    g.beginFill(0xFF0000);
    g.drawRect(24, 0, 2, 10);
    auto page = std::make_shared<pf::display::BitmapData>(32, 16, true, 0);
    page->draw(painter);
    return page;
}

inline const std::string kFontXml = R"(<?xml version="1.0"?>
<font>
  <info face="Test" size="12"/>
  <common lineHeight="14" base="12" scaleW="32" scaleH="16" pages="2"/>
  <pages><page id="0" file="test_0.png"/><page id="1" file="test_1.png"/></pages>
  <chars count="6">
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="4" page="0" chnl="15"/>
    <char id="65" x="0" y="0" width="6" height="10" xoffset="0" yoffset="2" xadvance="8" page="0" chnl="15"/>
    <char id="66" x="8" y="0" width="6" height="10" xoffset="1" yoffset="2" xadvance="8" page="0" chnl="15"/>
    <char id="233" x="16" y="0" width="6" height="12" xoffset="0" yoffset="0" xadvance="8" page="0" chnl="15"/>
    <char id="105" x="24" y="0" width="2" height="10" xoffset="0" yoffset="2" xadvance="4" page="0" chnl="15"/>
    <char id="67" x="0" y="0" width="6" height="10" xoffset="0" yoffset="2" xadvance="8" page="1" chnl="15"/>
  </chars>
  <kernings count="1"><kerning first="65" second="66" amount="-2"/></kernings>
</font>
)";

inline std::shared_ptr<pf::text::PxBitmapFont> testFont()
{
    auto font = std::make_shared<pf::text::PxBitmapFont>();
    font->loadAngelCode(fontPage(), kFontXml);
    return font;
}
