/*
 * Builds a demo Sparrow atlas and a demo bitmap font in memory. Each draws filled rectangles into
 * a Sprite, rasterises it into a picture of the page size and pairs that picture with an XML text
 * saying where each frame or glyph sits. The XML coordinates must match the drawing, since nothing
 * here compares them.
 */
#include "DemoArt.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/text/PxBitmapFont.h"
#include "platform/tiles/SparrowTilesheet.h"

#include <string>
#include <utility>

using namespace pf::display;

namespace {

// Glyphs of 3 x 5 dots; each octal digit is one row, its high bit the left dot.
const std::pair<char, int> kGlyphs[] = {
    {'A', 025755}, {'B', 065656}, {'C', 034443}, {'D', 065556}, {'E', 074647}, {'F', 074644}, {'G', 034553},
    {'H', 055755}, {'I', 072227}, {'J', 011152}, {'K', 055655}, {'L', 044447}, {'M', 057755}, {'N', 065555},
    {'O', 025552}, {'P', 065644}, {'Q', 025563}, {'R', 065655}, {'S', 034216}, {'T', 072222}, {'U', 055557},
    {'V', 055552}, {'W', 055775}, {'X', 055255}, {'Y', 055222}, {'Z', 071247}, {'0', 075557}, {'1', 026227},
    {'2', 061247}, {'3', 061216}, {'4', 055711}, {'5', 074616}, {'6', 034757}, {'7', 071222}, {'8', 075757},
    {'9', 075716}, {'.', 000002}, {':', 002020}, {'-', 000700}, {',', 000024}, {'/', 011244}, {' ', 0},
};
constexpr int kDot = 3;          // page pixels per dot
constexpr int kCell = 4 * kDot;  // a glyph and its gap
// Glyphs per row of the font page.
constexpr int kColumns = 16;

// Renders every shape drawn so far on painter into a new w x h picture.
std::shared_ptr<BitmapData> paint(int w, int h, Sprite& painter)
{
    auto picture = std::make_shared<BitmapData>(w, h, true, 0);
    picture->draw(painter);
    return picture;
}

}  // namespace

std::shared_ptr<pf::tiles::SparrowTilesheet> makeDemoAtlas()
{
    Sprite painter;
    Graphics& g = painter.graphics();
    // star at 0,0: a cross with a bright middle
    g.beginFill(0xFFFFFF);
    // The star stays within the 0..16 square of its frame.
    g.drawRect(6, 0, 4, 16);
    g.drawRect(0, 6, 16, 4);
    g.beginFill(0xFFF0A0);
    g.drawRect(4, 4, 8, 8);
    // leaf at 16,0: a stepped diagonal, so a mirrored one is told apart
    g.beginFill(0x70D070);
    // The steps for i 0 to 3 cover x 16 to 31 and y 3 to 15, inside the leaf's 16 x 16 frame.
    for (int i = 0; i < 4; ++i)
        g.drawRect(16 + i * 3, 12 - i * 3, 6, 4);
    // moon at 32,0: only its visible 12 x 12 part is kept, the frame is 16 x 16
    g.beginFill(0xE0E8FF);
    // The moon is drawn at x 32 to 43, so the 12 x 12 cut at x 32 holds it, and frameX -2 shows it
    // 2 px in on its 16 x 16 frame.
    g.drawRect(32, 0, 12, 12);
    g.beginFill(0x8090B0);
    g.drawRect(36, 2, 8, 8);
    const char* const xml = R"(<TextureAtlas imagePath="demo.png">
  <SubTexture name="star" x="0" y="0" width="16" height="16"/>
  <SubTexture name="leaf" x="16" y="0" width="16" height="16"/>
  <SubTexture name="moon" x="32" y="0" width="12" height="12" frameX="-2" frameY="-2" frameWidth="16" frameHeight="16"/>
</TextureAtlas>)";
    // The 64 x 16 page holds the three frames side by side.
    return std::make_shared<pf::tiles::SparrowTilesheet>(paint(64, 16, painter), xml);
}

std::shared_ptr<pf::text::PxBitmapFont> makeDemoFont()
{
    Sprite painter;
    Graphics& g = painter.graphics();
    g.beginFill(0xFFFFFF);
    std::string chars;
    int index = 0;
    for (const auto& [code, rows] : kGlyphs) {
        // Glyph rows are 2 * kCell = 24 px apart because a glyph is 5 * kDot = 15 px tall, more
        // than one cell; index 17 sits at left 12, top 24.
        const int left = (index % kColumns) * kCell;
        const int top = (index / kColumns) * kCell * 2;
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column)
                if ((rows >> ((4 - row) * 3 + (2 - column))) & 1)
                    g.drawRect(left + column * kDot, top + row * kDot, kDot, kDot);
        // Each glyph is 9 x 15 px, drawn 3 px below the line top and advancing 12 px.
        chars += "<char id=\"" + std::to_string(static_cast<int>(code)) + "\" x=\"" + std::to_string(left) + "\" y=\"" +
                 std::to_string(top) + "\" width=\"" + std::to_string(3 * kDot) + "\" height=\"" +
                 std::to_string(5 * kDot) + "\" xoffset=\"0\" yoffset=\"" + std::to_string(kDot) + "\" xadvance=\"" +
                 std::to_string(kCell) + "\" page=\"0\"/>\n";
        ++index;
    }
    // lineHeight is 24 px and the base sits at 18 px.
    const std::string xml = "<font><common lineHeight=\"" + std::to_string(8 * kDot) + "\" base=\"" +
                            std::to_string(6 * kDot) + "\"/><chars>\n" + chars + "</chars></font>";
    auto font = std::make_shared<pf::text::PxBitmapFont>();
    // The 192 x 72 page has room for three rows of 16, and the 42 glyphs fill rows 0 to 2.
    font->loadAngelCode(paint(kColumns * kCell, 3 * kCell * 2, painter), xml);
    return font;
}
