/*
 * Tests Button, which has four children. The on and off pictures are centred on the back, and the
 * label's text comes from the current language by key unless the button is locked. ton and toff
 * swap the pictures and set the displayed flag, and update copies the button's alpha to its label.
 * buttonLabelY places the label vertically.
 */
#include "WidgetFixture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "level/Button.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Failure.h"
#include "platform/text/PxTextAlign.h"
#include "platform/text/PxTextField.h"

namespace {

using ButtonTest = WidgetFixture;

}  // namespace

// The label offset is (back height − font height) / 2 rounded up: 32 and 12 give 10, 33 and 12
// give 10.5, so 11, and 10 and 15 give −2.5, so −2. A result too large for an int32, or NaN,
// throws pf::Failure.
TEST(ButtonLayout, LabelIsCentredVerticallyAndRoundedUp)
{
    const struct
    {
        double backHeight;
        std::int32_t fontHeight, y;
    } cases[] = {{32, 12, 10}, {33, 12, 11}, {20, 15, 3}, {10, 15, -2}, {40, 40, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(buttonLabelY(c.backHeight, c.fontHeight), c.y) << c.backHeight << " / " << c.fontHeight;
    EXPECT_THROW(buttonLabelY(1e12, 0), pf::Failure);
    EXPECT_THROW(buttonLabelY(std::nan(""), 0), pf::Failure);
}

TEST_F(ButtonTest, ChildrenFromBottomToTopAndOnlyBackAndLabelShown)
{
    // The third argument locks the label to the key itself, as the locked test below shows.
    Button button("play", nullptr, false);
    ASSERT_EQ(button.numChildren(), 4);
    EXPECT_EQ(button.getChildIndex(button.back), 0);
    EXPECT_EQ(button.getChildIndex(button.on), 1);
    EXPECT_EQ(button.getChildIndex(button.txt), 2);
    // The off picture sits above the label, so when it is shown it covers the text.
    EXPECT_EQ(button.getChildIndex(button.off), 3);
    EXPECT_TRUE(button.back->visible());
    EXPECT_FALSE(button.on->visible());
    EXPECT_FALSE(button.off->visible());
    EXPECT_TRUE(button.txt->visible());
    EXPECT_FALSE(button.displayed);
}

TEST_F(ButtonTest, OnAndOffPicturesAreCentredOnTheBackground)
{
    Button button("play", nullptr, false);
    EXPECT_EQ(button.back->x(), 0);
    EXPECT_EQ(button.back->y(), 0);
    // The pictures are centred without rounding, so an odd size difference leaves a half-pixel
    // offset.
    EXPECT_EQ(button.on->x(), (BACK_WIDTH - ON_WIDTH) / 2.0);
    EXPECT_EQ(button.on->y(), (BACK_HEIGHT - ON_HEIGHT) / 2.0);
    EXPECT_EQ(button.off->x(), button.on->x());
    EXPECT_EQ(button.off->y(), button.on->y());
    // Pointers to the member pointers let one loop check all three pictures.
    for (const auto* picture : {&button.back, &button.on, &button.off})
        EXPECT_TRUE((*picture)->smoothing());
}

TEST_F(ButtonTest, LabelIsTheLanguageTextInWhite)
{
    Button button("play", nullptr, false);
    // The label is key "play" looked up in the starting language, left-aligned in a field as wide
    // as the back, at x 60 and at the height buttonLabelY gives.
    EXPECT_EQ(button.txt->text(), "PLAY");
    EXPECT_EQ(button.txt->color(), 0xFFFFFFu);
    EXPECT_TRUE(button.txt->useTextColor());
    EXPECT_EQ(button.txt->alignment(), pf::text::PxTextAlign::LEFT);
    EXPECT_EQ(button.txt->fieldWidth(), BACK_WIDTH);
    EXPECT_EQ(button.txt->x(), 60);
    EXPECT_EQ(button.txt->y(), buttonLabelY(BACK_HEIGHT, FONT_HEIGHT));
}

TEST_F(ButtonTest, LockedLabelShowsTheKeyItselfAndNeverChanges)
{
    // A locked button shows its key as the text. refreshText, with or without a new key, changes
    // neither the text nor text_key, even after a language switch.
    Button button("DEUTSCH", nullptr, true);
    EXPECT_EQ(button.txt->text(), "DEUTSCH");
    Language::set("fr");
    button.refreshText();
    button.refreshText("play");
    EXPECT_EQ(button.txt->text(), "DEUTSCH");
    EXPECT_EQ(button.text_key, "DEUTSCH");
}

TEST_F(ButtonTest, RefreshTextFollowsTheLanguageAndTakesANewKey)
{
    // Place compares position and field width in one go, to prove that refreshing changes only the
    // words and not the layout.
    struct Place
    {
        double x, y, width;
        bool operator==(const Place&) const = default;
    };
    Button button("play", nullptr, false);
    const Place before{button.txt->x(), button.txt->y(), button.txt->fieldWidth()};
    Language::set("fr");
    button.refreshText();
    EXPECT_EQ(button.txt->text(), "JOUER");
    button.refreshText("quit");
    EXPECT_EQ(button.text_key, "quit");
    EXPECT_EQ(button.txt->text(), "QUITTER");
    EXPECT_EQ((Place{button.txt->x(), button.txt->y(), button.txt->fieldWidth()}), before);
}

TEST_F(ButtonTest, MissingTextShowsAnEmptyLabelAndSaysSoOnce)
{
    // An unknown key and an absent key, locked or not, each give an empty label and exactly one
    // line on stdout. That line holds the key, or "null" when there is none.
    const struct
    {
        pf::sys::NullableText key;
        bool locked;
    } cases[] = {{"nowhere", false}, {std::nullopt, false}, {std::nullopt, true}};
    for (const auto& c : cases) {
        ::testing::internal::CaptureStdout();
        Button button(c.key, nullptr, c.locked);
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(button.txt->text(), "");
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        EXPECT_NE(out.find(c.key.value_or("null")), std::string::npos) << out;
    }
}

TEST_F(ButtonTest, RefreshWithoutAKeyKeepsTheOldOne)
{
    Button button("play", nullptr, false);
    // An absent key keeps the old key and reads its text again.
    button.refreshText(std::nullopt);
    EXPECT_EQ(button.text_key, "play");
    EXPECT_EQ(button.txt->text(), "PLAY");
}

TEST_F(ButtonTest, OnAndOffSwapThePicturesAndTheHighlight)
{
    Button button("play", nullptr, false);
    button.ton();
    EXPECT_TRUE(button.on->visible());
    EXPECT_FALSE(button.off->visible());
    EXPECT_TRUE(button.displayed);
    button.toff();
    EXPECT_FALSE(button.on->visible());
    EXPECT_TRUE(button.off->visible());
    EXPECT_FALSE(button.displayed);
}

// setAlpha on the button reaches the label only when update runs.
TEST_F(ButtonTest, UpdateGivesTheLabelTheButtonsAlpha)
{
    Button button("play", nullptr, false);
    button.setAlpha(0.25);
    EXPECT_EQ(button.txt->alpha(), 1.0);
    button.update();
    EXPECT_EQ(button.txt->alpha(), 0.25);
}

// The two buttons must not share one font object.
TEST_F(ButtonTest, EachButtonLoadsAFontOfItsOwn)
{
    Button first("play", nullptr, false);
    Button second("play", nullptr, false);
    EXPECT_NE(first.txt->font(), second.txt->font());
}
