// The atlases hold every frame the screens ask for, each inside its page and on its own.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "RunFolderInventory.h"
#include "app/ApplicationMain.h"

namespace {

using namespace inventory;

// One atlas under test: label names the case, pack is the archive that is read, and image and xml
// are the entries inside it that hold the page and its frame list.
struct AtlasCase
{
    std::string label;
    std::string pack;
    std::string image;
    std::string xml;
};

// The order matters: the sprite tests take kAtlases[0] and [1] as sd and hd by position, map is
// [2] and texture is [3].
const std::vector<AtlasCase> kAtlases{
    {"sd", "assets/sprites_sd.sfk", "media/gfx/sprites/sd/sd.png", "media/gfx/sprites/sd/sd.xml"},
    {"hd", "assets/sprites_hd.sfk", "media/gfx/sprites/hd/hd.png", "media/gfx/sprites/hd/hd.xml"},
    {"map", "assets/sprites_misc.sfk", "media/gfx/sprites/misc/map.png", "media/gfx/sprites/misc/map.xml"},
    {"texture", "assets/sprites_misc.sfk", "media/gfx/sprites/misc/texture.png", "media/gfx/sprites/misc/texture.xml"},
};

struct Atlas
{
    Size page;
    std::map<std::string, Frame> frames;
};

// Reads both entries from one pack; entries.at throws if either is missing.
Atlas readAtlas(const AtlasCase& atlasCase)
{
    const Entries entries = packEntries(atlasCase.pack);
    Atlas atlas;
    atlas.page = pngSize(entries.at(atlasCase.image));
    for (const Frame& frame : atlasFrames(entries.at(atlasCase.xml))) {
        // emplace keeps the first frame of a name, so a second frame with the same name fails here
        // and is dropped.
        EXPECT_TRUE(atlas.frames.emplace(frame.name, frame).second) << "two frames named " << frame.name;
    }
    return atlas;
}

class AtlasLayout : public ::testing::TestWithParam<AtlasCase>
{};

TEST_P(AtlasLayout, FramesLieInsideThePageWithoutOverlap)
{
    const Atlas atlas = readAtlas(GetParam());
    ASSERT_FALSE(atlas.frames.empty());
    // Each side of a page may be at most 4096.
    EXPECT_LE(atlas.page.width, 4096);
    EXPECT_LE(atlas.page.height, 4096);
    std::vector<Frame> placed;
    for (const auto& [name, frame] : atlas.frames) {
        EXPECT_GE(frame.x, 0) << name;
        EXPECT_GE(frame.y, 0) << name;
        EXPECT_GT(frame.width, 0) << name;
        EXPECT_GT(frame.height, 0) << name;
        EXPECT_LE(frame.x + frame.width, atlas.page.width) << name;
        EXPECT_LE(frame.y + frame.height, atlas.page.height) << name;
        // Each frame is compared only with the frames placed before it, so every pair is tested
        // once: n frames make n(n-1)/2 comparisons.
        for (const Frame& other : placed) {
            // Two boxes are apart when one ends at or before the other begins on either axis, so
            // touching edges such as x 0..10 and 10..20 count as apart.
            const bool apart = frame.x + frame.width <= other.x || other.x + other.width <= frame.x ||
                               frame.y + frame.height <= other.y || other.y + other.height <= frame.y;
            EXPECT_TRUE(apart) << name << " overlaps " << other.name;
        }
        placed.push_back(frame);
    }
}

// Names each instantiated case by its label, for example
// Atlases/AtlasLayout.FramesLieInsideThePageWithoutOverlap/sd.
std::string atlasName(const ::testing::TestParamInfo<AtlasCase>& param)
{
    return param.param.label;
}

INSTANTIATE_TEST_SUITE_P(Atlases, AtlasLayout, ::testing::ValuesIn(kAtlases), atlasName);

TEST(AtlasFrames, SpriteAtlasesHoldEveryFrameOfTheirDefinition)
{
    // Only sd and hd are checked against sprite definitions; map and texture have their own tests
    // below.
    for (const AtlasCase& atlasCase : {kAtlases[0], kAtlases[1]}) {
        const Atlas atlas = readAtlas(atlasCase);
        for (const std::string& name : spriteFrames(atlasCase.label))
            EXPECT_TRUE(atlas.frames.contains(name)) << name << " is missing from " << atlasCase.xml;
    }
}

TEST(AtlasFrames, ColourTilesShareOneWidth)
{
    // The colour bar spaces its tiles by each tile's own width.
    for (const AtlasCase& atlasCase : {kAtlases[0], kAtlases[1]}) {
        std::set<int> widths;
        for (const auto& [name, frame] : readAtlas(atlasCase).frames) {
            if (name.starts_with("done_"))
                widths.insert(frame.width);
        }
        // Exactly one distinct width across all done_ frames; an atlas with no done_ frames gives
        // size 0 and fails as well.
        EXPECT_EQ(widths.size(), 1u) << atlasCase.xml;
    }
}

TEST(AtlasFrames, MasksFitTheGalleryAndHdMasksAreLarger)
{
    const Atlas sd = readAtlas(kAtlases[0]);
    const Atlas hd = readAtlas(kAtlases[1]);
    for (const std::string& icon : maskIcons()) {
        // The sd atlas names its masks <icon>_mask_hd, while the hd atlas uses HD_<icon>_mask; at
        // throws if either name is missing.
        const Frame& small = sd.frames.at(icon + "_mask_hd");
        const Frame& large = hd.frames.at("HD_" + icon + "_mask");
        // The gallery writes the mask's name 50 px under the frame's centre + ~200 px.
        EXPECT_LE(small.height, 500) << icon;
        EXPECT_GT(large.width, small.width) << icon;
        EXPECT_GT(large.height, small.height) << icon;
    }
}

TEST(AtlasFrames, MapAtlasHoldsItsFramesWithShortConnectors)
{
    const Atlas map = readAtlas(kAtlases[2]);
    for (const std::string& name : mapFrames())
        EXPECT_TRUE(map.frames.contains(name)) << name << " is missing from map.xml";
    // A connector's length is its picture's long side; long ones push the mini maps off screen.
    for (const char* name : {"hmappath", "hmappath_red"})
        EXPECT_LE(map.frames.at(name).width, 30) << name;
    // Vertical connectors run up and down, so their height is the long side.
    for (const char* name : {"vmappath", "vmappath_red"})
        EXPECT_LE(map.frames.at(name).height, 30) << name;
}

TEST(AtlasFrames, TextureAtlasHoldsThePaperAtTheStageSize)
{
    const Atlas atlas = readAtlas(kAtlases[3]);
    ASSERT_TRUE(atlas.frames.contains("papertexture"));
    // Stretched to the stage, a paper of any other size is scaled at every frame of every screen.
    EXPECT_EQ(atlas.frames.at("papertexture").width, ApplicationMain::WIDTH);
    EXPECT_EQ(atlas.frames.at("papertexture").height, ApplicationMain::HEIGHT);
}

}  // namespace
