#include "WidgetFixture.h"

#include "level/BitmapCell.h"
#include "platform/display/Bitmap.h"

namespace {

using BitmapCellTest = WidgetFixture;

} // namespace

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
    BitmapCell cell(std::nullopt);
    EXPECT_EQ(cell.front, nullptr);
    EXPECT_EQ(cell.numChildren(), 2);
    cell.dispose();
    EXPECT_EQ(cell.numChildren(), 0);
    cell.dispose();
    EXPECT_EQ(cell.numChildren(), 0);
}

TEST_F(BitmapCellTest, DisposeRemovesAllThree)
{
    BitmapCell cell("start");
    cell.dispose();
    EXPECT_EQ(cell.numChildren(), 0);
}
