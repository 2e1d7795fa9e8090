/*
 * Tests TextBox, which loads a bitmap font and shows text through a PxTextField that write
 * replaces on every call. The fixture starts a plain screen, writes a block font 30 pixels high
 * and makes a box from it. Tests check vertical centring on the 800-pixel stage, the field width
 * rule, and that setText and setColor act only on a field that already exists. They also check
 * that the field's alpha follows the box only on update and that null text prints a diagnostic.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "AppFixture.h"
#include "FixtureAssets.h"
#include "ProbeScreens.h"
#include "app/TextBox.h"
#include "platform/text/PxBitmapFont.h"
#include "platform/text/PxTextAlign.h"
#include "platform/text/PxTextField.h"

namespace {

class TextBoxTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        fixture::linkAssets(run);
        fixture::writeBlockFont(run, "block", 30);
        start(PlainScreen::create);
        // The box needs the screen started above, since centring and default widths come from the
        // stage size.
        box = std::make_shared<TextBox>("assets/fonts/block.fnt", "assets/fonts/block_0.png");
    }
    std::shared_ptr<TextBox> box;
};

struct PlaceCase
{
    const char* name;
    const char* text;
    double y;
    double boxY;
};

void PrintTo(const PlaceCase& c, std::ostream* out)
{
    *out << c.name;
}

class TextBoxPlace : public TextBoxTest, public ::testing::WithParamInterface<PlaceCase>
{};

// Lines are centred on the 800-high stage with 30-pixel lines. One line gives (800 - 30) / 2 =
// 385, two give 370, three give 355, and empty text counts as one line. Any negative y centres,
// while 0 and other values are kept as given.
TEST_P(TextBoxPlace, CentresTheLinesUnlessGivenAPosition)
{
    box->write(std::string(GetParam().text), GetParam().y);
    EXPECT_EQ(box->y(), GetParam().boxY);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextBoxPlace,
                         ::testing::Values(PlaceCase{"OneLine", "AB", -1, 385}, PlaceCase{"TwoLines", "A\nB", -1, 370},
                                           PlaceCase{"ThreeLines", "A\nB\nC", -1, 355}, PlaceCase{"Empty", "", -1, 385},
                                           PlaceCase{"AtZero", "A\nB", 0, 0},
                                           PlaceCase{"NegativeCentres", "A", -5, 385},
                                           PlaceCase{"Given", "A", 120.5, 120.5}),
                         [](const ::testing::TestParamInfo<PlaceCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(TextBoxTest, LoadsTheFontAndShowsNothingBeforeWrite)
{
    // Before write there is no field or child, and setText, setColor and update change nothing.
    EXPECT_EQ(box->font->getFontHeight(), 30);
    EXPECT_EQ(box->txt, nullptr);
    EXPECT_EQ(box->numChildren(), 0);
    box->setText(std::string("ignored"));
    box->setColor(0xFF0000);
    box->update();
    EXPECT_EQ(box->numChildren(), 0);
}

TEST_F(TextBoxTest, MissingFontFails)
{
    // A font that cannot be found throws at construction.
    EXPECT_THROW(TextBox("assets/fonts/none.fnt", "assets/fonts/none_0.png"), pf::Failure);
}

TEST_F(TextBoxTest, WritesAWhiteCentredMultiLineField)
{
    // Setting x before write is kept; write changes only the vertical position.
    box->setX(40);
    box->write(std::string("Hello\nthere"));
    ASSERT_NE(box->txt, nullptr);
    EXPECT_EQ(box->txt->text(), "Hello\nthere");
    EXPECT_EQ(box->txt->color(), 0xFFFFFFu);
    EXPECT_TRUE(box->txt->useTextColor());
    EXPECT_TRUE(box->txt->multiLine());
    EXPECT_EQ(box->txt->alignment(), pf::text::PxTextAlign::CENTER);
    EXPECT_EQ(box->x(), 40);
}

// given is the width passed to write; field is the expected field width.
struct WidthCase
{
    std::int32_t given;
    double field;
};

void PrintTo(const WidthCase& c, std::ostream* out)
{
    *out << "width " << c.given;
}

class TextBoxWidth : public TextBoxTest, public ::testing::WithParamInterface<WidthCase>
{};

// A width below 1 means the stage width, 1280; width 1 itself is kept.
TEST_P(TextBoxWidth, BelowOneIsTheStageWidth)
{
    box->write(std::string("A"), -1, GetParam().given);
    EXPECT_EQ(box->txt->fieldWidth(), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(Widths, TextBoxWidth,
                         ::testing::Values(WidthCase{-1, 1280}, WidthCase{0, 1280}, WidthCase{300, 300},
                                           WidthCase{1, 1}));

TEST_F(TextBoxTest, EachWriteReplacesTheFieldAndItsSettings)
{
    // setColor and setText change the current field. The next write builds a new white field and
    // removes the old one, so only one child remains.
    box->write(std::string("A"));
    const auto first = box->txt;
    box->setColor(0x00FF00);
    box->setText(std::string("B"));
    EXPECT_EQ(first->text(), "B");
    EXPECT_EQ(first->color(), 0x00FF00u);
    box->write(std::string("C"));
    EXPECT_NE(box->txt, first);
    EXPECT_EQ(box->numChildren(), 1);
    EXPECT_EQ(box->txt->color(), 0xFFFFFFu);
}

TEST_F(TextBoxTest, TextFollowsTheBoxAlphaOnlyOnUpdate)
{
    // The field takes the box's alpha when written; later changes reach it only through update.
    box->setAlpha(0.5);
    box->write(std::string("A"));
    EXPECT_EQ(box->txt->alpha(), 0.5);
    box->setAlpha(0.0);
    EXPECT_EQ(box->txt->alpha(), 0.5);
    box->update();
    EXPECT_EQ(box->txt->alpha(), 0.0);
}

TEST_F(TextBoxTest, NullTextShowsEmptyWithADiagnostic)
{
    ::testing::internal::CaptureStdout();
    // A null text is shown as empty and centred like one line at 385. It prints exactly one line
    // that starts with "TextBox:" and mentions null text.
    box->write(std::nullopt);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(box->txt->text(), "");
    EXPECT_EQ(box->y(), 385);
    EXPECT_TRUE(out.starts_with("TextBox:")) << out;
    EXPECT_NE(out.find("null text"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
}

}  // namespace
