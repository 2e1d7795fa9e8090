/*
 * Tests loadAngelCodeFont against block fonts written into the run folder. The description and the
 * page each come from the path the caller gives. Each call yields a distinct font, and fonts held
 * at the same time share one decoded page. A missing or malformed file of either kind throws
 * pf::Failure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppFixture.h"
#include "FixtureAssets.h"
#include "app/AngelCodeFont.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Tilesheet.h"
#include "platform/sys/Failure.h"
#include "platform/text/PxBitmapFont.h"

namespace {

class AngelCodeFontTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        openStage();
        fixture::linkAssets(run);
        // Two heights, 30 and 16, so a mix-up between description and page shows in getFontHeight.
        fixture::writeBlockFont(run, "tall", 30);
        fixture::writeBlockFont(run, "short", 16);
    }
};

TEST_F(AngelCodeFontTest, TakesTheDescriptionAndThePageFromTheirOwnPaths)
{
    EXPECT_EQ(loadAngelCodeFont("assets/fonts/tall.fnt", "assets/fonts/tall_0.png")->getFontHeight(), 30);
    // The page is named by the caller, not by the description.
    const auto mixed = loadAngelCodeFont("assets/fonts/short.fnt", "assets/fonts/tall_0.png");
    EXPECT_EQ(mixed->getFontHeight(), 16);
}

TEST_F(AngelCodeFontTest, EachCallMakesANewFontSharingThePageWhileOneHoldsIt)
{
    const auto page = [](const auto& font) { return font->tilesheet()->bitmapData(); };
    // A weak_ptr watches the page without holding it, so its expiry after the block proves nothing
    // else keeps it.
    std::weak_ptr<pf::display::BitmapData> dropped;
    {
        const auto first = loadAngelCodeFont("assets/fonts/tall.fnt", "assets/fonts/tall_0.png");
        const auto second = loadAngelCodeFont("assets/fonts/tall.fnt", "assets/fonts/tall_0.png");
        EXPECT_NE(first, second);
        EXPECT_EQ(page(second), page(first));
        // A font with a different page gets a different bitmap.
        EXPECT_NE(page(loadAngelCodeFont("assets/fonts/short.fnt", "assets/fonts/short_0.png")), page(first));
        dropped = page(first);
    }
    // Once no font holds the page nothing does, and the next font decodes it again.
    EXPECT_TRUE(dropped.expired());
    // After the page has expired, a new load still succeeds, decoding the page again.
    EXPECT_EQ(loadAngelCodeFont("assets/fonts/tall.fnt", "assets/fonts/tall_0.png")->getFontHeight(), 30);
}

TEST_F(AngelCodeFontTest, MissingOrBrokenFilesFail)
{
    // A description cut off mid-attribute and a page file that is not an image.
    fixture::writeText(run + "/assets/fonts/broken.fnt", "<font><common lineHeight=");
    fixture::writeText(run + "/assets/fonts/broken_0.png", "not a picture");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"assets/fonts/none.fnt", "assets/fonts/tall_0.png"},
        {"assets/fonts/tall.fnt", "assets/fonts/none_0.png"},
        {"assets/fonts/broken.fnt", "assets/fonts/tall_0.png"},
        {"assets/fonts/tall.fnt", "assets/fonts/broken_0.png"},
    };
    // Each pair breaks one side and keeps the other valid; the streamed paths name the failing
    // case.
    for (const auto& [fnt, png] : cases)
        EXPECT_THROW(loadAngelCodeFont(fnt, png), pf::Failure) << fnt << " " << png;
}

}  // namespace
