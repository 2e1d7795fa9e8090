/*
 * Renders display trees on a headless 64 by 48 stage with a black background and checks the result
 * by reading pixels from stage->capture() and by counting the draws of the last step. The pixel
 * tests pin down transforms composed from parent to child, alpha multiplied down the tree,
 * visibility, draw order, bitmaps and tilesheet tiles with colour, scale, rotation and additive
 * blending. The batch tests read renderBatches, the geometry submissions of the last step, and
 * renderSmoothBatches, how many of them sample with smoothing. They show that consecutive draws
 * sharing a texture and blend mode merge, that draws rounding to alpha zero are skipped, and that
 * pictures unscaled on whole pixels are sampled nearest.
 */
#include "HeadlessStage.h"
#include "TestPictures.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using pf::display::Bitmap;
using pf::display::BitmapData;
using pf::display::Point;
using pf::display::Rectangle;
using pf::display::Sprite;
using pf::display::Tilesheet;

namespace {

class Render : public ::testing::Test
{
protected:
    // Each test gets a fresh stage, so children added in one test never appear in another.
    std::unique_ptr<pf::display::Stage> stage = makeHeadlessStage(64, 48, 0x000000);

    // A sprite holding one filled rectangle in its own coordinates; alpha here is the fill's,
    // separate from the sprite's own alpha.
    std::shared_ptr<Sprite> rect(double x, double y, double w, double h, std::uint32_t color, double alpha = 1.0)
    {
        auto sprite = std::make_shared<Sprite>();
        sprite->graphics().beginFill(color, alpha);
        sprite->graphics().drawRect(x, y, w, h);
        return sprite;
    }

    // Captures a whole frame for each pixel read; tests that read several pixels capture once
    // instead.
    std::uint32_t pixel(int x, int y) { return stage->capture()->getPixel32(x, y); }
};

}  // namespace

TEST_F(Render, FrameIsTheStageSizeOnTheBackgroundColour)
{
    stage->setColor(0x336699);
    const auto frame = stage->capture();
    EXPECT_EQ(frame->width(), 64);
    EXPECT_EQ(frame->height(), 48);
    EXPECT_EQ(stage->stageWidth(), 64);
    EXPECT_EQ(stage->stageHeight(), 48);
    // The background reads back fully opaque: 0x336699 becomes 0xFF336699.
    EXPECT_EQ(frame->getPixel32(10, 10), 0xFF336699u);
}

TEST_F(Render, PositionAndScaleComposeFromParentToChild)
{
    auto parent = stage->addChild(std::make_shared<Sprite>());
    parent->setX(10);
    parent->setY(10);
    parent->setScaleX(2);
    parent->setScaleY(3);
    parent->addChild(rect(1, 1, 2, 2, 0xFFFFFF));  // covers x 12..16, y 13..19
    const auto frame = stage->capture();
    // Inside; the other reads sit one pixel outside each edge of the covered area.
    EXPECT_EQ(frame->getPixel32(13, 15), 0xFFFFFFFFu);
    EXPECT_EQ(frame->getPixel32(11, 15), 0xFF000000u);
    EXPECT_EQ(frame->getPixel32(17, 15), 0xFF000000u);
    EXPECT_EQ(frame->getPixel32(13, 12), 0xFF000000u);
    EXPECT_EQ(frame->getPixel32(13, 20), 0xFF000000u);
}

TEST_F(Render, RotationTurnsClockwiseAboutTheObjectsOrigin)
{
    auto bar = stage->addChild(rect(0, 0, 10, 4, 0xFFFFFF));
    bar->setX(20);
    bar->setY(5);
    bar->setRotation(90);  // now covers x 16..20, y 5..15
    const auto frame = stage->capture();
    EXPECT_EQ(frame->getPixel32(18, 10), 0xFFFFFFFFu);
    // (22, 6) would be covered by the unturned bar, which spanned x 20..30 and y 5..9.
    EXPECT_EQ(frame->getPixel32(22, 6), 0xFF000000u);
}

TEST_F(Render, AlphaMultipliesDownTheTree)
{
    auto outer = stage->addChild(std::make_shared<Sprite>());
    outer->setAlpha(0.5);
    auto inner = outer->addChild(rect(0, 0, 8, 8, 0xFFFFFF));
    inner->setAlpha(0.5);
    // 0.5 * 0.5 leaves a quarter of white over black: 255 / 4 is about 64.
    EXPECT_NEAR(red(pixel(4, 4)), 64, 2);
}

TEST_F(Render, FillAlphaMultipliesWithTheObjectsAlpha)
{
    stage->addChild(rect(0, 0, 8, 8, 0xFFFFFF, 0.5))->setAlpha(0.5);
    // The same quarter, from fill alpha 0.5 times object alpha 0.5.
    EXPECT_NEAR(red(pixel(4, 4)), 64, 2);
}

TEST_F(Render, HiddenObjectsAndTheirChildrenAreNotDrawn)
{
    auto hidden = stage->addChild(rect(0, 0, 8, 8, 0xFFFFFF));
    hidden->addChild(rect(10, 0, 8, 8, 0xFFFFFF));
    hidden->setVisible(false);
    EXPECT_EQ(pixel(4, 4), 0xFF000000u);
    // (14, 4) lies in the child's rectangle, x 10..18, hidden with its parent though the child's
    // own flag is unchanged.
    EXPECT_EQ(pixel(14, 4), 0xFF000000u);
}

TEST_F(Render, LaterChildrenAreDrawnOnTop)
{
    stage->addChild(rect(0, 0, 8, 8, 0xFF0000));
    auto top = stage->addChild(rect(0, 0, 8, 8, 0x00FF00));
    EXPECT_EQ(pixel(4, 4), 0xFF00FF00u);
    // Swapping the first child with top puts the red rectangle last, so it is drawn over the
    // green.
    stage->swapChildren(stage->getChildAt(0), top);
    EXPECT_EQ(pixel(4, 4), 0xFFFF0000u);
}

TEST_F(Render, BitmapShowsItsPictureFromItsTopLeftCorner)
{
    // As the reads below show, quarters() is an 8 by 8 picture whose quarters are red, green, blue
    // and half-transparent white.
    auto bitmap = stage->addChild(std::make_shared<Bitmap>(quarters()));
    bitmap->setX(8);
    bitmap->setY(8);
    bitmap->setScaleX(2);
    bitmap->setScaleY(2);
    const auto frame = stage->capture();
    EXPECT_EQ(frame->getPixel32(9, 9), 0xFFFF0000u);
    EXPECT_EQ(frame->getPixel32(22, 9), 0xFF00FF00u);
    EXPECT_EQ(frame->getPixel32(9, 22), 0xFF0000FFu);
    EXPECT_NEAR(red(frame->getPixel32(22, 22)), 128, 3);  // half white over black
    // x 25 falls on picture column 8.5, past its eight columns.
    EXPECT_EQ(frame->getPixel32(25, 9), 0xFF000000u);
}

TEST_F(Render, ChangedPictureIsShownAtTheNextDrawing)
{
    auto picture = std::make_shared<BitmapData>(4, 4, false, 0xFF0000);
    stage->addChild(std::make_shared<Bitmap>(picture));
    EXPECT_EQ(pixel(1, 1), 0xFFFF0000u);
    // paint is drawn into the picture, not added to the stage; the same Bitmap must show the
    // change at the next capture.
    Sprite paint;
    paint.graphics().beginFill(0x00FF00);
    paint.graphics().drawRect(0, 0, 4, 4);
    picture->draw(paint);
    EXPECT_EQ(pixel(1, 1), 0xFF00FF00u);
}

TEST_F(Render, TileColourAndAlphaAreClampedAndMultiplied)
{
    Tilesheet sheet(white(4));
    // Tile 0 is the whole white picture with its centre at (2, 2), so a tile placed at (4, 4)
    // covers 2..6 on each axis.
    sheet.addTileRect(Rectangle(0, 0, 4, 4), Point(2, 2));
    auto layer = stage->addChild(std::make_shared<Sprite>());
    const int flags = Tilesheet::TILE_RGB | Tilesheet::TILE_ALPHA;
    // x, y, index, red, green, blue, alpha
    const std::vector<double> data{
        4,  4, 0, 2.0, -1.0, 0.5, 1.0,                                // clamped to 1, 0, 0.5
        12, 4, 0, 1.0, 1.0,  1.0, 0.5, 20, 4, 0, 1.0, 1.0, 1.0, 7.0,  // alpha clamped to 1
        28, 4, 5, 1.0, 1.0,  1.0, 1.0,                                // no tile 5: skipped
    };
    // The flags say which fields follow x, y and index in each record, so these records are seven
    // numbers long.
    sheet.drawTiles(layer->graphics(), data, false, flags);
    const auto frame = stage->capture();
    EXPECT_EQ(red(frame->getPixel32(4, 4)), 255);
    EXPECT_EQ(green(frame->getPixel32(4, 4)), 0);
    EXPECT_NEAR(blue(frame->getPixel32(4, 4)), 128, 1);
    // White at alpha 0.5 over black: about 128.
    EXPECT_NEAR(red(frame->getPixel32(12, 4)), 128, 2);
    EXPECT_EQ(frame->getPixel32(20, 4), 0xFFFFFFFFu);
    EXPECT_EQ(frame->getPixel32(28, 4), 0xFF000000u);
}

TEST_F(Render, TilesTakeScaleRotationInDegreesAndTheOwnersTransform)
{
    Tilesheet sheet(white(8));
    // An 8 by 2 bar centred on (4, 1).
    sheet.addTileRect(Rectangle(0, 0, 8, 2), Point(4, 1));
    auto layer = stage->addChild(std::make_shared<Sprite>());
    layer->setX(10);
    layer->setY(10);
    // One thin bar turned upright (90 degrees) and doubled: 4 wide, 16 high around (20, 20).
    const std::vector<double> data{10, 10, 0, 2.0, 90.0};
    sheet.drawTiles(layer->graphics(), data, false, Tilesheet::TILE_SCALE | Tilesheet::TILE_ROTATION);
    const auto frame = stage->capture();
    // The tile's (10, 10) inside the layer's (10, 10) lands at (20, 20); upright and doubled it
    // reaches y 12..28 and x 18..22, so x 26 stays black.
    EXPECT_EQ(frame->getPixel32(20, 13), 0xFFFFFFFFu);
    EXPECT_EQ(frame->getPixel32(20, 26), 0xFFFFFFFFu);
    EXPECT_EQ(frame->getPixel32(26, 20), 0xFF000000u);
}

TEST_F(Render, AdditiveTilesAddTheirColour)
{
    Tilesheet sheet(white(4));
    sheet.addTileRect(Rectangle(0, 0, 4, 4));
    auto layer = stage->addChild(rect(0, 0, 4, 4, 0x200000));
    // Two records at the same place, each adding 0.4 red: 0.4 * 255 = 102, twice, on top of the
    // rectangle's 0x20.
    const std::vector<double> data{0, 0, 0, 0.4, 0.0, 0.0, 0, 0, 0, 0.4, 0.0, 0.0};
    sheet.drawTiles(layer->graphics(), data, false, Tilesheet::TILE_RGB | Tilesheet::TILE_BLEND_ADD);
    EXPECT_NEAR(red(pixel(2, 2)), 0x20 + 2 * 102, 3);
}

TEST_F(Render, OneGeometryCallPerRunOfTextureAndBlendMode)
{
    Tilesheet sheet(white(4));
    sheet.addTileRect(Rectangle(0, 0, 4, 4));
    auto a = stage->addChild(rect(0, 0, 4, 4, 0xFF0000));
    a->graphics().drawRect(8, 0, 4, 4);                                     // run 1: fills
    sheet.drawTiles(a->graphics(), std::vector<double>{0, 8, 0, 8, 8, 0});  // run 2: sheet, normal
    auto b = stage->addChild(std::make_shared<Sprite>());
    sheet.drawTiles(b->graphics(), std::vector<double>{16, 8, 0});                                    // still run 2
    sheet.drawTiles(b->graphics(), std::vector<double>{24, 8, 0}, false, Tilesheet::TILE_BLEND_ADD);  // run 3
    stage->addChild(std::make_shared<Bitmap>(sheet.bitmapData()));  // run 4: normal again
    stage->step();
    // Four runs from five drawing calls: the normal tiles of a and b share one run across display
    // objects, since nothing of another texture or blend mode comes between them.
    EXPECT_EQ(stage->renderBatches(), 4);
}

TEST_F(Render, RunOfTilesBeyondTheFirstRoomIsDrawnWholeInOneCall)
{
    Tilesheet sheet(white(1));
    sheet.addTileRect(Rectangle(0, 0, 1, 1));
    auto layer = stage->addChild(std::make_shared<Sprite>());
    // A pixel each: 40 along the top row, then every pixel of the next five rows.
    std::vector<double> top;
    for (int x = 0; x < 40; ++x)
        top.insert(top.end(), {static_cast<double>(x), 0.0, 0.0});
    auto rows = std::make_shared<std::vector<double>>();
    for (int y = 1; y < 6; ++y)
        for (int x = 0; x < 64; ++x)
            rows->insert(rows->end(), {static_cast<double>(x), static_cast<double>(y), 0.0});
    // Two calls on one layer, the second from a shared buffer: 40 + 5 * 64 tiles of one sheet and
    // mode, and a single submission for them all.
    sheet.drawTiles(layer->graphics(), top);
    sheet.drawTiles(layer->graphics(), rows);
    stage->step();
    EXPECT_EQ(stage->renderBatches(), 1);

    const auto frame = stage->capture();
    int lit = 0;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 64; ++x)
            lit += frame->getPixel32(x, y) == 0xFFFFFFFFu ? 1 : 0;
    EXPECT_EQ(lit, 40 + 5 * 64);
    // Only 40 pixels of the top row are lit, so (40, 0) stays black.
    EXPECT_EQ(frame->getPixel32(40, 0), 0xFF000000u);
}

TEST_F(Render, SharedTileBufferIsDrawnInOrderWithCopiedBatches)
{
    Tilesheet sheet(white(4));
    sheet.addTileRect(Rectangle(0, 0, 4, 4));
    auto layer = stage->addChild(std::make_shared<Sprite>());
    const int flags = Tilesheet::TILE_RGB;
    // x, y, index, red, green, blue; the shared buffer's last record is incomplete.
    const auto shared = std::make_shared<std::vector<double>>(std::vector<double>{8, 0, 0, 0, 1, 0, 12, 0, 0, 0, 1});
    // Two red tiles, at x 0 and x 8.
    sheet.drawTiles(layer->graphics(), std::vector<double>{0, 0, 0, 1, 0, 0, 8, 0, 0, 1, 0, 0}, false, flags);
    sheet.drawTiles(layer->graphics(), shared, false, flags);  // on top of the red tile at x = 8
    sheet.drawTiles(layer->graphics(), std::vector<double>{16, 0, 0, 0, 0, 1}, false, flags);
    // A null buffer adds nothing.
    sheet.drawTiles(layer->graphics(), std::shared_ptr<const std::vector<double>>(), false, flags);
    EXPECT_EQ(shared.use_count(), 2);  // kept, not copied
    // The blue tile at x 16 ends at 20; the incomplete record would lie inside that span anyway.
    EXPECT_DOUBLE_EQ(layer->width(), 20);

    const auto frame = stage->capture();
    EXPECT_EQ(frame->getPixel32(2, 2), 0xFFFF0000u);
    EXPECT_EQ(frame->getPixel32(10, 2), 0xFF00FF00u);
    EXPECT_EQ(frame->getPixel32(14, 2), 0xFF000000u);  // the incomplete record
    EXPECT_EQ(frame->getPixel32(18, 2), 0xFF0000FFu);

    layer->graphics().clear();
    // clear lets go of the shared buffer, and the green tile is gone from the next capture.
    EXPECT_EQ(shared.use_count(), 1);
    EXPECT_EQ(stage->capture()->getPixel32(10, 2), 0xFF000000u);
}

TEST_F(Render, FramesWithDrawingOffDrawNothingButCapturesStillDraw)
{
    stage->addChild(rect(0, 0, 8, 8, 0xFF0000));
    // With drawing off, step renders nothing, yet capture still renders the tree on demand.
    stage->setDrawing(false);
    for (int i = 0; i < 3; ++i)
        stage->step();
    EXPECT_EQ(stage->renderBatches(), 0);
    EXPECT_EQ(pixel(2, 2), 0xFFFF0000u);

    stage->setDrawing(true);
    stage->addChild(rect(16, 0, 8, 8, 0x00FF00));
    stage->step();
    // With drawing back on, the next step submits again.
    EXPECT_GT(stage->renderBatches(), 0);
}

TEST_F(Render, WhatWouldBeDrawnAtAlphaZeroIsNotSubmitted)
{
    Tilesheet sheet(white(4));
    sheet.addTileRect(Rectangle(0, 0, 4, 4));
    enum class Kind { Bitmap, Rect, FillAlpha, Tiles, AddedTiles, TileAlpha };
    struct Case
    {
        const char* what;
        Kind kind;
        double alpha;  // what the quad is drawn at
        int batches;
    };
    // A vertex alpha rounds to 0 below half a level: 0.5 / 255.
    const Case cases[] = {
        {"bitmap", Kind::Bitmap, 0.4 / 255, 0},
        {"bitmap", Kind::Bitmap, 0.6 / 255, 1},
        {"rect", Kind::Rect, 0.4 / 255, 0},
        {"rect", Kind::Rect, 0.6 / 255, 1},
        {"fill alpha", Kind::FillAlpha, 0.4 / 255, 0},
        {"fill alpha", Kind::FillAlpha, 0.6 / 255, 1},
        {"tiles", Kind::Tiles, 0.4 / 255, 0},
        {"tiles", Kind::Tiles, 0.6 / 255, 1},
        {"added tiles", Kind::AddedTiles, 0.4 / 255, 0},
        {"added tiles", Kind::AddedTiles, 0.6 / 255, 1},
        {"tile's own alpha", Kind::TileAlpha, 0.4 / 255, 0},
        {"tile's own alpha", Kind::TileAlpha, 0.6 / 255, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.alpha * 255) + " / 255");
        std::shared_ptr<pf::display::DisplayObject> object;
        switch (c.kind) {
        case Kind::Bitmap:
            object = std::make_shared<Bitmap>(white(4));
            object->setAlpha(c.alpha);
            break;
        case Kind::Rect:
            object = rect(0, 0, 4, 4, 0xFFFFFF);
            object->setAlpha(c.alpha);
            break;
        case Kind::FillAlpha: object = rect(0, 0, 4, 4, 0xFFFFFF, c.alpha); break;
        case Kind::Tiles:
        case Kind::AddedTiles: {
            auto layer = std::make_shared<Sprite>();
            const int flags = c.kind == Kind::AddedTiles ? Tilesheet::TILE_BLEND_ADD : 0;
            // Two tiles side by side, at x 0 and x 8, drawn at the layer's alpha.
            sheet.drawTiles(layer->graphics(), std::vector<double>{0, 0, 0, 8, 0, 0}, false, flags);
            layer->setAlpha(c.alpha);
            object = layer;
            break;
        }
        case Kind::TileAlpha: {
            // Each tile's alpha times its owner's; the brighter tile alone is drawn.
            auto layer = std::make_shared<Sprite>();
            // With the layer at 0.25, the second tile ends at exactly c.alpha and the first at 0.
            sheet.drawTiles(layer->graphics(), std::vector<double>{0, 0, 0, 0.0, 8, 0, 0, 4 * c.alpha}, false,
                            Tilesheet::TILE_ALPHA);
            layer->setAlpha(0.25);
            object = layer;
            break;
        }
        }
        stage->addChild(object);
        stage->step();
        // Batches of this step only; the object is removed next so each case starts from an empty
        // stage.
        EXPECT_EQ(stage->renderBatches(), c.batches);
        stage->removeChild(object);
    }
}

TEST_F(Render, PictureAtItsOwnSizeOnWholePixelsIsSampledNearest)
{
    struct Case
    {
        const char* what;
        double x;
        double y;
        double scaleX;
        double scaleY;
        double rotation;
        bool smoothing;
        int smoothBatches;
    };
    // Each axis's scale on its own: a picture stretched one way only is not at its own size.
    const Case cases[] = {
        {"own size, whole pixels", 8, 3, 1, 1, 0, true, 0},
        {"half a pixel across", 8.5, 3, 1, 1, 0, true, 1},
        {"a hundredth down", 8, 3.01, 1, 1, 0, true, 1},
        {"scaled", 8, 3, 2, 2, 0, true, 1},
        {"scaled only horizontally", 8, 3, 2, 1, 0, true, 1},
        {"scaled only vertically", 8, 3, 1, 2, 0, true, 1},
        {"turned", 20, 3, 1, 1, 90, true, 1},
        {"not smoothed", 8.5, 3, 2, 2, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Moved by a parent too: what counts is where it lands.
        auto parent = stage->addChild(std::make_shared<Sprite>());
        parent->setX(2);
        // The second argument is the bitmap's smoothing flag; with it off the picture is never
        // counted as smooth.
        auto bitmap = parent->addChild(std::make_shared<Bitmap>(quarters(), c.smoothing));
        bitmap->setX(c.x);
        bitmap->setY(c.y);
        bitmap->setScaleX(c.scaleX);
        bitmap->setScaleY(c.scaleY);
        bitmap->setRotation(c.rotation);
        stage->step();
        // One batch in every case; only how it is sampled changes.
        EXPECT_EQ(stage->renderBatches(), 1);
        EXPECT_EQ(stage->renderSmoothBatches(), c.smoothBatches);
        stage->removeChild(parent);
    }
}

TEST_F(Render, RunOfTilesAllAtTheirOwnSizeOnWholePixelsIsSampledNearest)
{
    Tilesheet sheet(quarters());
    // Tile 0 is the whole 8 by 8 picture centred on (4, 4), so a whole-pixel centre puts its
    // corners on whole pixels; tile 1 is 3 wide centred on 1.5, so it needs a centre on a half
    // pixel; tile 2 starts half a texel into the picture.
    sheet.addTileRect(Rectangle(0, 0, 8, 8), Point(4, 4));
    sheet.addTileRect(Rectangle(4, 4, 3, 3), Point(1.5, 1.5));
    sheet.addTileRect(Rectangle(0.5, 0, 4, 4));
    const int placed = Tilesheet::TILE_SCALE | Tilesheet::TILE_ROTATION;
    struct Case
    {
        const char* what;
        std::vector<double> records;
        int flags;
        double layerScaleX;
        double layerScaleY;
        int smoothBatches;
    };
    // The layer's own scale stretches every tile, however whole the tiles' own places are.
    const std::vector<Case> cases = {
        {"centred tiles on whole pixels", {10, 10, 0, 30.5, 20.5, 1}, 0, 1, 1, 0},
        {"unscaled and unturned", {10, 10, 0, 1.0, 0.0, 30.5, 20.5, 1, 1.0, 0.0}, placed, 1, 1, 0},
        {"one off by half a pixel", {10, 10, 0, 30, 20.5, 1}, 0, 1, 1, 1},
        {"one scaled", {10, 10, 0, 1.0, 0.0, 30.5, 20.5, 1, 2.0, 0.0}, placed, 1, 1, 1},
        {"one turned", {10, 10, 0, 1.0, 0.0, 30.5, 20.5, 1, 1.0, 90.0}, placed, 1, 1, 1},
        {"half a texel into its picture", {10, 10, 2}, 0, 1, 1, 1},
        {"layer stretched", {10, 10, 0, 30.5, 20.5, 1}, 0, 2, 2, 1},
        {"layer stretched only across", {10, 10, 0, 30.5, 20.5, 1}, 0, 2, 1, 1},
        {"layer stretched only down", {10, 10, 0, 30.5, 20.5, 1}, 0, 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto layer = stage->addChild(std::make_shared<Sprite>());
        // The layer's x of 3 is whole, so only its scale can move tiles off the pixel grid.
        layer->setX(3);
        layer->setScaleX(c.layerScaleX);
        layer->setScaleY(c.layerScaleY);
        sheet.drawTiles(layer->graphics(), c.records, true, c.flags);
        stage->step();
        EXPECT_EQ(stage->renderBatches(), 1);
        // Smooth only when some tile of the run is off the pixel grid, scaled, turned or read from
        // half a texel in.
        EXPECT_EQ(stage->renderSmoothBatches(), c.smoothBatches);
        stage->removeChild(layer);
    }
}
