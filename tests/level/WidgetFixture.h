/*
 * Builds a headless test world for the level widgets. WidgetFixture fakes the environment with a
 * temporary home and run folder, writes a generated bitmap font, stores solid-colour button and
 * steps pictures, and loads English and French menu texts. Only then does it create the stage and
 * the application, and TearDown undoes all of it in reverse order. paint turns a list of Fill
 * rectangles into a picture and is reused for the buttons, the font page and the widgetSheet
 * atlas, whose named frames cover rectangles drawn by those same fills. WidgetLayer wraps one tile
 * layer on that atlas with a single group for the widgets to fill.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppState.h"
#include "app/AssetManager.h"
#include "app/Assets.h"
#include "app/Language.h"
#include "app/Sound.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Lib.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/sys/Env.h"
#include "platform/tiles/SparrowTilesheet.h"
#include "platform/tiles/TileGroup.h"
#include "platform/tiles/TileLayer.h"
#include "platform/tiles/TileSprite.h"
#include "tests/support/FakeClockFixture.h"

// A screen that does nothing: the widgets only need the application object's geometry.
class WidgetScreen : public AppState
{
public:
    using AppState::AppState;
    // Matches the factory App::create takes, so the application starts on this empty screen.
    static std::shared_ptr<AppState> create(App& app) { return make<WidgetScreen>(app); }
};

// Fills of one picture: x, y, width, height, 0xRRGGBB, alpha.
struct Fill
{
    double x, y, w, h;
    std::uint32_t color;
    // Opaque by default; the off button passes 0.5 to make its strip see-through.
    double alpha = 1.0;
};

inline std::shared_ptr<pf::display::BitmapData> paint(int width, int height, const std::vector<Fill>& fills)
{
    pf::display::Sprite painter;
    // Each fill opens its own beginFill before its rectangle, so fills keep their own colour and
    // later ones are drawn over earlier ones in list order.
    for (const Fill& f : fills) {
        painter.graphics().beginFill(f.color, f.alpha);
        painter.graphics().drawRect(f.x, f.y, f.w, f.h);
    }
    auto picture = std::make_shared<pf::display::BitmapData>(width, height, true, 0);
    picture->draw(painter);
    return picture;
}

// Every widget test runs on a 1280 x 800 headless stage with the application object, the fake
// clock, a run folder of its own holding a small "ubuntip" font, the button and steps
// pictures in the asset store, and an English table of a few menu texts.
class WidgetFixture : public FakeClockFixture<>
{
protected:
    // The glyphs of the fixture font, each a pattern of blocks of its own.
    static constexpr const char* GLYPHS = "0123456789-ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr int FONT_HEIGHT = 12;
    static constexpr int BACK_WIDTH = 240;
    static constexpr int BACK_HEIGHT = 32;
    // The on and off pictures share this size and differ only in the colour and alpha of a 12
    // pixel strip at their left edge.
    static constexpr int ON_WIDTH = 232;
    static constexpr int ON_HEIGHT = 26;
    static constexpr int STEPS_SIZE = 24;

    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the fake clock spans the whole
        // of each test.
        FakeClockFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "ombrelune-widgets-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place and returns null on failure; the assertion
        // then leaves SetUp early, before root is set or anything else is built.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        run = root + "/run";
        // The font folder sits under run, the faked working directory, and writeFont saves both
        // font files there.
        std::filesystem::create_directories(run + "/assets/assets/fonts");
        std::filesystem::create_directories(root + "/home");
        // The environment fakes are set before the services are reset and before the application
        // exists, so nothing built later sees the real system or home folder.
        pf::sys::Env::fakeSystemName("Linux");
        pf::sys::Env::fakeVariable("HOME", root + "/home");
        pf::sys::Env::fakeWorkingDirectory(run);
        // Clears static state a previous test may have left; it runs before the assets and texts
        // below are added, so those are still there when the test starts.
        resetServices();

        writeFont();
        // store saves each picture under its bare file name in root and registers it by the asset
        // path, so root/button_back.png answers to media/gfx/ui/button_back.png.
        store("media/gfx/ui/button_back.png",
              paint(BACK_WIDTH, BACK_HEIGHT, {{0, 0, BACK_WIDTH, BACK_HEIGHT, 0x203060}}));
        store("media/gfx/ui/button_on.png", paint(ON_WIDTH, ON_HEIGHT, {{0, 0, 12, ON_HEIGHT, 0xE08020}}));
        store("media/gfx/ui/button_off.png", paint(ON_WIDTH, ON_HEIGHT, {{0, 0, 12, ON_HEIGHT, 0x808080, 0.5}}));
        // The later 12 x 12 light square at (6, 6) is drawn over the green 24 x 24 background, in
        // its centre.
        store("media/gfx/ui/steps.png",
              paint(STEPS_SIZE, STEPS_SIZE, {{0, 0, STEPS_SIZE, STEPS_SIZE, 0x30A030}, {6, 6, 12, 12, 0xF0F0F0}}));
        Language::load({{"en", "play=PLAY\noptions=OPTIONS\nquit=QUIT\nback=BACK\n"},
                        {"fr", "play=JOUER\noptions=REGLAGES\nquit=QUITTER\nback=RETOUR\n"}});

        // The 1280 x 800 headless stage is built before the application object, and stage() reads
        // it through Lib for the rest of the test.
        pf::display::Lib::createHeadless(nullptr, 1280, 800, 62.0, 0, "test");
        app = App::create(WidgetScreen::create);
    }

    void TearDown() override
    {
        // The application is released first, while the display library still exists, then the
        // library, the services, the environment fakes and finally the folder.
        app.reset();
        pf::display::Lib::reset();
        resetServices();
        pf::sys::Env::restore();
        // The error_code overload keeps remove_all from throwing, so a folder that cannot be
        // removed does not fail the test during teardown.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        FakeClockFixture::TearDown();
    }

    // Called at both ends of each test, so static state in App, Sound, Language, AssetManager and
    // Assets never passes from one test to the next.
    static void resetServices()
    {
        App::resetState();
        Sound::resetState();
        Language::resetState();
        AssetManager::resetState();
        Assets::resetState();
    }

    // Dereferences without a check; valid only between the stage creation in SetUp and Lib::reset
    // in TearDown.
    static pf::display::Stage& stage() { return *pf::display::Lib::stage(); }

    void store(const std::string& asset, const std::shared_ptr<pf::display::BitmapData>& picture)
    {
        // Only the file name of the asset path is kept, so two assets with one file name in
        // different folders would share a single file in root.
        const std::string file = root + "/" + std::filesystem::path(asset).filename().string();
        picture->savePNG(file);
        AssetManager::add(file, asset);
    }

    void writeFont()
    {
        const std::string text = GLYPHS;
        std::vector<Fill> blocks;
        // The space, code 32, has no picture, only an advance of 4, so the font holds one entry
        // more than GLYPHS.
        std::string chars =
            R"(<char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="4" page="0" chnl="15"/>)";
        for (std::size_t k = 0; k < text.size(); ++k) {
            // Cells are 8 wide and 12 high, 16 to a row: the 37 glyphs fill rows 0 and 1 and four
            // cells of row 2, so Z at k = 36 sits at (32, 24), inside the 128 x 36 page.
            const int cellX = static_cast<int>(k % 16) * 8;
            const int cellY = static_cast<int>(k / 16) * 12;
            // Nine blocks of 2 x 3, some of them drawn, and a foot line in every glyph.
            const unsigned bits = static_cast<unsigned>((k + 1) * 37 % 511 + 1);
            // The value runs from 1 to 511, so it is never zero and every glyph gets at least one
            // block; for k = 0 it is 38, binary 100110, which draws blocks 1, 2 and 5 at (2, 0),
            // (4, 0) and (4, 3).
            for (int b = 0; b < 9; ++b) {
                if ((bits >> b) & 1U)
                    blocks.push_back({cellX + (b % 3) * 2.0, cellY + (b / 3) * 3.0, 2, 3, 0xFFFFFF});
            }
            // The blocks reach row 8 and the 6 x 1 foot line fills row 9, so every glyph spans the
            // 6 x 10 box its char entry declares.
            blocks.push_back({static_cast<double>(cellX), cellY + 9.0, 6, 1, 0xFFFFFF});
            // Every entry points at its cell with width 6, yoffset 1 and an advance of 7, one
            // pixel more than the glyph.
            chars += "<char id=\"" + std::to_string(static_cast<int>(text[k])) + "\" x=\"" + std::to_string(cellX) +
                     "\" y=\"" + std::to_string(cellY) +
                     "\" width=\"6\" height=\"10\" xoffset=\"0\" yoffset=\"1\" xadvance=\"7\" page=\"0\" chnl=\"15\"/>";
        }
        // The page file name and its 128 x 36 size must match the page element and the scaleW and
        // scaleH written below.
        paint(128, 36, blocks)->savePNG(run + "/assets/assets/fonts/ubuntip_0.png");
        std::ofstream(run + "/assets/assets/fonts/ubuntip.fnt")
            << "<?xml version=\"1.0\"?>\n<font><info face=\"Fixture\" size=\"10\"/>"
            << "<common lineHeight=\"" << FONT_HEIGHT << "\" base=\"10\" scaleW=\"128\" scaleH=\"36\" pages=\"1\"/>"
            << "<pages><page id=\"0\" file=\"ubuntip_0.png\"/></pages><chars count=\"" << text.size() + 1 << "\">"
            << chars << "</chars></font>\n";
    }

    std::string root;
    std::string run;
    std::shared_ptr<App> app;
};

// The frames the indicators draw, in one atlas: colour tiles 40 x 40, the flame 20 x 30,
// edge dots 16 x 16, neighbour dots and end pieces 10 x 10, connectors 40 x 8 and 8 x 40.
inline std::shared_ptr<pf::tiles::SparrowTilesheet> widgetSheet()
{
    // Every SubTexture in the atlas below has a fill at the same place and size here, so each
    // named frame is one solid colour block.
    const auto picture = paint(256, 64,
                               {
                                   {0, 0, 40, 40, 0xD02020},
                                   {40, 0, 40, 40, 0x2040D0},
                                   {80, 0, 40, 40, 0x20B040},
                                   {120, 0, 20, 30, 0xFF9900},
                                   {140, 0, 16, 16, 0xFFFFFF},
                                   {156, 0, 16, 16, 0xFF3030},
                                   {172, 0, 10, 10, 0xE0E0E0},
                                   {182, 0, 10, 10, 0xFF4040},
                                   {200, 0, 8, 40, 0xB0B0B0},
                                   {208, 0, 8, 40, 0xC03030},
                                   {216, 0, 10, 10, 0x80C0FF},
                                   {226, 0, 10, 10, 0xFF8080},
                                   {236, 0, 10, 10, 0x80FFC0},
                                   {246, 0, 10, 10, 0xFFC080},
                                   {0, 40, 40, 8, 0xB0B0B0},
                                   {40, 40, 40, 8, 0xC03030},
                               });
    const std::string xml = R"(<TextureAtlas imagePath="widgets.png">
  <SubTexture name="done_red" x="0" y="0" width="40" height="40"/>
  <SubTexture name="done_blue" x="40" y="0" width="40" height="40"/>
  <SubTexture name="done_green" x="80" y="0" width="40" height="40"/>
  <SubTexture name="flame" x="120" y="0" width="20" height="30"/>
  <SubTexture name="mapdot" x="140" y="0" width="16" height="16"/>
  <SubTexture name="mapdot_red" x="156" y="0" width="16" height="16"/>
  <SubTexture name="dotmappath" x="172" y="0" width="10" height="10"/>
  <SubTexture name="dotmappath_red" x="182" y="0" width="10" height="10"/>
  <SubTexture name="vmappath" x="200" y="0" width="8" height="40"/>
  <SubTexture name="vmappath_red" x="208" y="0" width="8" height="40"/>
  <SubTexture name="upmappath" x="216" y="0" width="10" height="10"/>
  <SubTexture name="upmappath_red" x="226" y="0" width="10" height="10"/>
  <SubTexture name="downmappath" x="236" y="0" width="10" height="10"/>
  <SubTexture name="downmappath_red" x="246" y="0" width="10" height="10"/>
  <SubTexture name="hmappath" x="0" y="40" width="40" height="8"/>
  <SubTexture name="hmappath_red" x="40" y="40" width="40" height="8"/>
</TextureAtlas>)";
    return std::make_shared<pf::tiles::SparrowTilesheet>(picture, xml);
}

// A tile layer on the fixture atlas with one group in it, as the playing screen gives them.
struct WidgetLayer
{
    // layer is declared before group, so it is built first; group's initialiser relies on that
    // order.
    std::shared_ptr<pf::tiles::TileLayer> layer = std::make_shared<pf::tiles::TileLayer>(widgetSheet());
    std::shared_ptr<pf::tiles::TileGroup> group = layer->addChild(std::make_shared<pf::tiles::TileGroup>());

    std::shared_ptr<pf::tiles::TileSprite> tile(int index) const
    {
        // The cast gives null when the child at index is not a TileSprite.
        return std::dynamic_pointer_cast<pf::tiles::TileSprite>(group->getChildAt(index));
    }
};
