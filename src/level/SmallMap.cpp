/*
 * Builds eight edge dots once in the constructor, from smallMapDots, at half alpha, and keeps each
 * one in the member for its edge and colour. up, down, left and right each show one dot of an
 * edge's pair. reset hides all eight dots, and cleanup empties the group. Building needs
 * App::instance, which supplies the stage size and centre.
 */
#include "level/SmallMap.h"

#include <utility>

#include "app/App.h"
#include "platform/sys/Failure.h"
#include "platform/tiles/TileGroup.h"
#include "platform/tiles/TileSprite.h"

namespace {

constexpr double DOT_ALPHA = 0.5;

const App& application()
{
    // A SmallMap built before the application object exists fails here instead of reading through
    // a null pointer.
    if (App::instance == nullptr)
        throw pf::Failure("SmallMap: no application object");
    return *App::instance;
}

// After this exactly one of the edge's two dots is visible.
void showPair(pf::tiles::TileSprite& normal, pf::tiles::TileSprite& redDot, bool red)
{
    normal.setVisible(!red);
    redDot.setVisible(red);
}

}  // namespace

std::array<SmallMapDot, 8> smallMapDots(double stageWidth, double stageHeight, double centerX, double centerY)
{
    // Dots are centred on the stage edges: with an 800 by 600 stage centred at (400, 300), the
    // right pair sits at (800, 300) and the down pair at (400, 600).
    return {{
        {"mapdot", 0.0, centerY},
        {"mapdot_red", 0.0, centerY},
        {"mapdot", stageWidth, centerY},
        {"mapdot_red", stageWidth, centerY},
        {"mapdot", centerX, 0.0},
        {"mapdot_red", centerX, 0.0},
        {"mapdot", centerX, stageHeight},
        {"mapdot_red", centerX, stageHeight},
    }};
}

SmallMap::SmallMap(std::shared_ptr<pf::tiles::TileGroup> tiles, bool on) : enabled(on), group(std::move(tiles))
{
    if (!group)
        throw pf::Failure("SmallMap: no tile group");
    const App& app = application();
    const auto dots = smallMapDots(app.stageWidth, app.stageHeight, app.centerX, app.centerY);
    // This order must match smallMapDots (left, right, up, down, each normal then red), since one
    // index walks both arrays.
    std::shared_ptr<pf::tiles::TileSprite>* fields[] = {&block_left, &block_left_red, &block_right, &block_right_red,
                                                        &block_up,   &block_up_red,   &block_down,  &block_down_red};
    for (std::size_t i = 0; i < dots.size(); ++i) {
        auto dot = group->addChild(std::make_shared<pf::tiles::TileSprite>(dots[i].frame));
        dot->setX(dots[i].x);
        dot->setY(dots[i].y);
        dot->setAlpha(DOT_ALPHA);
        *fields[i] = std::move(dot);
    }
}

void SmallMap::up(bool red)
{
    // Dereferences the members set in the constructor; each of the four edge methods touches only
    // its own pair.
    showPair(*block_up, *block_up_red, red);
}

void SmallMap::down(bool red)
{
    showPair(*block_down, *block_down_red, red);
}

void SmallMap::right(bool red)
{
    showPair(*block_right, *block_right_red, red);
}

void SmallMap::left(bool red)
{
    showPair(*block_left, *block_left_red, red);
}

void SmallMap::reset()
{
    for (const auto* dot : {&block_down_red, &block_up_red, &block_right_red, &block_left_red, &block_down, &block_up,
                            &block_right, &block_left})
        (*dot)->setVisible(false);
}

void SmallMap::cleanup()
{
    // Removes every child of the group; the block_ members still hold the removed sprites.
    while (group->count() > 0)
        group->removeChildAt(0);
}
