/*
 * Renders tiles from the test atlas into a TileLayer's view on a 64 x 48 black headless stage and
 * checks pixels, bounds and the batch count. A tile is placed by its centre, so an 8 x 8 frame at
 * (20, 20) covers 16..24. Nothing a tile changes reaches the picture until the layer's render is
 * called.
 */
#include "TileAtlas.h"

#include "../display/HeadlessStage.h"
#include "platform/display/BitmapData.h"
#include "platform/tiles/TileGroup.h"
#include "platform/tiles/TileLayer.h"
#include "platform/tiles/TileSprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using pf::tiles::TileGroup;
using pf::tiles::TileLayer;
using pf::tiles::TileSprite;

namespace {

// Pulls one 8-bit channel out of an ARGB pixel: shift 16 is red, 8 is green, 0 is blue.
int channel(std::uint32_t argb, int shift)
{
    return static_cast<int>((argb >> shift) & 0xFF);
}

class TileRender : public ::testing::Test
{
protected:
    std::unique_ptr<pf::display::Stage> stage = makeHeadlessStage(64, 48, 0x000000);
    std::shared_ptr<TileLayer> layer = std::make_shared<TileLayer>(atlasSheet(), false);

    void SetUp() override { stage->addChild(layer->view()); }

    // Makes a tile at (x, y), inside the given group, or directly in the layer when no group is
    // given.
    std::shared_ptr<TileSprite> tile(const char* frame, double x, double y, TileGroup* group = nullptr)
    {
        auto sprite = std::make_shared<TileSprite>(frame);
        (group != nullptr ? *group : static_cast<TileGroup&>(*layer)).addChild(sprite);
        sprite->setX(x);
        sprite->setY(y);
        return sprite;
    }

    std::uint32_t pixel(int x, int y) { return stage->capture()->getPixel32(x, y); }
};

}  // namespace

TEST_F(TileRender, DrawsEveryTileInOneBatch)
{
    auto group = layer->addChild(std::make_shared<TileGroup>());
    for (int i = 0; i < 12; ++i) {
        auto t = tile(i % 2 == 0 ? "red" : "trim", 4.0 + 5 * i, 10.0, i < 6 ? group.get() : nullptr);
        t->setAlpha(0.5 + 0.04 * i);
        t->setColor(0xFFFF00u - static_cast<std::uint32_t>(i));
        t->setRotation(15.0 * i);
    }
    tile("green", 30, 30)->setScaleY(1.02);  // breathing: unequal scales
    tile("arrow", 40, 30)->setMirror(true);
    layer->render();
    stage->step();
    // Tiles with rotation, tint, alpha, unequal scale and mirror, in a group or in the layer
    // itself, still draw in a single batch.
    EXPECT_EQ(stage->renderBatches(), 1);
}

TEST_F(TileRender, ChangesShowAtTheNextRender)
{
    auto red = tile("red", 10, 10);
    // Before the first render the layer's view is empty, so the black background shows.
    EXPECT_EQ(channel(pixel(10, 10), 16), 0);
    layer->render();
    EXPECT_EQ(channel(pixel(10, 10), 16), 255);
    red->setX(30);
    // Moving the tile changes nothing on screen until the next render.
    EXPECT_EQ(channel(pixel(10, 10), 16), 255);
    layer->render();
    EXPECT_EQ(channel(pixel(10, 10), 16), 0);
    EXPECT_EQ(channel(pixel(30, 10), 16), 255);
}

TEST_F(TileRender, GroupsMoveAndHideTheirTiles)
{
    auto group = layer->addChild(std::make_shared<TileGroup>());
    group->setX(20);
    group->setY(10);
    tile("green", 10, 10, group.get());
    auto hidden = tile("red", 10, 30);
    hidden->setVisible(false);
    layer->render();
    // The group's (20, 10) plus the tile's (10, 10) puts the green tile's centre at (30, 20).
    EXPECT_EQ(channel(pixel(30, 20), 8), 255);
    EXPECT_EQ(pixel(10, 30) & 0xFFFFFFu, 0u);
    group->setVisible(false);
    layer->render();
    EXPECT_EQ(pixel(30, 20) & 0xFFFFFFu, 0u);
}

TEST_F(TileRender, LaterTilesDrawOnTopAcrossTransformedTiles)
{
    auto below = tile("red", 20, 20);
    auto breathing = tile("green", 20, 20);
    breathing->setScaleX(1.5);
    tile("arrow", 22, 20);  // covers x 18..26
    layer->render();
    (void)below;
    EXPECT_EQ(channel(pixel(15, 20), 8), 255);   // green reaches 14..26, red only 16..24
    EXPECT_EQ(channel(pixel(19, 20), 0), 255);   // arrow's blue half on top
    EXPECT_EQ(channel(pixel(24, 20), 16), 255);  // arrow's yellow half
}

TEST_F(TileRender, MirrorFlipsLeftToRightAboutTheCentre)
{
    auto arrow = tile("arrow", 20, 20);
    layer->render();
    EXPECT_EQ(channel(pixel(17, 20), 0), 255);  // blue on the left
    EXPECT_EQ(channel(pixel(17, 20), 16), 0);
    arrow->setMirror(true);
    layer->render();
    EXPECT_EQ(channel(pixel(17, 20), 16), 255);  // yellow on the left
    EXPECT_EQ(channel(pixel(22, 20), 0), 255);   // blue on the right
}

TEST_F(TileRender, UnequalScalesStretchEachAxis)
{
    auto t = tile("red", 32, 24);
    t->setScaleX(3.0);
    t->setScaleY(0.5);
    layer->render();
    const auto box = layer->view()->localBounds();
    // 8 x 3 gives 24 wide and 8 x 0.5 gives 4 high, in the view's bounds and in the tile's own
    // size alike.
    EXPECT_EQ(box.width(), 24.0);
    EXPECT_EQ(box.height(), 4.0);
    EXPECT_EQ(t->width(), 24.0);
    EXPECT_EQ(t->height(), 4.0);
}

TEST_F(TileRender, ColourAndAlphaTintTheTile)
{
    auto t = tile("red", 10, 10);
    t->setColor(0x808080);
    auto faint = tile("green", 30, 10);
    faint->setAlpha(0.25);
    layer->render();
    // Red 255 tinted by 0x80 gives about 128; green 255 at alpha 0.25 over black gives about 64.
    EXPECT_NEAR(channel(pixel(10, 10), 16), 128, 2);
    EXPECT_NEAR(channel(pixel(30, 10), 8), 64, 2);
}

TEST_F(TileRender, AdditiveLayerAddsItsColour)
{
    auto glow = std::make_shared<TileLayer>(atlasSheet(), false, true);
    stage->addChild(glow->view());
    tile("red", 10, 10);
    auto green = glow->addChild(std::make_shared<TileSprite>("green"));
    green->setX(10);
    green->setY(10);
    layer->render();
    glow->render();
    const std::uint32_t p = pixel(10, 10);
    // glow draws after the main layer and adds its green onto the red below, so both channels
    // reach 255.
    EXPECT_EQ(channel(p, 16), 255);
    EXPECT_EQ(channel(p, 8), 255);
}
