/*
 * Builds one scene of tiles from the test atlas on a 96 x 64 headless stage and compares the
 * capture with a stored golden image. Two layers share the atlas. The main layer holds scaled,
 * stretched, mirrored, rotated, trimmed, tinted, faded and hidden tiles, plus a group moved down
 * by 36. glow, the additive layer, is added to the stage second and so draws on top.
 */
#include "TileAtlas.h"
#include "tests/support/GoldenImage.h"

#include "../display/HeadlessStage.h"
#include "platform/tiles/TileGroup.h"
#include "platform/tiles/TileLayer.h"
#include "platform/tiles/TileSprite.h"

#include <gtest/gtest.h>

using pf::tiles::TileGroup;
using pf::tiles::TileLayer;
using pf::tiles::TileSprite;

namespace {

// Adds a tile for the named frame to the group, positions it, and returns it so a setting can be
// chained on.
std::shared_ptr<TileSprite> place(TileGroup& group, const char* frame, double x, double y)
{
    auto tile = group.addChild(std::make_shared<TileSprite>(frame));
    tile->setX(x);
    tile->setY(y);
    return tile;
}

// Scales both axes equally, unlike the single-axis calls that stretch a tile.
void scale(TileSprite& tile, double by)
{
    tile.setScaleX(by);
    tile.setScaleY(by);
}

}  // namespace

// Every tile setting in one small scene: scale, unequal scales, rotation, colour,
// alpha, mirror, a trimmed frame, a moved group, a hidden tile and an additive layer.
TEST(TileGolden, LayerSceneMatchesItsGoldenPicture)
{
    auto stage = makeHeadlessStage(96, 64, 0x203040);
    auto layer = std::make_shared<TileLayer>(atlasSheet());
    auto glow = std::make_shared<TileLayer>(atlasSheet(), true, true);
    stage->addChild(layer->view());
    stage->addChild(glow->view());

    place(*layer, "red", 8, 8);
    place(*layer, "green", 24, 8)->setScaleX(2.0);
    place(*layer, "arrow", 44, 8)->setMirror(true);
    auto turned = place(*layer, "arrow", 60, 10);
    turned->setRotation(30);
    scale(*turned, 1.5);
    scale(*place(*layer, "trim", 80, 10), 2.0);

    auto row = layer->addChild(std::make_shared<TileGroup>());
    row->setY(36);
    place(*row, "red", 10, 0)->setColor(0x40A0FF);
    place(*row, "green", 24, 0)->setAlpha(0.4);
    place(*row, "red", 38, 0)->setVisible(false);
    place(*row, "arrow", 52, 0)->setScaleY(2.5);

    scale(*place(*glow, "green", 70, 40), 2.0);
    scale(*place(*glow, "red", 78, 46), 2.0);

    // Each layer must render before the stage steps, since tile changes reach a layer's view only
    // at render.
    layer->render();
    glow->render();
    stage->step();
    golden::expectGolden(*stage->capture(), "tests/platform/tiles/golden", "tiles.png");
}
