/*
 * Tests StepsBar, a picture with a white number beside it showing the steps left. loose lowers the
 * count and relabels it. checkLoose reports a loss once the count is 0 or less. update relabels
 * from `remaining`. Each bar loads a font of its own, and a missing picture makes the constructor
 * throw.
 */
#include "WidgetFixture.h"

#include <string>
#include <vector>

#include "level/StepsBar.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Failure.h"
#include "platform/text/PxTextAlign.h"
#include "platform/text/PxTextField.h"

namespace {

using StepsBarTest = WidgetFixture;

}  // namespace

// From 3, the label reads 2, 1, 0 and then -1. The loss is reported from 0 on.
TEST_F(StepsBarTest, CountsDownPastZero)
{
    StepsBar bar(3);
    EXPECT_EQ(bar.txt->text(), "3");
    const struct
    {
        const char* shown;
        bool lost;
    } steps[] = {{"2", false}, {"1", false}, {"0", true}, {"-1", true}};
    for (const auto& step : steps) {
        bar.loose();
        EXPECT_EQ(bar.txt->text(), step.shown);
        EXPECT_EQ(bar.checkLoose(), step.lost) << step.shown;
    }
    EXPECT_EQ(bar.remaining, -1);
}

TEST_F(StepsBarTest, NothingToGatherIsLostAtOnce)
{
    StepsBar bar(0);
    EXPECT_EQ(bar.txt->text(), "0");
    EXPECT_TRUE(bar.checkLoose());
}

// Setting `remaining` leaves the label as it was until update is called.
TEST_F(StepsBarTest, UpdateShowsTheRemainingCount)
{
    StepsBar bar(5);
    bar.remaining = 12;
    EXPECT_EQ(bar.txt->text(), "5");
    bar.update();
    EXPECT_EQ(bar.txt->text(), "12");
}

TEST_F(StepsBarTest, PictureAtTheOriginAndWhiteNumberBesideIt)
{
    StepsBar bar(7);
    ASSERT_EQ(bar.numChildren(), 2);
    EXPECT_EQ(bar.getChildIndex(bar.head), 0);
    EXPECT_EQ(bar.getChildIndex(bar.txt), 1);
    EXPECT_EQ(bar.head->x(), 0);
    EXPECT_EQ(bar.head->y(), 0);
    EXPECT_TRUE(bar.head->smoothing());
    EXPECT_EQ(bar.head->width(), STEPS_SIZE);
    // The number sits 20 pixels right of the picture, centred vertically on it.
    EXPECT_EQ(bar.txt->x(), STEPS_SIZE + 20);
    EXPECT_EQ(bar.txt->y(), STEPS_SIZE * 0.5 - FONT_HEIGHT * 0.5);
    EXPECT_EQ(bar.txt->color(), 0xFFFFFFu);
    EXPECT_TRUE(bar.txt->useTextColor());
    EXPECT_EQ(bar.txt->fieldWidth(), 100);
    EXPECT_EQ(bar.txt->alignment(), pf::text::PxTextAlign::LEFT);
}

TEST_F(StepsBarTest, EachBarLoadsAFontOfItsOwn)
{
    StepsBar first(1);
    StepsBar second(1);
    EXPECT_NE(first.txt->font(), second.txt->font());
}

// After resetState the picture cannot be found, and the constructor throws pf::Failure.
TEST_F(StepsBarTest, MissingPictureReachesTheCaller)
{
    AssetManager::resetState();
    EXPECT_THROW(StepsBar bar(1), pf::Failure);
}
