/*
 * Draws the row of colours still to be confirmed and decides the win. The constructor makes the
 * colours distinct keys and counts them, confirmColor drops a key and lowers the count, and
 * checkWin holds once the count is zero. draw adds one tile per key through layOut and stores the
 * last tile's y; update empties the group first, then lays the row out again with a flame over one
 * colour.
 */
#include "level/ColorBar.h"

#include <utility>

#include "app/App.h"
#include "platform/sys/Failure.h"
#include "platform/tiles/TileGroup.h"
#include "platform/tiles/TileSprite.h"

namespace {

// A key's stored value; only the keys count.
constexpr std::int32_t NO_VALUE = -1;
constexpr double GAP = 10.0;

const App& application()
{
    if (App::instance == nullptr)
        throw pf::Failure("ColorBar: no application object");
    return *App::instance;
}

}  // namespace

double colorTileX(std::int32_t count, std::int32_t b, double tileWidth, double centerX)
{
    // Example: count 3, tileWidth 40 and centerX 400 give d 50 and x 340, 390, 440 for b 1, 2, 3,
    // so the row steps by d.
    const double d = tileWidth + GAP;
    return count * d * -0.5 + centerX + b * d - tileWidth + 5.0;
}

double colorTileY(double stageHeight, double tileHeight)
{
    return stageHeight - tileHeight - 60.0;
}

double flameY(double tileY, double tileHeight, double flameHeight)
{
    // Example: tileY 500, tileHeight 40 and flameHeight 20 give 468, so the flame's bottom at 478
    // is 2 above the tile's top at 480.
    return tileY - tileHeight * 0.5 - flameHeight * 0.5 - 2.0;
}

ColorBar::ColorBar(const std::vector<std::string>& colors, std::shared_ptr<pf::tiles::TileGroup> tiles, bool on)
    : enabled(on), group(std::move(tiles))
{
    // A disabled bar keeps no keys and may have no group; each public method checks enabled before
    // touching either.
    if (!enabled)
        return;
    if (!group)
        throw pf::Failure("ColorBar: no tile group");
    pics.emplace();
    for (const std::string& color : colors)
        pics->set(color, NO_VALUE);
    count = static_cast<std::int32_t>(pics->size());
}

bool ColorBar::checkWin()
{
    return enabled && count <= 0;
}

void ColorBar::confirmColor(const std::string& color)
{
    if (!enabled)
        return;
    // A colour that is no longer a key must not bring the win closer.
    if (pics->remove(color))
        --count;
}

void ColorBar::update(bool showFlame, const pf::sys::NullableText& color)
{
    if (!enabled)
        return;
    dispose();
    layOut(showFlame ? color : std::nullopt);
}

void ColorBar::dispose()
{
    if (!enabled)
        return;
    // Removes every child of the group, not only the tiles this bar added.
    while (group->count() > 0)
        group->removeChildAt(0);
}

void ColorBar::draw()
{
    if (!enabled)
        return;
    if (pics->size() > 0)
        y = layOut(std::nullopt);
}

double ColorBar::layOut(const pf::sys::NullableText& flameColor)
{
    const App& app = application();
    double lastY = 0.0;
    std::int32_t b = 0;
    pics->forEach([&](const std::string& key, std::int32_t) {
        ++b;
        // A tile knows its size only once it is in the layer's group.
        const auto tile = addTile("done_" + key);
        tile->setX(colorTileX(count, b, tile->width(), app.centerX));
        tile->setY(colorTileY(app.stageHeight, tile->height()));
        lastY = tile->y();
        if (flameColor && *flameColor == key) {
            const auto flame = addTile("flame");
            flame->setX(tile->x());
            flame->setY(flameY(tile->y(), tile->height(), flame->height()));
        }
    });
    return lastY;
}

std::shared_ptr<pf::tiles::TileSprite> ColorBar::addTile(const std::string& frame)
{
    return group->addChild(std::make_shared<pf::tiles::TileSprite>(frame));
}
