#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/App.h"
#include "app/AppStateError.h"
#include "app/AppStateInter.h"
#include "app/ApplicationMain.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/SharedObject.h"
#include "platform/display/BitmapData.h"
#include "platform/sys/Clock.h"
#include "screens/AppStateInit.h"
#include "screens/AppStateStartGame.h"
#include "screens/GameScreens.h"
#include "tests/app/AppFixture.h"
#include "tests/app/FixtureAssets.h"
#include "tests/app/ReportFormat.h"

namespace {

constexpr int ESCAPE = 27;  // the key code of Escape

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

int channelDiff(std::uint32_t a, std::uint32_t b)
{
    int worst = 0;
    for (int shift : {0, 8, 16, 24})
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

// The real game, started headless in a run folder holding a small asset set made by code.
class GameTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        makeRunFolder();
    }

    void makeRunFolder()
    {
        fixture::linkAssets(run);
        fixture::writeText(run + "/assets/lang/en.lang", "default_layout=wasd\ndefault_key_mute=m\n"
                                                         "loading=Loading\nplay_choice=Where to?/Choose\n"
                                                         "play_labyrinth=Go\nplay_back=Back\n"
                                                         "difficulty_medium=Mid\nplay_help=Help\nerror=Lost\n");
        fixture::writeBlockFont(run, "ubuntip", 16);
        fixture::writeBlockFont(run, "ubuntu_big", 32);
        fixture::writeBlockFont(run, "ubuntip_lowres", 16);

        const std::string scratch = root + "/scratch";
        std::filesystem::create_directories(scratch);
        fixture::writePaper(scratch, 48, 32);
        fixture::writePicture(scratch + "/error.png", 120, 80, 0xB03030);
        fixture::writeText(scratch + "/data.txt", "data");
        fixture::writePack(run, "sprites_misc", {{"media/gfx/sprites/misc/texture.png", scratch + "/texture.png"},
                                                 {"media/gfx/sprites/misc/texture.xml", scratch + "/texture.xml"}});
        // The start-game menu's frames, pictures and arrow.
        std::map<std::string, std::string> ui = {{"media/gfx/ui/error.png", scratch + "/error.png"}};
        for (const char* name : {"front", "gray", "selected", "arrow", "labyrinth", "back"}) {
            const std::string file = scratch + "/gamemenu_" + name + ".png";
            const bool arrow = std::string(name) == "arrow";
            fixture::writePicture(file, arrow ? 20 : 100, arrow ? 12 : 140, arrow ? 0xE0B040 : 0x304070);
            ui["media/gfx/ui/gamemenu_" + std::string(name) + ".png"] = file;
        }
        fixture::writePack(run, "ui", ui);
        for (const char* pack : {"sprites_sd", "sprites_hd", "chapters", "particles"})
            fixture::writePack(run, pack, {{std::string("media/") + pack + ".txt", scratch + "/data.txt"}});
    }

    // The game as the entry starts it, on a headless stage.
    static void startGame()
    {
        Screens::use(gameScreens());
        ApplicationMain::main(AppStateInit::create, true);
    }

    static void frames(int count, double seconds = FRAME)
    {
        for (int i = 0; i < count; ++i) {
            pf::sys::Clock::advance(seconds);
            stage().step();
        }
    }

    template <class Screen>
    static bool showing()
    {
        return App::instance != nullptr && dynamic_cast<Screen*>(App::instance->state.get()) != nullptr;
    }

    std::string saveFile() const { return SharedObject::getFilePath(Save::name); }
};

TEST_F(GameTest, LoadsThenShowsTheStartGameScreenOverThePaper)
{
    startGame();
    ASSERT_TRUE(showing<AppStateInit>());
    frames(12);
    ASSERT_TRUE(showing<AppStateStartGame>());
    EXPECT_TRUE(App::loaded);
    EXPECT_FALSE(App::HD);
    EXPECT_TRUE(std::filesystem::exists(saveFile()));
    EXPECT_TRUE(Key::is("next", 'd'));

    const auto frame = stage().capture();
    const std::string golden = std::string(OM_SOURCE_DIR) + "/tests/e2e/golden/start_game.png";
    const char* update = std::getenv("OM_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        frame->savePNG(golden);
        GTEST_SKIP() << "golden picture rewritten: " << golden;
    }
    const std::string bytes = readFile(golden);
    ASSERT_FALSE(bytes.empty()) << "missing " << golden << " (OM_UPDATE_GOLDEN=1 makes it)";
    const auto expected = pf::display::BitmapData::loadFromBytes(bytes);
    ASSERT_EQ(expected->width(), 1280);
    ASSERT_EQ(expected->height(), 800);
    int off = 0;
    for (int y = 0; y < frame->height(); ++y)
        for (int x = 0; x < frame->width(); ++x)
            if (channelDiff(frame->getPixel32(x, y), expected->getPixel32(x, y)) > 8)
                ++off;
    const int allowed = frame->width() * frame->height() / 200;
    if (off > allowed)
        frame->savePNG(std::string(OM_BINARY_DIR) + "/start_game_actual.png");
    EXPECT_LE(off, allowed) << "pixels off; the frame is in " << OM_BINARY_DIR << "/start_game_actual.png";
}

TEST_F(GameTest, EscapeLeavesTheStartGameMenuForTheTitle)
{
    startGame();
    frames(12);
    ASSERT_TRUE(showing<AppStateStartGame>());
    stage().injectKey(ESCAPE, true);
    frames(70);  // the curtain closes in 1.0 s
    EXPECT_FALSE(stage().isClosed());
    EXPECT_FALSE(showing<AppStateStartGame>());
    EXPECT_EQ(AppStateInter::nextState, Screens::get().title);
}

TEST_F(GameTest, EscapeWhileLoadingQuitsBeforeTheNextPack)
{
    startGame();
    frames(3);
    stage().injectKey(ESCAPE, true);
    frames(1);
    EXPECT_TRUE(stage().isClosed());
    EXPECT_FALSE(App::loaded);
}

TEST_F(GameTest, DamagedSaveFileStillStarts)
{
    fixture::writeText(saveFile(), "not a save file");
    startGame();
    frames(12);
    EXPECT_TRUE(showing<AppStateStartGame>());
    EXPECT_TRUE(std::filesystem::exists(saveFile() + ".bad"));
}

TEST_F(GameTest, StoredLanguageWithoutItsFileStillStarts)
{
    Save::reset();
    Save::slot().settings.lang = "xx";
    Save::saveSettings();
    Save::resetState();
    startGame();
    frames(12);
    EXPECT_TRUE(showing<AppStateStartGame>());
    EXPECT_EQ(Language::currentLanguage(), "en");
}

TEST_F(GameTest, MissingPackEndsTheGameWithItsMessage)
{
    std::filesystem::remove(run + "/assets/chapters.sfk");
    startGame();
    App::instance->initDone = false;  // the report leaves the frame, as without error logging
    std::string report;
    try {
        frames(12);
    } catch (const App::Report& failure) {
        report = failure.text();
    }
    EXPECT_NE(report.find("Assets missing (file assets/chapters.sfk not found)"), std::string::npos) << report;
}

// The loading screen cannot build itself without its fonts: the start ends with the report
// (the entry prints it and answers 1) instead of a blank window.
TEST_F(GameTest, LoadingScreenThatCannotBuildItselfEndsTheStart)
{
    struct Case {
        const char* name;
        void (*damage)(const std::string& run);
        const char* named;  // what the failure names
    };
    const Case cases[] = {
        {"font missing", [](const std::string& r) { std::filesystem::remove(r + "/assets/fonts/ubuntip.fnt"); },
         "ubuntip"},
        {"font damaged", [](const std::string& r) { fixture::writeText(r + "/assets/fonts/ubuntu_big.fnt", "<font"); },
         ""},
        {"font page missing", [](const std::string& r) { std::filesystem::remove(r + "/assets/fonts/ubuntip_0.png"); },
         "ubuntip_0.png"},
        {"assets link missing", [](const std::string& r) { std::filesystem::remove(r + "/assets/assets"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeRunFolder();
        c.damage(run);
        std::string report;
        try {
            startGame();
            frames(3);
        } catch (const App::Report& failure) {
            report = failure.text();
        }
        const std::optional<std::string> failure = failureOfReport(report);
        ASSERT_TRUE(failure.has_value()) << report;
        EXPECT_NE(failure->find(c.named), std::string::npos) << *failure;
        pf::display::Lib::reset();
        resetServices();
    }
}

} // namespace
