// The pictures fit the places the screens give them: the objective panel's caption and
// count, the mean-mask counter above the countdown bar, and the title word and subtitle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RunFolderInventory.h"
#include "app/ApplicationMain.h"
#include "game/AppStateGame.h"
#include "game/IndicatorRules.h"
#include "game/LevelSetup.h"
#include "level/ColorBar.h"
#include "platform/display/BitmapData.h"
#include "screens/AppStateTitle.h"

namespace {

using namespace inventory;
using pf::display::BitmapData;

// A picture, or one frame of an atlas page, read pixel by pixel.
struct Picture
{
    std::shared_ptr<BitmapData> page;
    Frame frame;

    int width() const { return frame.width; }
    int height() const { return frame.height; }
    double alpha(int x, int y) const { return (page->getPixel32(frame.x + x, frame.y + y) >> 24) / 255.0; }
    std::uint32_t argb(int x, int y) const { return page->getPixel32(frame.x + x, frame.y + y); }
};

Picture uiPicture(const std::string& name)
{
    static const Entries entries = packEntries("assets/ui.sfk");
    auto page = BitmapData::loadFromBytes(entries.at("media/gfx/ui/" + name + ".png"));
    Frame whole{name, 0, 0, page->width(), page->height()};
    return {page, whole};
}

Picture atlasFrame(const std::string& pack, const std::string& folder, const std::string& atlas,
                   const std::string& name)
{
    const Entries entries = packEntries(pack);
    auto page = BitmapData::loadFromBytes(entries.at(folder + atlas + ".png"));
    for (const Frame& frame : atlasFrames(entries.at(folder + atlas + ".xml")))
        if (frame.name == name)
            return {page, frame};
    throw std::runtime_error("no frame " + name);
}

Picture mapFrame(const std::string& name)
{
    return atlasFrame("assets/sprites_misc.sfk", "media/gfx/sprites/misc/", "map", name);
}

// Rows and columns of a picture holding pixels more than a tenth opaque.
struct Ink
{
    int left = 0, top = 0, right = -1, bottom = -1;
};

Ink inkOf(const Picture& picture, double threshold = 0.1)
{
    Ink ink{picture.width(), picture.height(), -1, -1};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.alpha(x, y) > threshold) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

// The objective icons stand centred where the playing screen puts them; the caption, with
// centred lines, and the count of mean masks (ubuntu_big, a figure of about 30 px on a 54 px
// line) are written in boxes of the same width, at the places the panel's rules give.
constexpr double kTargetX = AppStateGame::TARGET_X;
constexpr double kTargetY = AppStateGame::TARGET_Y;
constexpr double kTextHalfWidth = AppStateGame::TARGET_TEXT_WIDTH * 0.5;

TEST(PanelGeometry, ObjectiveCaptionIsCentredUnderItsIcon)
{
    for (const char* name : {"target_1", "target_12", "target_2", "target_22", "target_3"}) {
        SCOPED_TRACE(name);
        const Picture icon = mapFrame(name);
        const double captionCentre =
            objectiveTextPlace(kTargetX, kTargetY, icon.width(), icon.height()).x + kTextHalfWidth;
        const Ink ink = inkOf(icon);
        const double inkCentre = kTargetX - icon.width() * 0.5 + (ink.left + ink.right + 1) * 0.5;
        EXPECT_NEAR(captionCentre, inkCentre, 2.0) << "the caption is off the icon's centre";
        // The caption's line starts 5 px under the frame: the icon ends above it.
        EXPECT_LT(ink.bottom, icon.height()) << "the icon runs into its caption";
    }
}

TEST(PanelGeometry, CountOfMeanMasksKeepsClearOfTheIcon)
{
    const Picture icon = mapFrame("target_2");
    const double left = kTargetX - icon.width() * 0.5;
    const double top = kTargetY - icon.height() * 0.5;
    // A figure centred on its box (a level asks for fewer than ten masks), its ink from about
    // 8 to 44 px below the box's top; a few pixels more all round keep it off the ring.
    const PanelPoint count = remainingTextPlace(kTargetX, kTargetY);
    const double countLeft = count.x + kTextHalfWidth - 18 - 4;
    const double countTop = count.y + 8 - 4;
    const double countBottom = count.y + 44 + 4;
    int touching = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const double sx = left + x;
            const double sy = top + y;
            if (sx >= countLeft && sy >= countTop && sy <= countBottom && icon.alpha(x, y) > 0.1)
                ++touching;
        }
    EXPECT_EQ(touching, 0) << "pixels of the icon under the count";
}

TEST(PanelGeometry, MeanMaskCounterStandsAboveTheCountdownBar)
{
    constexpr double stageHeight = ApplicationMain::HEIGHT;
    const Picture steps = uiPicture("steps");
    // The counter's number (ubuntip, 30 px lines) is centred on the picture, so the
    // picture's height is the counter's.
    ASSERT_GE(steps.height(), 30);
    const double counterTop = stepsBarY(stageHeight, steps.height());
    const double iconBottom = counterTop + inkOf(steps).bottom + 1;
    const double numberBottom = counterTop + steps.height() * 0.5 + 15;

    // The countdown bar's top is at the colour row's y; its frame is centred on the rainbow.
    const Picture tile = atlasFrame("assets/sprites_sd.sfk", "media/gfx/sprites/sd/", "sd", "done_red");
    const double timerTop = timerY(colorTileY(stageHeight, tile.height()), stageHeight);
    const Picture rainbow = uiPicture("timer_rainbow");
    const Picture frame = uiPicture("timer_whiteborder");
    const double barTop = timerTop + (rainbow.height() - frame.height()) * 0.5 + inkOf(frame).top;

    EXPECT_LE(iconBottom + 4, barTop) << "the counter's icon hides behind the countdown bar";
    EXPECT_LE(numberBottom + 4, barTop) << "the counter's number hides behind the countdown bar";
}

double luminance(std::uint32_t argb, double alpha, const std::array<double, 3>& under)
{
    const double weights[] = {0.2126, 0.7152, 0.0722};
    double sum = 0;
    for (int c = 0; c < 3; ++c) {
        const double value =
            ((argb >> (16 - 8 * c)) & 0xFFu) * alpha + under[static_cast<std::size_t>(c)] * (1 - alpha);
        const double v = value / 255.0;
        sum += weights[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// The subtitle is written in its colour and width from its place on the ruler, on a line
// 30 px high, and the title picture lies at the ruler's corner.
TEST(PanelGeometry, SubtitleReadsOnItsPanelUnderTheCentreOfTheTitle)
{
    constexpr int left = static_cast<int>(AppStateTitle::SUBTITLE_X);
    constexpr int top = static_cast<int>(AppStateTitle::SUBTITLE_Y);
    constexpr int width = AppStateTitle::SUBTITLE_WIDTH;
    const Picture ruler = uiPicture("title_back");
    const std::array<double, 3> night{0x0d, 0x0f, 0x1a};
    std::vector<double> behind;
    for (int y = top; y < top + 30; ++y)
        for (int x = left; x < left + width; ++x)
            behind.push_back(luminance(ruler.argb(x, y), ruler.alpha(x, y), night));
    std::sort(behind.begin(), behind.end());
    const double orange = luminance(0xFF000000u | AppStateTitle::SUBTITLE_COLOUR, 1.0, night);
    // Nearly all of the line: the lightest tenth may hold a fibre or a wall of the maze.
    const double lightest = behind[behind.size() * 9 / 10];
    EXPECT_GE((orange + 0.05) / (lightest + 0.05), 4.5) << "the subtitle is hard to read on its panel";

    const Ink word = inkOf(uiPicture("title"), 0.5);
    EXPECT_NEAR((word.left + word.right + 1) * 0.5, left + width * 0.5, 6.0)
        << "the title word is off the subtitle's centre";
}

}  // namespace
