#include "HeadlessStage.h"
#include "TestPictures.h"

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

// Counts the C++ allocations of this test program while `counting` is set.
namespace {

bool counting = false;
long allocations = 0;

} // namespace

// The replacements pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    if (counting)
        ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

#pragma GCC diagnostic pop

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

    for (int i = 0; i < 3; ++i)
        stage->step();
    counting = true;
    for (int i = 0; i < 10; ++i)
        stage->step();
    counting = false;
    EXPECT_EQ(frames, 13);
    EXPECT_EQ(allocations, 0);
}
