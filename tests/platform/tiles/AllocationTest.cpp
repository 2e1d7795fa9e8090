/*
 * Drives a tile layer of 30 tiles through frames of moving, turning and blinking, with half the
 * tiles in a group and half directly in the layer. After four warm-up frames it counts heap
 * allocations across ten more frames. It expects none of the counted allocations to be the
 * program's own, so a steady frame must reuse what earlier frames built.
 */
#include "../display/HeadlessStage.h"
#include "TileAtlas.h"
#include "tests/platform/CountingAllocations.h"

#include "platform/tiles/TileGroup.h"
#include "platform/tiles/TileLayer.h"
#include "platform/tiles/TileSprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using pf::tiles::TileGroup;
using pf::tiles::TileLayer;
using pf::tiles::TileSprite;

TEST(TileAllocation, WarmRenderOfAMovingLayerAllocatesNothing)
{
    auto stage = makeHeadlessStage(64, 48);
    auto layer = std::make_shared<TileLayer>(atlasSheet());
    stage->addChild(layer->view());
    auto group = layer->addChild(std::make_shared<TileGroup>());
    std::vector<std::shared_ptr<TileSprite>> tiles;
    for (int i = 0; i < 30; ++i) {
        // The first 15 tiles go into the group and the other 15 straight into the layer.
        auto tile = (i < 15 ? *group : static_cast<TileGroup&>(*layer))
                        .addChild(std::make_shared<TileSprite>(i % 2 == 0 ? "red" : "trim"));
        // Some need a view of their own: unequal scales and mirrors.
        tile->setScaleY(i % 5 == 0 ? 1.5 : 1.0);
        tile->setMirror(i % 7 == 0);
        tiles.push_back(tile);
    }
    int frame = 0;
    const auto step = [&] {
        ++frame;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            // Positions wrap at 64, and each tile is hidden one frame in four, so the set of drawn
            // tiles changes every frame.
            tiles[i]->setX(static_cast<double>((frame + 3 * static_cast<int>(i)) % 64));
            tiles[i]->setRotation(frame * 3.0);
            tiles[i]->setVisible((frame + static_cast<int>(i)) % 4 != 0);
        }
        layer->render();
        stage->step();
    };
    for (int i = 0; i < 4; ++i)
        step();
    const counting::Allocations made = counting::allocationsOf([&] {
        for (int i = 0; i < 10; ++i)
            step();
    });
    EXPECT_EQ(made.ours, 0) << made.whereOursStarted();
}
