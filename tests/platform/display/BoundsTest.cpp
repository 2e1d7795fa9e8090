/*
 * Checks width, height and localBounds of bitmaps, sprites and tiles against hand-computed sizes.
 * picture() makes a 20 x 10 bitmap at a given place, and tile() makes one 8 x 4 tile drawn through
 * a Tilesheet. Each table case builds a fresh object through make and compares within 1e-9.
 */
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using pf::display::Bitmap;
using pf::display::BitmapData;
using pf::display::DisplayObject;
using pf::display::Point;
using pf::display::Rectangle;
using pf::display::Sprite;
using pf::display::Tilesheet;

namespace {

std::shared_ptr<Bitmap> picture(double x = 0, double y = 0)
{
    auto bitmap = std::make_shared<Bitmap>(std::make_shared<BitmapData>(20, 10));
    bitmap->setX(x);
    bitmap->setY(y);
    return bitmap;
}

// One 8 x 4 tile centred on its middle, drawn at (10, 10) with the given scale and rotation.
std::shared_ptr<Sprite> tile(double scale, double rotation)
{
    auto sprite = std::make_shared<Sprite>();
    Tilesheet sheet(std::make_shared<BitmapData>(20, 10));
    sheet.addTileRect(Rectangle(0, 0, 8, 4), Point(4, 2));
    // x and y of 10 and tile index 0, followed by scale and rotation, one value for each flag set.
    const std::vector<double> data{10, 10, 0, scale, rotation};
    sheet.drawTiles(sprite->graphics(), data, false, Tilesheet::TILE_SCALE | Tilesheet::TILE_ROTATION);
    return sprite;
}

struct Case
{
    const char* name;
    std::function<std::shared_ptr<DisplayObject>()> make;
    double width;
    double height;
};

}  // namespace

TEST(Bounds, WidthAndHeightCoverDrawingAndAllChildrenUnderTheirTransforms)
{
    const Case cases[] = {
        {"bitmap", [] { return picture(); }, 20, 10},
        {"position does not count", [] { return picture(100, 50); }, 20, 10},
        {"own scale counts",
         [] {
             auto b = picture();
             b->setScaleX(2);
             b->setScaleY(0.5);
             return b;
         },
         40, 5},
        {"own rotation counts",
         [] {
             // A quarter turn swaps the sides: 20 x 10 becomes 10 x 20.
             auto b = picture();
             b->setRotation(90);
             return b;
         },
         10, 20},
        {"empty sprite", [] { return std::make_shared<Sprite>(); }, 0, 0},
        {"children at their places",
         [] {
             auto s = std::make_shared<Sprite>();
             // Bounds run from the leftmost to the rightmost child, not from 0: x from 5 to 50
             // gives 45, y from 0 to 30 gives 30.
             s->addChild(picture(5, 0));
             s->addChild(picture(30, 20));
             return s;
         },
         45, 30},
        {"hidden and transparent children count",
         [] {
             auto s = std::make_shared<Sprite>();
             s->addChild(picture(0, 0));
             // Hidden and fully transparent children still count: x from 0 to 50, y from 0 to 50.
             s->addChild(picture(30, 0))->setVisible(false);
             s->addChild(picture(0, 40))->setAlpha(0);
             return s;
         },
         50, 50},
        {"filled rectangle and child",
         [] {
             auto s = std::make_shared<Sprite>();
             s->graphics().beginFill(0xFF0000);
             // The rectangle starts at -5 and the bitmap reaches 20 across and 10 down: x from -5
             // to 20 is 25, y from -5 to 10 is 15.
             s->graphics().drawRect(-5, -5, 10, 10);
             s->addChild(picture());
             return s;
         },
         25, 15},
        {"rectangle without fill draws nothing",
         [] {
             auto s = std::make_shared<Sprite>();
             s->graphics().drawRect(0, 0, 10, 10);
             return s;
         },
         0, 0},
        {"scales multiply down the tree",
         [] {
             auto outer = std::make_shared<Sprite>();
             auto inner = outer->addChild(std::make_shared<Sprite>());
             // 20 wide times 2 times 0.5 is 20; 10 high times 3 is 30.
             inner->setScaleX(2);
             inner->addChild(picture());
             outer->setScaleX(0.5);
             outer->setScaleY(3);
             return outer;
         },
         20, 30},
        {"scaled tile", [] { return tile(2, 0); }, 16, 8},
        {"rotated tile", [] { return tile(1, 90); }, 4, 8},
    };
    for (const Case& c : cases) {
        const auto object = c.make();
        EXPECT_NEAR(object->width(), c.width, 1e-9) << c.name;
        EXPECT_NEAR(object->height(), c.height, 1e-9) << c.name;
    }
}

TEST(Bounds, TilesAroundTheirCentre)
{
    // Scale 2 doubles the 8 x 4 tile to 16 x 8 around its centre at (10, 10): x from 2 to 18, y
    // from 6 to 14.
    const auto sprite = tile(2, 0);
    const auto box = sprite->localBounds();
    EXPECT_DOUBLE_EQ(box.minX, 2);
    EXPECT_DOUBLE_EQ(box.minY, 6);
    EXPECT_DOUBLE_EQ(box.maxX, 18);
    EXPECT_DOUBLE_EQ(box.maxY, 14);
}

TEST(Bounds, ClearedGraphicsDrawNothing)
{
    auto sprite = tile(1, 0);
    // clear removes the drawn tile, leaving nothing to measure.
    sprite->graphics().clear();
    EXPECT_EQ(sprite->width(), 0);
}
