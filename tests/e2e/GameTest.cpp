/*
 * Drives the built game headless through its start paths: the first run up to the start-game
 * screen, a later run up to its quit entry, escape during loading, a damaged save, a stored
 * language with no file, and a pack that is missing. Each test starts the game, steps it with
 * runUntil or advance, presses keys, and reads the current screen through screen<T>() and the save
 * through savedGame().
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/App.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Save.h"
#include "screens/AppStateChooseLanguage.h"
#include "screens/AppStateInit.h"
#include "screens/AppStateStartGame.h"
#include "screens/AppStateTitle.h"
#include "tests/app/FixtureAssets.h"
#include "tests/support/GameHarness.h"

namespace {

// The real game, started headless in the built run folder.
class GameTest : public GameHarness
{
protected:
    // The title's main menu, once it takes input.
    bool atTitleMenu()
    {
        const AppStateTitle* title = screen<AppStateTitle>();
        // The title counts only in its Play state, once its menu takes input.
        return title != nullptr && std::holds_alternative<TitleStatesCases::Play>(title->state);
    }

    bool choosingLanguage()
    {
        const AppStateChooseLanguage* chooser = screen<AppStateChooseLanguage>();
        return chooser != nullptr && std::holds_alternative<AppStateChooseLanguage::ChooseMenu>(chooser->state);
    }
};

TEST_F(GameTest, FirstRun_LoadsAsksForTheLanguagePlaysTheTitleThenShowsTheStartGameScreen)
{
    startGame({.draw = false});
    ASSERT_NE(screen<AppStateInit>(), nullptr);
    ASSERT_TRUE(runUntil([&] { return choosingLanguage(); }, 30.0, "the language choice"));
    EXPECT_TRUE(App::loaded);
    EXPECT_FALSE(App::HD);
    EXPECT_TRUE(std::filesystem::exists(saveFile()));
    EXPECT_TRUE(Key::is("next", 'd'));
    // Two steps down from the first entry reach the entry the test expects to save as "en".
    press(Key::DOWN);
    press(Key::DOWN);
    press(Key::ENTER);
    ASSERT_TRUE(runUntilScreen<AppStateTitle>(3.0));
    EXPECT_EQ(savedGame()->settings.lang, "en");
    ASSERT_TRUE(runUntil([&] { return atTitleMenu(); }, 60.0, "the title menu"));
    EXPECT_TRUE(savedGame()->settings.hasSeenIntro);
    press(Key::ENTER);
    ASSERT_TRUE(runUntilScreen<AppStateStartGame>(5.0));
    advance(1.0);  // the menu's curtain lifts
    expectGolden("tests/e2e/golden", "start_game.png");
}

TEST_F(GameTest, LaterRun_GoesFromTheLoadingScreenToTheTitle_WhoseQuitEntryEndsTheGame)
{
    // The save is written before the start and the in-memory state is reset, so the game reads it
    // from disk as a later run would.
    Save::reset();
    Save::slot().settings.lang = "fr";
    Save::saveSettings();
    Save::resetState();
    startGame({.draw = false});
    ASSERT_TRUE(runUntilScreen<AppStateTitle>(30.0));
    EXPECT_EQ(Language::currentLanguage(), "fr");
    ASSERT_TRUE(runUntil([&] { return atTitleMenu(); }, 60.0, "the title menu"));
    // Up from the first entry wraps round to the last one, quit.
    press(Key::UP);
    press(Key::ENTER);
    ASSERT_TRUE(runUntil([&] { return ended(); }, 3.0, "the end of the game"));
}

TEST_F(GameTest, EscapeWhileLoadingQuitsBeforeTheNextStep)
{
    startGame({.draw = false});
    AppStateInit* loading = screen<AppStateInit>();
    ASSERT_NE(loading, nullptr);
    // At least one loading step must have run, so that the count taken next proves no further step
    // runs after escape.
    ASSERT_TRUE(runUntil([loading] { return loading->nextFuncidx > 0; }, 5.0, "the first step"));
    const std::int32_t stepsRun = loading->nextFuncidx;
    press(Key::ESCAPE);
    ASSERT_TRUE(runUntil([&] { return ended(); }, 2.0, "the end of the game"));
    EXPECT_FALSE(App::loaded);
    EXPECT_EQ(loading->nextFuncidx, stepsRun);
}

TEST_F(GameTest, DamagedSaveFileStillStarts)
{
    // The damaged save is moved aside to ".bad" and reported once, and the game still reaches the
    // language choice.
    fixture::writeText(saveFile(), "not a save file");
    startGame({.draw = false});
    ASSERT_TRUE(runUntilScreen<AppStateChooseLanguage>(30.0));
    EXPECT_TRUE(std::filesystem::exists(saveFile() + ".bad"));
    EXPECT_EQ(diagnostics->count("Damaged save file"), 1) << diagnostics->text();
}

TEST_F(GameTest, StoredLanguageWithoutItsFileStillStarts_AndAsksForTheLanguage)
{
    Save::reset();
    Save::slot().settings.lang = "xx";
    Save::saveSettings();
    Save::resetState();
    startGame({.draw = false});
    ASSERT_TRUE(runUntilScreen<AppStateChooseLanguage>(30.0));
    EXPECT_EQ(Language::currentLanguage(), "en");
}

TEST_F(GameTest, MissingPackEndsTheGameWithItsMessage)
{
    startGame({.draw = false});
    // The pack goes after the start, so it is the loading that must report it within 12.0.
    std::filesystem::remove(run + "/assets/chapters.sfk");
    std::string report;
    try {
        advance(12.0);
    } catch (const App::Report& failure) {
        report = failure.text();
    }
    EXPECT_NE(report.find("Assets missing (file assets/chapters.sfk not found)"), std::string::npos) << report;
}

}  // namespace
