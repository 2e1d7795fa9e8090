/*
 * Tests BitmapCell, a display container of up to three children stacked bottom to top: the
 * selected background, the normal background and an optional front picture named by id. select and
 * init switch which background shows, and dispose empties the container. The static pictures hook
 * supplies bitmaps by asset id, so a test can give the pieces known sizes and measure how the
 * front picture is centred.
 */
#include "WidgetFixture.h"

#include "level/BitmapCell.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

namespace {

using BitmapCellTest = WidgetFixture;

}  // namespace

// With no pictures hook the bitmaps stay null, yet all three children still exist and the front
// picture sits at x 0.
TEST_F(BitmapCellTest, StackOfThreeThatLooksUnselected)
{
    BitmapCell cell("iron");
    ASSERT_NE(cell.front, nullptr);
    ASSERT_EQ(cell.numChildren(), 3);
    EXPECT_EQ(cell.getChildIndex(cell.selected), 0);
    EXPECT_EQ(cell.getChildIndex(cell.back), 1);
    EXPECT_EQ(cell.getChildIndex(cell.front), 2);
    EXPECT_FALSE(cell.selected->visible());
    EXPECT_TRUE(cell.back->visible());
    // The manifest lists none of the cell pictures.
    EXPECT_EQ(cell.back->bitmapData(), nullptr);
    EXPECT_EQ(cell.front->x(), 0);
}

TEST_F(BitmapCellTest, SelectAndInitSwapTheBackgrounds)
{
    // The second argument picks the menu background, as the sizing cases below show.
    BitmapCell cell("iron", true);
    cell.select();
    EXPECT_TRUE(cell.selected->visible());
    EXPECT_FALSE(cell.back->visible());
    cell.init();
    EXPECT_FALSE(cell.selected->visible());
    EXPECT_TRUE(cell.back->visible());
}

TEST_F(BitmapCellTest, WithoutAPictureOnlyTheBackgroundsAndDisposeRemovesThem)
{
    // A null picture id gives no front picture, so only the two backgrounds are added; a second
    // dispose on the empty cell changes nothing.
    BitmapCell cell(std::nullopt);
    EXPECT_EQ(cell.front, nullptr);
    EXPECT_EQ(cell.numChildren(), 2);
    cell.dispose();
    EXPECT_EQ(cell.numChildren(), 0);
    cell.dispose();
    EXPECT_EQ(cell.numChildren(), 0);
}

// Backgrounds of one size and a cell picture of another, handed in by id.
std::shared_ptr<pf::display::BitmapData> sizedPictures(const std::string& id)
{
    // Each id gets a size: iron 60x40, wide 130x10, the menu background 80x120, and any other id,
    // including the plain background, 100x100.
    if (id == "assets/cell_iron.png")
        return std::make_shared<pf::display::BitmapData>(60, 40, true, 0xFF0000FFu);
    if (id == "assets/cell_wide.png")
        return std::make_shared<pf::display::BitmapData>(130, 10, true, 0xFF00FF00u);
    const bool menu = id == "assets/cell_back_menu.png";
    return std::make_shared<pf::display::BitmapData>(menu ? 80 : 100, menu ? 120 : 100, true, 0xFFFFFFFFu);
}

TEST_F(BitmapCellTest, PictureStandsCentredOnItsBackground)
{
    struct Case
    {
        const char* pic;
        bool menu;
        double x, y;
    };
    // Expected offsets are (background − picture) / 2 on each axis, e.g. iron on the plain
    // background gives (100−60)/2 = 20 and (100−40)/2 = 30. The wide picture gives (100−130)/2 =
    // −15, so it overhangs both sides.
    const Case cases[] = {
        {"iron", false, 20, 30},
        {"iron", true, 10, 40},
        {"wide", false, -15, 45},
    };
    // The hook is static. Restore's destructor clears it even when an ASSERT leaves the test
    // early, so later tests run without pictures again.
    BitmapCell::pictures = sizedPictures;
    struct Restore
    {
        ~Restore() { BitmapCell::pictures = nullptr; }
    } restore;
    for (const Case& c : cases) {
        BitmapCell cell(c.pic, c.menu);
        ASSERT_NE(cell.front, nullptr);
        ASSERT_NE(cell.front->bitmapData(), nullptr);
        EXPECT_EQ(cell.front->x(), c.x) << c.pic << (c.menu ? " on the menu background" : "");
        EXPECT_EQ(cell.front->y(), c.y) << c.pic << (c.menu ? " on the menu background" : "");
        EXPECT_EQ(cell.getChildIndex(cell.front), 2);
    }
}

TEST_F(BitmapCellTest, DisposeRemovesAllThree)
{
    // A different picture id still makes three children, and dispose removes every one of them.
    BitmapCell cell("start");
    cell.dispose();
    EXPECT_EQ(cell.numChildren(), 0);
}
