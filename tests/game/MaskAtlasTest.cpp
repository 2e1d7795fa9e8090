/*
 * Checks MaskAtlas. It maps the size in use, HD or not, to the sprite folder and to the paths of
 * the atlas picture and frame list. It also maps a cell kind or an icon name to a frame name, and
 * loads the matching atlas through AssetManager. The load test writes a small picture and frame
 * list under a temporary home and registers them as assets only under the SD paths. It then checks
 * that the SD atlas loads with the expected frames and that asking for HD fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AssetManager.h"
#include "app/CellType.h"
#include "game/MaskAtlas.h"
#include "platform/sys/Failure.h"
#include "platform/tiles/SparrowTilesheet.h"
#include "tests/app/FixtureAssets.h"
#include "tests/app/TempHome.h"

namespace {

TEST(MaskAtlasTest, AtlasPaths_BySize)
{
    // The folder name also forms both the directory and the file stem of the picture and the frame
    // list.
    EXPECT_EQ(MaskAtlas::folder(true), "hd");
    EXPECT_EQ(MaskAtlas::folder(false), "sd");
    EXPECT_EQ(MaskAtlas::picture(true), "media/gfx/sprites/hd/hd.png");
    EXPECT_EQ(MaskAtlas::frameList(true), "media/gfx/sprites/hd/hd.xml");
    EXPECT_EQ(MaskAtlas::picture(false), "media/gfx/sprites/sd/sd.png");
    EXPECT_EQ(MaskAtlas::frameList(false), "media/gfx/sprites/sd/sd.xml");
}

TEST(MaskAtlasTest, FrameOf_KindTable)
{
    // Every colour maps to the same happy frame, and a teleport's id does not change its frame. SD
    // frame names end in _hd, while HD names start with HD_.
    const struct
    {
        CellType kind;
        const char* sd;
        const char* hd;
    } cases[] = {
        {CellType::NEUTRAL(), "neutral_mask_hd", "HD_neutral_mask"},
        {CellType::START(), "start_mask_hd", "HD_start_mask"},
        {CellType::COLOR("red"), "happy_mask_hd", "HD_happy_mask"},
        {CellType::COLOR("blue"), "happy_mask_hd", "HD_happy_mask"},
        {CellType::TELEPORT(3), "teleport_mask_hd", "HD_teleport_mask"},
        {CellType::MADTELEPORT(), "madteleport_mask_hd", "HD_madteleport_mask"},
        {CellType::BACKTOSTART(), "backtostart_mask_hd", "HD_backtostart_mask"},
        {CellType::MEAN(), "mean_mask_hd", "HD_mean_mask"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaskAtlas::frameOf(c.kind, false), c.sd) << c.kind.toString();
        EXPECT_EQ(MaskAtlas::frameOf(c.kind, true), c.hd) << c.kind.toString();
    }
    // An icon name resolves to the same frame as the matching cell kind: "neutral" gives the
    // neutral mask frame.
    EXPECT_EQ(MaskAtlas::frameOfIcon("neutral", false), "neutral_mask_hd");
    EXPECT_EQ(MaskAtlas::frameOfIcon("neutral", true), "HD_neutral_mask");
}

// AssetManager's shared state is reset after the temporary home is set up and before it is torn
// down, so registered assets do not leak between tests.
class MaskAtlasLoadTest : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        AssetManager::resetState();
    }
    void TearDown() override
    {
        AssetManager::resetState();
        TempHome::TearDown();
    }
};

TEST_F(MaskAtlasLoadTest, Load_ReadsTheAtlasOfTheSizeInUse)
{
    const std::string scratch = root + "/scratch";
    fixture::writePicture(scratch + "/sd.png", 40, 20, 0x336699);
    // The frame list names two 20 x 20 frames side by side in the 40 x 20 picture. These are the
    // frames that a red colour cell and the neutral icon resolve to.
    fixture::writeText(scratch + "/sd.xml", "<TextureAtlas imagePath=\"sd.png\">"
                                            "<SubTexture name=\"neutral_mask_hd\" x=\"0\" y=\"0\" "
                                            "width=\"20\" height=\"20\"/>"
                                            "<SubTexture name=\"happy_mask_hd\" x=\"20\" y=\"0\" "
                                            "width=\"20\" height=\"20\"/>"
                                            "</TextureAtlas>");
    fixture::addAssets(
        {{"media/gfx/sprites/sd/sd.png", scratch + "/sd.png"}, {"media/gfx/sprites/sd/sd.xml", scratch + "/sd.xml"}});

    const auto sheet = MaskAtlas::load(false);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->hasFrame(MaskAtlas::frameOf(CellType::COLOR("red"), false)));
    EXPECT_TRUE(sheet->hasFrame(MaskAtlas::frameOfIcon("neutral", false)));
    // Only the SD assets were registered, so loading the HD atlas throws pf::Failure instead of
    // returning an empty sheet.
    EXPECT_THROW(MaskAtlas::load(true), pf::Failure);
}

}  // namespace
