#include "WidgetFixture.h"

#include "level/BitmapCell.h"
#include "platform/display/Bitmap.h"

namespace {

using BitmapCellTest = WidgetFixture;

} // namespace

TEST(BitmapCellLayout, FrontIsCentredOnTheBackground)
{
    const struct {
        double back, front, at;
    } cases[] = {{100, 60, 20}, {100, 100, 0}, {60, 100, -20}, {101, 60, 20.5}, {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(cellCentred(c.back, c.front), c.at) << c.back << " / " << c.front;
}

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
