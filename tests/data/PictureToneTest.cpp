// What the player sees of the pictures on the dark stage: the paper reads as warm-fibred
// night blue once laid, and every mask kind stands apart from the others and from the stage
// in grey at the size of a small cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "RunFolderInventory.h"
#include "platform/display/BitmapData.h"

namespace {

using namespace inventory;
using pf::display::BitmapData;

// The stage colour as red, green and blue on 0..255, blended under every translucent pixel below.
constexpr std::array<double, 3> kNight{0x0d, 0x0f, 0x1a};

struct Atlas
{
    std::shared_ptr<BitmapData> page;
    std::vector<Frame> frames;

    // Linear search by name; an unknown name throws, which fails the test that asked for it.
    const Frame& frame(const std::string& name) const
    {
        for (const Frame& f : frames)
            if (f.name == name)
                return f;
        throw std::runtime_error("no frame " + name);
    }
};

Atlas readAtlas(const std::string& pack, const std::string& folder, const std::string& name)
{
    // The picture and its frame list share one base name in the pack; entries.at throws if either
    // is missing.
    const Entries entries = packEntries(pack);
    return {BitmapData::loadFromBytes(entries.at(folder + name + ".png")),
            atlasFrames(entries.at(folder + name + ".xml"))};
}

double channel(std::uint32_t argb, int shift)
{
    // Shift 24 gives alpha, 16 red, 8 green and 0 blue, as the callers use it.
    return (argb >> shift) & 0xFFu;
}

TEST(Paper, IsTranslucentNightBlueWithWarmFibresOnceLaidAtItsOpacity)
{
    const Atlas atlas = readAtlas("assets/sprites_misc.sfk", "media/gfx/sprites/misc/", "texture");
    const Frame& paper = atlas.frame("papertexture");
    const double laid = 0.45;  // every screen lays it at this opacity over its content on the black stage
    // Each pixel as it reads laid over black, and the share of the content's light it takes.
    std::vector<std::array<double, 3>> pixels;
    std::array<double, 3> sum{};
    double veilSum = 0;
    double veilMax = 0;
    for (int y = paper.y; y < paper.y + paper.height; ++y) {
        for (int x = paper.x; x < paper.x + paper.width; ++x) {
            const std::uint32_t p = atlas.page->getPixel32(x, y);
            // A fully opaque pixel veils 0.45 of what lies under it; the 0.25 ceiling below allows
            // alpha up to about 141 of 255.
            const double veil = laid * channel(p, 24) / 255.0;
            veilSum += veil;
            veilMax = std::max(veilMax, veil);
            std::array<double, 3> over{};
            for (std::size_t c = 0; c < 3; ++c) {
                // Over black, the laid colour is the pixel's colour scaled by its veil alone, as
                // black adds nothing.
                over[c] = channel(p, 16 - 8 * static_cast<int>(c)) * veil;
                sum[c] += over[c];
            }
            pixels.push_back(over);
        }
    }
    const double count = static_cast<double>(pixels.size());
    for (std::size_t c = 0; c < 3; ++c)
        EXPECT_NEAR(sum[c] / count, kNight[c], 2.0) << "channel " << c << " of the laid paper";
    EXPECT_LE(veilSum / count, 0.2) << "the paper dims what lies under it";
    EXPECT_LE(veilMax, 0.25) << "some of the paper veils what lies under it too heavily";

    // Fibres: pixels clearly lighter and warmer than the paper's mean.
    const double meanRed = sum[0] / count;
    const double meanBlue = sum[2] / count;
    int fibres = 0;
    for (const std::array<double, 3>& p : pixels)
        fibres += p[0] > meanRed + 8 && p[0] - p[2] > meanRed - meanBlue + 4 ? 1 : 0;
    EXPECT_GE(fibres / count, 0.03) << "fibres too few or too faint to be seen";
}

constexpr int kSmallCell = 64;

// The frame laid on the night stage and shrunk to 64 x 64 by averaging, in grey (0..255).
std::vector<double> greyAtSmallCell(const Atlas& atlas, const Frame& frame)
{
    std::vector<double> grey(kSmallCell * kSmallCell, 0.0);
    std::vector<int> samples(grey.size(), 0);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const std::uint32_t p = atlas.page->getPixel32(frame.x + x, frame.y + y);
            const double alpha = channel(p, 24) / 255.0;
            const double weights[] = {0.299, 0.587, 0.114};
            double luma = 0;
            // Each channel is first blended over the night by alpha, then weighted into Rec. 601
            // luma.
            for (int c = 0; c < 3; ++c)
                luma +=
                    weights[c] * (channel(p, 16 - 8 * c) * alpha + kNight[static_cast<std::size_t>(c)] * (1 - alpha));
            // Integer division maps each source pixel to one of 64 by 64 cells: in a 128-wide
            // frame, x = 127 gives 127 * 64 / 128 = 63, the last column.
            const std::size_t cell =
                static_cast<std::size_t>(y * kSmallCell / frame.height * kSmallCell + x * kSmallCell / frame.width);
            grey[cell] += luma;
            ++samples[cell];
        }
    }
    // Each cell becomes the mean of the source pixels that fell into it.
    for (std::size_t i = 0; i < grey.size(); ++i)
        grey[i] /= samples[i];
    return grey;
}

// Mean absolute difference per cell; b must be at least as long as a.
double meanDifference(const std::vector<double>& a, const std::vector<double>& b)
{
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += std::abs(a[i] - b[i]);
    return sum / static_cast<double>(a.size());
}

struct MaskAtlas
{
    std::string label;
    std::string pack;
    std::string folder;
    std::string atlas;
    // Maps a mask icon name to its frame name in this atlas, since the two definitions name their
    // frames differently.
    std::string (*frameName)(const std::string& icon);
};

class MaskKinds : public ::testing::TestWithParam<MaskAtlas>
{};

TEST_P(MaskKinds, StandApartInGreyAtTheSizeOfASmallCell)
{
    const MaskAtlas& def = GetParam();
    const Atlas atlas = readAtlas(def.pack, def.folder, def.atlas);
    // The bare stage is one flat grey everywhere: the night colour's luma.
    const std::vector<double> stage(kSmallCell * kSmallCell, 0.299 * kNight[0] + 0.587 * kNight[1] + 0.114 * kNight[2]);
    std::vector<std::vector<double>> greys;
    for (const std::string& icon : maskIcons()) {
        greys.push_back(greyAtSmallCell(atlas, atlas.frame(def.frameName(icon))));
        // Each icon must differ from the bare stage by at least 20 grey levels on average.
        EXPECT_GE(meanDifference(greys.back(), stage), 20.0) << icon << " vanishes on the stage";
    }
    // Every pair of icons is compared once: 16 icons give 120 pairs, and each pair must be at
    // least 8 levels apart.
    for (std::size_t i = 0; i < greys.size(); ++i)
        for (std::size_t j = i + 1; j < greys.size(); ++j)
            EXPECT_GE(meanDifference(greys[i], greys[j]), 8.0)
                << maskIcons()[i] << " and " << maskIcons()[j] << " look alike in grey";
}

// The mean colour of a frame's face: its pixels at least half opaque.
std::array<double, 3> faceColour(const Atlas& atlas, const Frame& frame)
{
    std::array<double, 3> sum{};
    int count = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const std::uint32_t p = atlas.page->getPixel32(frame.x + x, frame.y + y);
            // Pixels below 128 alpha, under half opaque, do not count as face.
            if (channel(p, 24) < 128)
                continue;
            for (std::size_t c = 0; c < 3; ++c)
                sum[c] += channel(p, 16 - 8 * static_cast<int>(c));
            ++count;
        }
    for (double& c : sum)
        c /= std::max(count, 1);
    return sum;
}

double grey(const std::array<double, 3>& rgb)
{
    // Uses the same Rec. 601 weights as the small-cell grey.
    return 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2];
}

TEST_P(MaskKinds, ColourCellsAutoAndRotateDifferInToneAndHue)
{
    const MaskAtlas& def = GetParam();
    const Atlas atlas = readAtlas(def.pack, def.folder, def.atlas);
    const auto happy = faceColour(atlas, atlas.frame(def.frameName("happy")));
    const auto automatic = faceColour(atlas, atlas.frame(def.frameName("auto")));
    const auto rotate = faceColour(atlas, atlas.frame(def.frameName("rotate")));
    // Warm white for every coloured cell, well above the copper of the auto cell, and the
    // teal of the rotate cell in a tone of its own.
    EXPECT_GE(grey(happy) - grey(automatic), 40.0);
    // The rotate face must stand apart in grey from both the auto face and the happy face, by 10
    // and 20 levels.
    EXPECT_GE(std::abs(grey(rotate) - grey(automatic)), 10.0);
    EXPECT_GE(std::abs(grey(rotate) - grey(happy)), 20.0);
    // Straight-line distance in RGB between happy and auto; faces differing by 50 in each channel
    // give about 87.
    double distance = 0;
    for (std::size_t c = 0; c < 3; ++c)
        distance += (happy[c] - automatic[c]) * (happy[c] - automatic[c]);
    EXPECT_GE(std::sqrt(distance), 80.0) << "the coloured cells' mask and the auto mask share a colour";
    // Copper means red leads blue by over 70; teal means green leads red by over 40.
    EXPECT_GT(automatic[0] - automatic[2], 70.0) << "the auto mask is not copper";
    EXPECT_GT(rotate[1] - rotate[0], 40.0) << "the rotate mask is not teal";
}

// Frame names follow the same rule spriteFrames uses: start becomes start_mask_hd in sd and
// HD_start_mask in hd.
const MaskAtlas kMaskAtlases[] = {
    {"sd", "assets/sprites_sd.sfk", "media/gfx/sprites/sd/", "sd",
     [](const std::string& icon) { return icon + "_mask_hd"; }},
    {"hd", "assets/sprites_hd.sfk", "media/gfx/sprites/hd/", "hd",
     [](const std::string& icon) { return "HD_" + icon + "_mask"; }},
};

std::string maskAtlasName(const ::testing::TestParamInfo<MaskAtlas>& param)
{
    // The label names each instance, so results read as sd or hd.
    return param.param.label;
}

INSTANTIATE_TEST_SUITE_P(BothDefinitions, MaskKinds, ::testing::ValuesIn(kMaskAtlases), maskAtlasName);

// The end of the game shows the neutral mask turned to gold: a warm, saturated face.
TEST(EndMask, IsGoldNotBeige)
{
    const Entries entries = packEntries("assets/ui.sfk");
    for (const char* name : {"endmask_hd", "HD_endmask"}) {
        SCOPED_TRACE(name);
        const auto page = BitmapData::loadFromBytes(entries.at(std::string("media/gfx/ui/") + name + ".png"));
        // The whole picture is wrapped as a single frame, so faceColour can read a loose picture
        // like an atlas frame.
        const Atlas atlas{page, {Frame{name, 0, 0, page->width(), page->height()}}};
        const auto face = faceColour(atlas, atlas.frames.front());
        const double high = std::max({face[0], face[1], face[2]});
        const double low = std::min({face[0], face[1], face[2]});
        // For a face of 220, 180, 60: saturation is (220 - 60) / 220 = 0.73, green minus blue is
        // 120 against 0.35 * 160 = 56, and grey is about 178.
        EXPECT_GE((high - low) / high, 0.5) << "too grey for gold";
        EXPECT_GE(face[0], face[1]);
        EXPECT_GE(face[1] - face[2], 0.35 * (face[0] - face[2])) << "not a golden yellow";
        EXPECT_GE(grey(face), 120.0) << "gold shines";
    }
}

}  // namespace
