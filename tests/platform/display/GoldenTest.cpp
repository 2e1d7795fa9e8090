/*
 * Renders one small scene on a headless stage and compares the captured frame with a stored golden
 * picture. buildScene stacks two filled rectangles, the second at half alpha over the first. Next
 * come the quarters picture as a scaled Bitmap and as a scaled, rotated one. Then come tiles drawn
 * from two Tilesheets, one set with additive blending, and last a full-size white sprite that is
 * hidden. One comparison therefore covers fills, alpha, bitmap transforms, tile colour and
 * blending, and visibility.
 */
#include "HeadlessStage.h"
#include "TestPictures.h"
#include "tests/support/GoldenImage.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using pf::display::Bitmap;
using pf::display::Point;
using pf::display::Rectangle;
using pf::display::Sprite;
using pf::display::Stage;
using pf::display::Tilesheet;

namespace {

// Pictures, filled rectangles, a transparent sprite and tiles with colour, alpha,
// rotation and additive blending.
void buildScene(Stage& stage)
{
    auto fills = stage.addChild(std::make_shared<Sprite>());
    fills->graphics().beginFill(0xFF0000);
    fills->graphics().drawRect(4, 4, 24, 12);
    // veil spans x 20 to 44 and y 8 to 24, so it overlaps the red fill at x 20 to 28 and y 8 to
    // 16, where the half-alpha blend shows.
    auto veil = stage.addChild(std::make_shared<Sprite>());
    veil->setAlpha(0.5);
    veil->graphics().beginFill(0x0000FF);
    veil->graphics().drawRect(20, 8, 24, 16);

    const auto picture = quarters();
    auto big = stage.addChild(std::make_shared<Bitmap>(picture));
    big->setX(52);
    big->setY(4);
    // At scale 3, each picture pixel becomes a 3x3 block.
    big->setScaleX(3);
    big->setScaleY(3);
    auto turned = stage.addChild(std::make_shared<Bitmap>(picture, true));
    turned->setX(82);
    turned->setY(30);
    turned->setScaleX(1.5);
    turned->setScaleY(1.5);
    turned->setRotation(30);

    Tilesheet sheet(picture);
    // Both tiles start at the picture's top-left corner, and each has its own centre point.
    sheet.addTileRect(Rectangle(0, 0, 8, 8), Point(4, 4));
    sheet.addTileRect(Rectangle(0, 0, 4, 4), Point(2, 2));
    auto tiles = stage.addChild(std::make_shared<Sprite>());
    tiles->setY(4);
    // With all four flags, each tile takes 9 values in the order given below.
    const int all = Tilesheet::TILE_SCALE | Tilesheet::TILE_ROTATION | Tilesheet::TILE_RGB | Tilesheet::TILE_ALPHA;
    // x, y, index, scale, rotation, red, green, blue, alpha
    const std::vector<double> data{
        12,  40,  0,   2.0, 0.0, 1.0, 1.0, 1.0, 1.0,   32,  40,  0,   1.5, 45.0,
        1.0, 0.5, 0.0, 0.8, 50,  42,  1,   3.0, -20.0, 0.2, 1.0, 1.0, 0.5,
    };
    // 27 values at 9 per tile make 3 tiles.
    sheet.drawTiles(tiles->graphics(), data, false, all);

    Tilesheet glow(white(4));
    glow.addTileRect(Rectangle(0, 0, 4, 4), Point(2, 2));
    const std::vector<double> sparks{
        64, 50, 0, 3.0, 0.0, 0.8, 0.2, 0.1, 0.7, 70, 53, 0, 3.0, 0.0, 0.8, 0.2, 0.1, 0.7,
    };
    // TILE_BLEND_ADD is added to the flags. The 18 values make 2 overlapping sparks 6 apart in x.
    glow.drawTiles(tiles->graphics(), sparks, true, all | Tilesheet::TILE_BLEND_ADD);

    auto hidden = stage.addChild(std::make_shared<Sprite>());
    hidden->graphics().beginFill(0xFFFFFF);
    hidden->graphics().drawRect(0, 0, 96, 64);
    // The sprite covers the whole 96x64 stage, so drawing it while hidden would turn the frame
    // white.
    hidden->setVisible(false);
}

}  // namespace

TEST(Golden, SmallSceneMatchesItsGoldenPicture)
{
    // The 96x64 size and the 0x203040 background must match what the golden picture was made with.
    auto stage = makeHeadlessStage(96, 64, 0x203040);
    buildScene(*stage);
    // One step runs the frame before the picture is captured.
    stage->step();
    golden::expectGolden(*stage->capture(), "tests/platform/display/golden", "scene.png");
}
