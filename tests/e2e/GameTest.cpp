#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/App.h"
#include "app/AppStateInter.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/Screens.h"
#include "screens/AppStateInit.h"
#include "screens/AppStateStartGame.h"
#include "tests/app/FixtureAssets.h"
#include "tests/app/ReportFormat.h"
#include "tests/support/GameHarness.h"

namespace {

// The real game, started headless in a run folder holding a small asset set made by code.
class GameTest : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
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
        fixture::writePack(run, "sprites_misc",
                           {{"media/gfx/sprites/misc/texture.png", scratch + "/texture.png"},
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
};

TEST_F(GameTest, LoadsThenShowsTheStartGameScreenOverThePaper)
{
    startGame();
    ASSERT_NE(screen<AppStateInit>(), nullptr);
    ASSERT_TRUE(runUntilScreen<AppStateStartGame>());
    EXPECT_TRUE(App::loaded);
    EXPECT_FALSE(App::HD);
    EXPECT_TRUE(std::filesystem::exists(saveFile()));
    EXPECT_TRUE(Key::is("next", 'd'));
    advance(1.0);  // the menu's curtain lifts
    expectGolden("tests/e2e/golden", "start_game.png");
}

TEST_F(GameTest, EscapeLeavesTheStartGameMenuForTheTitle)
{
    startGame();
    ASSERT_TRUE(runUntilScreen<AppStateStartGame>());
    press(Key::ESCAPE);
    advance(1.2);  // the curtain closes in 1.0 s
    EXPECT_FALSE(ended());
    EXPECT_EQ(screen<AppStateStartGame>(), nullptr);
    EXPECT_EQ(AppStateInter::nextState, Screens::get().title);
}

TEST_F(GameTest, EscapeWhileLoadingQuitsBeforeTheNextPack)
{
    startGame();
    AppStateInit* loading = screen<AppStateInit>();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(runUntil([loading] { return loading->nextPack > 0; }, 5.0, "the first pack read"));
    const std::size_t packsRead = loading->nextPack;
    press(Key::ESCAPE);
    EXPECT_TRUE(ended());
    EXPECT_FALSE(App::loaded);
    EXPECT_EQ(loading->nextPack, packsRead);
}

TEST_F(GameTest, DamagedSaveFileStillStarts)
{
    fixture::writeText(saveFile(), "not a save file");
    startGame();
    ASSERT_TRUE(runUntilScreen<AppStateStartGame>());
    EXPECT_TRUE(std::filesystem::exists(saveFile() + ".bad"));
    EXPECT_EQ(diagnostics->count("Damaged save file"), 1) << diagnostics->text();
}

TEST_F(GameTest, StoredLanguageWithoutItsFileStillStarts)
{
    Save::reset();
    Save::slot().settings.lang = "xx";
    Save::saveSettings();
    Save::resetState();
    startGame();
    ASSERT_TRUE(runUntilScreen<AppStateStartGame>());
    EXPECT_EQ(Language::currentLanguage(), "en");
}

TEST_F(GameTest, MissingPackEndsTheGameWithItsMessage)
{
    std::filesystem::remove(run + "/assets/chapters.sfk");
    startGame();
    std::string report;
    try {
        advance(12.0);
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
            advance(3 * FRAME);
        } catch (const App::Report& failure) {
            report = failure.text();
        }
        const std::optional<std::string> failure = failureOfReport(report);
        ASSERT_TRUE(failure.has_value()) << report;
        EXPECT_NE(failure->find(c.named), std::string::npos) << *failure;
        restart();
    }
}

} // namespace
