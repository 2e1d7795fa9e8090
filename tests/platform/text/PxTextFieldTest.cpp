/*
 * Checks a text field built on the shared test font: its starting settings, the size its laid-out
 * text gives it, and that each setter lays the text out again. On a 64 x 48 black headless stage
 * it also checks the pixels the field draws. TextDrawing puts the field inside a sprite on the
 * stage, so the parent's alpha can be tested, and reads every pixel from a fresh capture.
 */
#include "TestFont.h"

#include "../display/HeadlessStage.h"
#include "platform/display/Sprite.h"
#include "platform/sys/Failure.h"
#include "platform/text/PxTextAlign.h"
#include "platform/text/PxTextField.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using pf::display::Sprite;
using pf::text::PxTextAlign;
using pf::text::PxTextField;

namespace {

// Pulls one 8-bit channel out of an ARGB pixel: shift 16 is red, 8 is green, 0 is blue.
int channel(std::uint32_t argb, int shift)
{
    return static_cast<int>((argb >> shift) & 0xFF);
}

class TextField : public ::testing::Test
{
protected:
    std::shared_ptr<PxTextField> field = std::make_shared<PxTextField>(testFont());
};

class TextDrawing : public TextField
{
protected:
    std::unique_ptr<pf::display::Stage> stage = makeHeadlessStage(64, 48, 0x000000);
    std::shared_ptr<Sprite> box = stage->addChild(std::make_shared<Sprite>());

    void SetUp() override { box->addChild(field); }
    std::uint32_t pixel(int x, int y) { return stage->capture()->getPixel32(x, y); }
};

}  // namespace

TEST_F(TextField, StartsWithTheKitDefaults)
{
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->alignment(), PxTextAlign::LEFT);
    EXPECT_FALSE(field->multiLine());
    EXPECT_FALSE(field->useTextColor());
    EXPECT_EQ(field->fieldWidth(), 0.0);
    EXPECT_EQ(field->width(), 0.0);
    EXPECT_EQ(field->height(), 0.0);
}

TEST_F(TextField, HasTheNaturalSizeOfItsText)
{
    field->setText("AB\nA");
    // "AB" is A's advance 8, minus 2 of kerning, plus B's advance 8, giving 14; two lines of
    // height 14 give 28.
    EXPECT_EQ(field->width(), 14.0);
    EXPECT_EQ(field->height(), 28.0);
    field->setWidth(40);
    field->setAlignment(PxTextAlign::CENTER);
    // Centred in a width of 40, the line starts at (40 - 14) / 2 = 13, so the bounds run from 13
    // to 27.
    const auto box = field->localBounds();
    EXPECT_EQ(box.minX, 13.0);
    EXPECT_EQ(box.maxX, 27.0);
}

TEST_F(TextField, SettingsLayTheTextOutAgain)
{
    field->setText("AA AA AA");
    field->setWidth(20);
    EXPECT_EQ(field->numLines(), 1);
    field->setMultiLine(true);
    // In a width of 20 each "AA" is 16 wide but "AA AA" is 36, so multiLine wraps the text into
    // three lines.
    EXPECT_EQ(field->numLines(), 3);
    EXPECT_EQ(field->height(), 3.0 * testFont()->getFontHeight());
    field->setText("AA");
    EXPECT_EQ(field->numLines(), 1);
}

TEST_F(TextField, NullFontIsRefused)
{
    EXPECT_THROW(PxTextField(nullptr), pf::Failure);
}

TEST_F(TextDrawing, DrawsEachGlyphAtItsOffsets)
{
    field->setText("AB");
    field->setX(10);
    field->setY(20);
    EXPECT_EQ(pixel(10, 22), 0xFFFFFFFFu);       // A's top-left
    EXPECT_EQ(pixel(10, 21) & 0xFFFFFFu, 0u);    // above it: yoffset 2
    EXPECT_EQ(channel(pixel(17, 25), 16), 128);  // B from 10 + 8 - 2 + 1
    EXPECT_EQ(pixel(16, 25) & 0xFFFFFFu, 0u);
    // (22, 31) is B's bottom-right pixel, because a 6 x 10 glyph placed at (17, 22) covers x
    // 17..22 and y 22..31.
    EXPECT_EQ(pixel(22, 31), pixel(17, 25));
}

TEST_F(TextDrawing, TextColourTintsTheGlyphsOnlyWhenUsed)
{
    field->setText("A");
    field->setColor(0x00FF80);
    // The colour has no effect until useTextColor is on, so the white A still draws white.
    EXPECT_EQ(pixel(2, 5), 0xFFFFFFFFu);
    field->setUseTextColor(true);
    const std::uint32_t tinted = pixel(2, 5);
    // Tinting white by 0x00FF80 gives red 0, green 255 and blue about 128.
    EXPECT_EQ(channel(tinted, 16), 0);
    EXPECT_EQ(channel(tinted, 8), 255);
    EXPECT_NEAR(channel(tinted, 0), 128, 1);
}

TEST_F(TextDrawing, DrawsAtItsOwnAlphaWhateverItsParentsAlpha)
{
    field->setText("A");
    box->setAlpha(0.5);
    // The field draws at its own alpha of 1 although its parent is at 0.5, so the green channel is
    // full over black.
    EXPECT_EQ(channel(pixel(2, 5), 8), 255);
    field->setAlpha(0.5);
    box->setAlpha(1.0);
    EXPECT_NEAR(channel(pixel(2, 5), 8), 128, 2);
    box->setAlpha(0.0);  // a transparent parent still hides it
    EXPECT_EQ(pixel(2, 5) & 0xFFFFFFu, 0u);
}

TEST_F(TextDrawing, ChangedTextShowsAtTheNextFrame)
{
    field->setText("A");
    EXPECT_EQ(pixel(2, 5), 0xFFFFFFFFu);
    // A space advances 4 and draws nothing, so the red i now starts at x 4 and (2, 5) is black.
    field->setText(" i");
    EXPECT_EQ(pixel(2, 5) & 0xFFFFFFu, 0u);
    EXPECT_EQ(channel(pixel(4, 5), 16), 255);
}
