#include "HeadlessStage.h"
#include "TestPictures.h"
#include "tests/platform/CountingAllocations.h"

#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"

#include <gtest/gtest.h>

#include <vector>

using pf::display::Bitmap;
using pf::display::Event;
using pf::display::Point;
using pf::display::Rectangle;
using pf::display::Sprite;
using pf::display::Tilesheet;

TEST(Allocation, WarmFrameAllocatesNothing)
{
    auto stage = makeHeadlessStage(64, 48);
    const auto picture = quarters();
    Tilesheet sheet(picture);
    sheet.addTileRect(Rectangle(0, 0, 8, 8), Point(4, 4));

    // Like a particle emitter: the tiles are redrawn into the same graphics every frame.
    auto emitter = stage->addChild(std::make_shared<Sprite>());
    std::vector<double> drawList;
    for (int i = 0; i < 200; ++i)
        drawList.insert(drawList.end(), {i * 0.3, i * 0.2, 0, 1.0, i * 1.0, 1.0, 0.5, 0.2, 0.8});
    int frames = 0;
    emitter->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        ++frames;
        drawList[0] = frames;
        emitter->graphics().clear();
        sheet.drawTiles(emitter->graphics(), drawList, true, 15 | Tilesheet::TILE_BLEND_ADD);
    });
    auto box = stage->addChild(std::make_shared<Sprite>());
    box->graphics().beginFill(0x336699, 0.5);
    box->graphics().drawRect(4, 4, 20, 20);
    stage->addChild(std::make_shared<Bitmap>(picture, true))->setRotation(10);

    // Input on every frame, as while a key is held.
    int keys = 0;
    stage->addEventListener(pf::display::KeyboardEvent::KEY_DOWN, [&](Event&) { ++keys; });
    const auto frame = [&] {
        stage->injectKey(37, true);
        stage->step();
    };
    for (int i = 0; i < 3; ++i)
        frame();
    const counting::Allocations allocations = counting::allocationsOf([&] {
        for (int i = 0; i < 10; ++i)
            frame();
    });
    EXPECT_EQ(frames, 13);
    EXPECT_EQ(keys, 13);
    EXPECT_EQ(allocations.ours, 0) << allocations.whereOursStarted();
}

// A tile drawn at its own size is copied texel for texel by SDL's software renderer; one
// that it read back a texel short would be scaled, through temporary pictures, every frame.
TEST(Allocation, TileAtItsOwnSizeIsCopiedWithoutTemporaries)
{
    struct Case
    {
        int sheetWidth;
        int sheetHeight;
        Rectangle tile;
    };
    // Tiles of our atlases that once read back a texel short.
    const Case cases[] = {
        {490, 362, Rectangle(2, 2, 160, 172)},
        {1284, 804, Rectangle(2, 2, 1280, 800)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheetWidth);
        auto stage = makeHeadlessStage(1280, 800);
        Tilesheet sheet(std::make_shared<pf::display::BitmapData>(c.sheetWidth, c.sheetHeight, true, 0x80FFFFFFu));
        sheet.addTileRect(c.tile);
        auto layer = stage->addChild(std::make_shared<Sprite>());
        const std::vector<double> drawList{0, 0, 0, 0.5};
        sheet.drawTiles(layer->graphics(), drawList, true, Tilesheet::TILE_ALPHA);
        for (int i = 0; i < 3; ++i)
            stage->step();
        const counting::Allocations allocations = counting::allocationsOf([&] {
            for (int i = 0; i < 3; ++i)
                stage->step();
        });
        EXPECT_EQ(allocations.system, 0) << allocations.systemByLibrary();
    }
}
