/*
 * Checks SparrowTilesheet, which builds a tile sheet from a picture and TextureAtlas XML. It
 * covers frame lookup and sizes, tile indices in document order, and where a trimmed frame lands
 * in a tile layer. It also covers the failures for bad XML, unknown frames and a null picture. The
 * frames come from the 32 x 16 atlas drawn in TileAtlas.h.
 */
#include "TileAtlas.h"

#include "platform/sys/Failure.h"
#include "platform/tiles/TileLayer.h"
#include "platform/tiles/TileSprite.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using pf::tiles::SparrowTilesheet;
using pf::tiles::TileLayer;
using pf::tiles::TileSprite;

namespace {

struct FrameCase
{
    const char* name;
    double width;
    double height;
};

class AtlasFrames : public ::testing::TestWithParam<FrameCase>
{};

struct BadAtlas
{
    const char* what;
    const char* xml;
    const char* message;  // a piece of the failure's text
};

class BadAtlases : public ::testing::TestWithParam<BadAtlas>
{};

// Builds a sheet from the test picture and the given XML, and returns the failure's text, or
// nullopt when construction succeeds.
std::optional<std::string> failureOf(const std::string& xml)
{
    try {
        SparrowTilesheet sheet(atlasPicture(), xml);
    } catch (const pf::Failure& failure) {
        return failure.text();
    }
    return std::nullopt;
}

}  // namespace

TEST_P(AtlasFrames, KnowsTheFrameAndItsOriginalSize)
{
    const auto sheet = atlasSheet();
    const FrameCase& c = GetParam();
    ASSERT_TRUE(sheet->hasFrame(c.name));
    // For the trimmed frame the size reported is the original 8 x 10, not the 4 x 6 visible part.
    EXPECT_EQ(sheet->frame(c.name).width, c.width);
    EXPECT_EQ(sheet->frame(c.name).height, c.height);
}

INSTANTIATE_TEST_SUITE_P(Atlas, AtlasFrames,
                         ::testing::Values(FrameCase{"red", 8, 8}, FrameCase{"green", 8, 8}, FrameCase{"arrow", 8, 8},
                                           FrameCase{"trim", 8, 10}));

TEST(Atlas, FramesTakeTheirTileIndexInDocumentOrder)
{
    const auto sheet = atlasSheet();
    EXPECT_EQ(sheet->frameCount(), 4);
    EXPECT_EQ(sheet->tilesheet().tileCount(), 4);
    // Indices follow SubTexture order: red comes first at 0 and trim fourth at 3.
    EXPECT_EQ(sheet->frame("red").index, 0);
    EXPECT_EQ(sheet->frame("trim").index, 3);
}

TEST(Atlas, NamesAreExactAndCaseSensitive)
{
    const auto sheet = atlasSheet();
    EXPECT_FALSE(sheet->hasFrame("Red"));
    EXPECT_FALSE(sheet->hasFrame("red.png"));
}

TEST(Atlas, TrimmedFrameIsPlacedByTheCentreOfItsOriginalFrame)
{
    auto layer = std::make_shared<TileLayer>(atlasSheet());
    auto tile = layer->addChild(std::make_shared<TileSprite>("trim"));
    tile->setX(20);
    tile->setY(20);
    layer->render();
    // The 8 x 10 frame spans 16..24 and 15..25; its visible part starts 2 and 1 in.
    const auto box = layer->view()->localBounds();
    // For x, 20 - 8 / 2 = 16, plus 2 gives 18, running through 18 + 4 = 22. For y, 20 - 10 / 2 =
    // 15, plus 1 gives 16, running through 16 + 6 = 22.
    EXPECT_EQ(box.minX, 18);
    EXPECT_EQ(box.minY, 16);
    EXPECT_EQ(box.maxX, 22);
    EXPECT_EQ(box.maxY, 22);
}

TEST(Atlas, UnknownFrameFailsNamingIt)
{
    const auto sheet = atlasSheet();
    try {
        sheet->frame("blue_mask");
        FAIL() << "no failure";
    } catch (const pf::Failure& failure) {
        EXPECT_NE(failure.text().find("blue_mask"), std::string::npos) << failure.text();
    }
}

TEST_P(BadAtlases, FailWithAMessage)
{
    const BadAtlas& c = GetParam();
    const std::optional<std::string> text = failureOf(c.xml);
    ASSERT_TRUE(text.has_value()) << c.what;
    // An empty message is found at position 0 of any text, so the not-XML case only requires that
    // some failure is thrown.
    EXPECT_NE(text->find(c.message), std::string::npos) << c.what << ": " << *text;
}

// The "outside" case has x 30 plus width 4 = 34, past the picture's 32 columns, and the "negative"
// case starts at x -1.
INSTANTIATE_TEST_SUITE_P(
    Atlas, BadAtlases,
    ::testing::Values(
        BadAtlas{"not XML", "<TextureAtlas><SubTexture", ""}, BadAtlas{"no atlas", "<Atlas/>", "no TextureAtlas"},
        BadAtlas{"no name", R"(<TextureAtlas><SubTexture x="0" y="0" width="1" height="1"/></TextureAtlas>)",
                 "no name"},
        BadAtlas{"no width", R"(<TextureAtlas><SubTexture name="a" x="0" y="0" height="1"/></TextureAtlas>)",
                 "frame a has no width"},
        BadAtlas{"bad number",
                 R"(<TextureAtlas><SubTexture name="a" x="zero" y="0" width="1" height="1"/></TextureAtlas>)",
                 "frame a has a bad x"},
        BadAtlas{"outside", R"(<TextureAtlas><SubTexture name="a" x="30" y="0" width="4" height="1"/></TextureAtlas>)",
                 "frame a lies outside"},
        BadAtlas{"negative", R"(<TextureAtlas><SubTexture name="a" x="-1" y="0" width="4" height="1"/></TextureAtlas>)",
                 "frame a lies outside"}));

TEST(Atlas, NullPictureIsRefused)
{
    EXPECT_THROW(SparrowTilesheet(nullptr, kAtlasXml), pf::Failure);
}
