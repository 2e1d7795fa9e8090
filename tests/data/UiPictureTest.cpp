// The interface pictures have the sizes the screens' layouts need.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "RunFolderInventory.h"

namespace {

using namespace inventory;

class UiPictures : public ::testing::Test
{
protected:
    static Size size(const std::string& name)
    {
        // Read once; a missing or damaged pack fails each test that asks, never skips it.
        static const Entries entries = packEntries("assets/ui.sfk");
        const auto found = entries.find("media/gfx/ui/" + name + ".png");
        if (found == entries.end())
            throw std::runtime_error(name + " is not packed");
        return pngSize(found->second);
    }
};

TEST_F(UiPictures, EveryPictureIsAPng)
{
    for (const std::string& key : uiPictures()) {
        const std::string name = fs::path(key).stem().string();
        EXPECT_NO_THROW(size(name)) << key;
    }
}

TEST_F(UiPictures, StartGameEntriesShareOneSizeAndFitFiveInARow)
{
    // suffix, widest entry for five on the smallest stage of the definition, stage height
    struct Definition
    {
        std::string suffix;
        int maxWidth;
        int stageHeight;
    };
    for (const Definition& def : {Definition{"", 256, 800}, Definition{"_hd", 320, 1000}}) {
        const Size front = size("gamemenu_front" + def.suffix);
        for (const char* entry : {"gray", "selected", "labyrinth", "rainbow", "shadow", "replay", "gallery", "back"}) {
            const Size other = size(std::string("gamemenu_") + entry + def.suffix);
            EXPECT_EQ(other.width, front.width) << entry << def.suffix;
            EXPECT_EQ(other.height, front.height) << entry << def.suffix;
        }
        EXPECT_LE(front.width, def.maxWidth) << def.suffix;
        EXPECT_LT(size("gamemenu_arrow" + def.suffix).width, front.width) << def.suffix;
        // Row top at stageH / 5 + 140; two label lines (~30 px each) end above the help line.
        const int labelsEnd = def.stageHeight / 5 + 140 + front.height + 20 + 2 * 30;
        EXPECT_LE(labelsEnd, def.stageHeight - 60) << def.suffix;
    }
}

TEST_F(UiPictures, ButtonPartsCoverTheLabel)
{
    const Size back = size("button_back");
    // The label starts at x = 60; leave room for about 16 characters of a 20 px font.
    EXPECT_GE(back.width, 60 + 16 * 11 + 20);
    EXPECT_GE(back.height, 28);
    for (const char* part : {"button_on", "button_off"}) {
        EXPECT_LE(size(part).width, back.width + 40) << part;
        EXPECT_LE(size(part).height, back.height + 20) << part;
    }
}

TEST_F(UiPictures, CountdownBordersFrameTheRainbow)
{
    const Size rainbow = size("timer_rainbow");
    const Size black = size("timer_blackborder");
    const Size white = size("timer_whiteborder");
    // The black mask grows over the black border's whole width and height.
    EXPECT_EQ(black.width, rainbow.width);
    EXPECT_EQ(black.height, rainbow.height);
    EXPECT_GE(white.width, rainbow.width);
    EXPECT_GE(white.height, rainbow.height);
    EXPECT_LE(rainbow.width, 1280 - 200);
}

TEST_F(UiPictures, TitlePicturesKeepTheMenuCornerClear)
{
    const Size ruler = size("title_back");
    const Size mask = size("title_mask");
    const Size title = size("title");
    const Size button = size("button_back");
    EXPECT_LE(ruler.width, 1280);
    EXPECT_LE(ruler.height, 800);
    // The mask hangs from the ruler's top right corner, right of the menus at x = 140.
    EXPECT_LE(mask.width, ruler.width - (140 + button.width));
    EXPECT_LE(mask.height, ruler.height);
    // The title sits in the top left corner, above the subtitle at y = 147.
    EXPECT_LE(title.height, 147);
    EXPECT_LE(title.width, ruler.width - mask.width);
}

TEST_F(UiPictures, CentredPicturesFitTheirStages)
{
    struct Fit
    {
        std::string name;
        int stageWidth;
        int stageHeight;
    };
    for (const Fit& fit : {Fit{"quarnvale", 1280, 800}, Fit{"techlogo", 1280, 800}, Fit{"endmask_hd", 1280, 800},
                           Fit{"HD_endmask", 1600, 1000}, Fit{"byquarnvale", 640, 400}}) {
        EXPECT_LE(size(fit.name).width, fit.stageWidth) << fit.name;
        EXPECT_LE(size(fit.name).height, fit.stageHeight) << fit.name;
    }
    // The error text starts 50 px under the centred picture and needs a few lines.
    EXPECT_LE(size("error").height + 50 + 3 * 24, 800);
    EXPECT_GT(size("HD_endmask").height, size("endmask_hd").height);
}

}  // namespace
