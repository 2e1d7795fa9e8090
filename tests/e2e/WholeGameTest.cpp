#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Com.h"
#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Save.h"
#include "game/AppStateGame.h"
#include "level/ChapterRecord.h"
#include "level/LevelRecord.h"
#include "level/Menu.h"
#include "platform/display/VirtualPad.h"
#include "screens/AppStateChooseLanguage.h"
#include "screens/AppStateCredits.h"
#include "screens/AppStateGallery.h"
#include "screens/AppStateReplay.h"
#include "screens/AppStateStartGame.h"
#include "screens/AppStateTitle.h"
#include "screens/AppStateWinGame.h"
#include "tests/support/GameHarness.h"
#include "tests/support/SolverReport.h"

namespace {

using Game = AppStateGame;
using PadButton = pf::display::VirtualPad;

constexpr const char* GOLDEN = "tests/e2e/golden";
constexpr const char* QUEST = "chapters.chap";
// The quest is played in thirds, each its own test, so that they run side by side.
constexpr std::int32_t SECOND_THIRD = 18;
constexpr std::int32_t LAST_THIRD = 35;
// Levels, counted from 1, played on the pad instead of the keyboard.
const std::set<std::int32_t> PAD_LEVELS{3, 18, 34};
// The quest level whose play and outcome are kept as goldens.
constexpr std::int32_t GOLDEN_LEVEL = 12;
// A run, from its opening to the next screen, never takes longer than this on the fake clock.
constexpr double RUN_LIMIT = 240.0;

const SolverReport& solver()
{
    static const SolverReport report = SolverReport::shipped();
    return report;
}

const std::vector<SolverReport::Level>& quest()
{
    static const std::vector<SolverReport::Level> levels = solver().levelsOf(QUEST);
    return levels;
}

// The whole game from a fresh HOME, as a player with a keyboard (and sometimes a pad) plays it: the
// solver's winning keys for every level, the save file read back after every level.
class WholeGame : public GameHarness
{
protected:
    enum class Input { Keys, Pad };

    // The step records the save must hold, in the order of winning.
    std::vector<std::int32_t> records;
    // The gallery as last read back: a later save may only add to it.
    std::vector<std::string> gallery;
    // Goldens of the next run: the stage at its first move of the gathering, and at the first text after
    // its last letter.
    std::string goldenGathering;
    std::string goldenOutcome;

    static std::string modeOf(std::int32_t difficulty) { return difficulty == Com::EASY ? "easy" : "medium"; }

    bool titleMenuShows(const std::shared_ptr<Menu>& menu)
    {
        const AppStateTitle* title = screen<AppStateTitle>();
        return title != nullptr && std::holds_alternative<TitleStatesCases::Play>(title->state) &&
               title->curMenu == menu;
    }
    bool atTitleMenu()
    {
        const AppStateTitle* title = screen<AppStateTitle>();
        return title != nullptr && titleMenuShows(title->buttons);
    }
    bool startGameWaits()
    {
        const AppStateStartGame* menu = screen<AppStateStartGame>();
        return menu != nullptr && std::holds_alternative<AppStateStartGame::WaitChoice>(menu->state);
    }

    // The stage against a golden once; nothing when `name` is empty.
    void capture(std::string& name)
    {
        if (name.empty())
            return;
        expectGolden(GOLDEN, name);
        name.clear();
    }
    void capture(const char* name)
    {
        std::string once = name;
        capture(once);
    }

    bool replayWaits()
    {
        const AppStateReplay* chooser = screen<AppStateReplay>();
        return chooser != nullptr && chooser->state == AppStateReplay::States::Wait;
    }

    void send(char letter, Input input)
    {
        if (input == Input::Keys) {
            press(SolverReport::keyCode(letter));
            return;
        }
        switch (letter) {
        case 'L': return button(PadButton::DPAD_LEFT);
        case 'R': return button(PadButton::DPAD_RIGHT);
        case 'U': return button(PadButton::DPAD_UP);
        case 'D': return button(PadButton::DPAD_DOWN);
        default: return button(Joystick::XBOX_A);
        }
    }

    // The first run: the language asked for, the title played through to its menu.
    void chooseLanguageAndWatchTheTitle()
    {
        startGame({.draw = false});
        ASSERT_TRUE(runUntil(
            [&] {
                const AppStateChooseLanguage* chooser = screen<AppStateChooseLanguage>();
                return chooser != nullptr && std::holds_alternative<AppStateChooseLanguage::ChooseMenu>(chooser->state);
            },
            30.0, "the language choice"));
        press(Key::DOWN);
        press(Key::DOWN);
        press(Key::ENTER);
        ASSERT_TRUE(runUntilScreen<AppStateTitle>(3.0));
        ASSERT_TRUE(runUntil([&] { return atTitleMenu(); }, 60.0, "the title menu"));
        const std::optional<SaveSlot> saved = savedGame();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->settings.lang, "en");
        EXPECT_TRUE(saved->settings.hasSeenIntro);
    }

    // A later run, whose title goes straight to its menu.
    void startAgain()
    {
        startGame({.draw = false});
        ASSERT_TRUE(runUntil([&] { return atTitleMenu(); }, 60.0, "the title menu of a later run"));
    }

    // Options, difficulty, easy; then back to the main menu.
    void chooseEasy()
    {
        AppStateTitle* title = screen<AppStateTitle>();
        ASSERT_NE(title, nullptr);
        press(Key::DOWN);
        press(Key::ENTER);
        ASSERT_TRUE(runUntil([&] { return titleMenuShows(title->options); }, 5.0, "the options menu"));
        press(Key::ENTER);
        ASSERT_TRUE(runUntil([&] { return titleMenuShows(title->difficulty); }, 5.0, "the difficulty menu"));
        press(Key::ENTER);
        ASSERT_TRUE(runUntil([&] { return titleMenuShows(title->options); }, 5.0, "the options menu again"));
        EXPECT_EQ(savedGame()->settings.difficultyLevel, Com::EASY);
        press(Key::UP);  // round to the last entry, "back"
        press(Key::ENTER);
        ASSERT_TRUE(runUntil([&] { return atTitleMenu(); }, 5.0, "the main menu"));
    }

    // From the title menu to the start-game menu, waiting for its choice.
    void openStartGame()
    {
        press(Key::ENTER);
        ASSERT_TRUE(runUntil([&] { return startGameWaits(); }, 5.0, "the start-game menu"));
    }

    // Moves the selection of the start-game menu to `picture` and activates it.
    void chooseEntry(const std::string& picture)
    {
        ASSERT_TRUE(runUntil([&] { return startGameWaits(); }, 5.0, "the start-game menu"));
        const std::vector<StartGameEntry> entries = startGameEntries(Save::slot());
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&](const StartGameEntry& entry) { return entry.picture == picture; });
        ASSERT_NE(found, entries.end()) << "no " << picture << " entry";
        const auto selected = [&] {
            const AppStateStartGame* menu = screen<AppStateStartGame>();
            return menu != nullptr && menu->index == found - entries.begin();
        };
        while (!selected()) {
            press(Key::RIGHT);
            ASSERT_TRUE(runUntil([&] { return startGameWaits(); }, 2.0, "the moved selection"));
        }
        press(Key::ENTER);
    }

    // One run of the playing screen with the solver's letters: a letter each time the screen waits for a
    // move, activate each time a text waits. Done once the game has handed over to another screen.
    void playRun(const std::string& letters, Input input, const std::string& what)
    {
        ASSERT_TRUE(runUntilScreen<Game>(10.0)) << what;
        const std::size_t switches = history().size();
        std::size_t next = 0;
        ASSERT_TRUE(runUntil(
            [&] {
                if (history().size() != switches)
                    return true;
                const Game* game = screen<Game>();
                if (game == nullptr)
                    return false;
                if (game->state.is<Game::WaitText>()) {
                    if (next == letters.size())
                        capture(goldenOutcome);
                    send('A', input);
                } else if (game->state.is<Game::ChooseMove>() && !game->currentlyPlayingAction &&
                           next < letters.size()) {
                    if (game->gathering)
                        capture(goldenGathering);
                    send(letters[next++], input);
                }
                return false;
            },
            RUN_LIMIT, what))
            << next << " of " << letters.size() << " letters played";
        EXPECT_EQ(next, letters.size()) << what << ": the run ended before the solver's play did";
    }

    // Wins quest level `ordinal` (from 1) and checks the save as the next run reads it.
    void winQuestLevel(std::int32_t ordinal, std::int32_t difficulty)
    {
        const SolverReport::Level& level = quest().at(static_cast<std::size_t>(ordinal - 1));
        const SolverReport::Play& play = solver().play(QUEST, level.label, modeOf(difficulty));
        const std::string what =
            "quest level " + std::to_string(ordinal) + " (" + level.label + ", " + modeOf(difficulty) + ")";
        ASSERT_TRUE(runUntilScreen<Game>(10.0)) << what;
        const Game* game = screen<Game>();
        ASSERT_TRUE(game != nullptr && game->chapter && game->curLevel) << what;
        EXPECT_EQ(game->chapter->key, level.chapter) << what;
        EXPECT_EQ(game->curLevel->key, level.level) << what;
        playRun(*play.keys, PAD_LEVELS.count(ordinal) != 0 ? Input::Pad : Input::Keys, what);
        records.push_back(play.steps);
        expectSavedQuest(ordinal, what);
    }

    void winQuest(std::int32_t first, std::int32_t last, std::int32_t difficulty)
    {
        for (std::int32_t ordinal = first; ordinal <= last; ++ordinal) {
            if (ordinal == GOLDEN_LEVEL && difficulty == Com::MEDIUM) {
                goldenGathering = "quest_level.png";
                goldenOutcome = "level_won.png";
            }
            winQuestLevel(ordinal, difficulty);
            if (HasFatalFailure())
                return;
        }
    }

    void expectSavedQuest(std::int32_t won, const std::string& what)
    {
        const std::optional<SaveSlot> saved = savedGame();
        ASSERT_TRUE(saved.has_value()) << what;
        ASSERT_EQ(saved->levelCount, won) << what << ": the solver's play did not win it (solver and game disagree)";
        EXPECT_EQ(saved->record, records) << what;
        // The next level; from the fiftieth win on, the level just won.
        const SolverReport::Level& position = quest().at(static_cast<std::size_t>(std::min(won, Com::LEVELS - 1)));
        EXPECT_EQ(saved->curChapter, position.chapter) << what;
        EXPECT_EQ(saved->curLevel, position.level) << what;
        EXPECT_EQ(saved->rainbowLabyrinthAccess, won >= Com::LEVELS) << what;
        EXPECT_FALSE(saved->rainbowLabyrinthDone) << what;
        EXPECT_FALSE(saved->shadowLabyrinthDone) << what;
        expectGallery(*saved, what);
    }

    // Each mask once, counted, and everything collected before still there in its place.
    void expectGallery(const SaveSlot& saved, const std::string& what)
    {
        const std::set<std::string> distinct(saved.maskGallery.begin(), saved.maskGallery.end());
        EXPECT_EQ(distinct.size(), saved.maskGallery.size()) << what << ": a mask collected twice";
        EXPECT_EQ(saved.maskCount, static_cast<std::int32_t>(saved.maskGallery.size())) << what;
        EXPECT_FALSE(saved.maskGallery.empty()) << what;
        EXPECT_TRUE(std::equal(gallery.begin(), gallery.end(), saved.maskGallery.begin(),
                               saved.maskGallery.begin() +
                                   static_cast<std::ptrdiff_t>(std::min(gallery.size(), saved.maskGallery.size()))))
            << what << ": the gallery lost or moved a mask";
        gallery = saved.maskGallery;
    }

    // A save with the first `won` quest levels won; the first level with two steps more than its best,
    // for a replay to better.
    void saveQuestWon(std::int32_t won, std::int32_t difficulty)
    {
        Save::reset();
        SaveSlot& slot = Save::slot();
        slot.settings.lang = "en";
        slot.settings.hasSeenIntro = true;
        slot.settings.difficultyLevel = difficulty;
        slot.firstPlay = false;
        slot.curTutorial.firstStep = false;
        slot.curTutorial.seenStart = won;
        for (std::int32_t ordinal = 1; ordinal <= won; ++ordinal) {
            const SolverReport::Level& level = quest().at(static_cast<std::size_t>(ordinal - 1));
            records.push_back(solver().play(QUEST, level.label, modeOf(difficulty)).steps);
        }
        records.front() += 2;
        slot.record = records;
        slot.levelCount = won;
        const SolverReport::Level& position = quest().at(static_cast<std::size_t>(std::min(won, Com::LEVELS - 1)));
        slot.curChapter = position.chapter;
        slot.curLevel = position.level;
        slot.rainbowLabyrinthAccess = won >= Com::LEVELS;
        Save::saveSettings();
        Save::resetState();
    }

    // Quest levels `first` to `last` from a save of those before them won.
    void winQuestFromSave(std::int32_t first, std::int32_t last, std::int32_t difficulty)
    {
        saveQuestWon(first - 1, difficulty);
        ASSERT_NO_FATAL_FAILURE(startAgain());
        ASSERT_NO_FATAL_FAILURE(openStartGame());
        chooseEntry("labyrinth");
        ASSERT_NO_FATAL_FAILURE(winQuest(first, last, difficulty));
    }

    void expectLabyrinthsDone(bool rainbow, bool shadow, const std::string& what)
    {
        const std::optional<SaveSlot> saved = savedGame();
        ASSERT_TRUE(saved.has_value()) << what;
        EXPECT_EQ(saved->levelCount, Com::LEVELS) << what;
        EXPECT_EQ(saved->record, records) << what;
        EXPECT_TRUE(saved->rainbowLabyrinthAccess) << what;
        EXPECT_EQ(saved->rainbowLabyrinthDone, rainbow) << what;
        EXPECT_EQ(saved->shadowLabyrinthDone, shadow) << what;
        expectGallery(*saved, what);
    }
};

TEST_F(WholeGame, FirstThirdOfTheQuest_ThenARestartResumesAtTheSavedLevel)
{
    ASSERT_NO_FATAL_FAILURE(chooseLanguageAndWatchTheTitle());
    ASSERT_NO_FATAL_FAILURE(openStartGame());
    chooseEntry("labyrinth");
    ASSERT_NO_FATAL_FAILURE(winQuest(1, SECOND_THIRD - 1, Com::MEDIUM));

    ASSERT_TRUE(runUntilScreen<Game>(10.0));
    restart();
    ASSERT_NO_FATAL_FAILURE(startAgain());
    ASSERT_NO_FATAL_FAILURE(openStartGame());
    chooseEntry("labyrinth");
    ASSERT_NO_FATAL_FAILURE(winQuestLevel(SECOND_THIRD, Com::MEDIUM));
}

TEST_F(WholeGame, SecondThirdOfTheQuest)
{
    winQuestFromSave(SECOND_THIRD, LAST_THIRD - 1, Com::MEDIUM);
}

// The fiftieth win opens the start-game menu on the rainbow labyrinth.
TEST_F(WholeGame, LastThirdOfTheQuest)
{
    ASSERT_NO_FATAL_FAILURE(winQuestFromSave(LAST_THIRD, Com::LEVELS, Com::MEDIUM));
    ASSERT_TRUE(runUntil([&] { return startGameWaits(); }, 20.0, "the start-game menu"));
    EXPECT_EQ(startGameEntries(Save::slot()).front().picture, "rainbow");
}

TEST_F(WholeGame, TheLabyrinths_TheEnding_ThenReplayGalleryCreditsAndQuit)
{
    saveQuestWon(Com::LEVELS, Com::MEDIUM);
    ASSERT_NO_FATAL_FAILURE(startAgain());
    ASSERT_NO_FATAL_FAILURE(openStartGame());

    // The rainbow labyrinth, whose win opens the shadow labyrinth.
    chooseEntry("rainbow");
    ASSERT_NO_FATAL_FAILURE(
        playRun(solver().keys("rainbow.chap", "1/0", "play"), Input::Keys, "the rainbow labyrinth"));
    ASSERT_NO_FATAL_FAILURE(expectLabyrinthsDone(true, false, "after the rainbow labyrinth"));
    chooseEntry("shadow");
    ASSERT_NO_FATAL_FAILURE(playRun(solver().keys("shadow.chap", "1/0", "play"), Input::Keys, "the shadow labyrinth"));
    ASSERT_NO_FATAL_FAILURE(expectLabyrinthsDone(true, true, "after the shadow labyrinth"));

    // The ending plays its lines to the end by itself, then the menus come back.
    ASSERT_TRUE(runUntil(
        [&] {
            return screen<AppStateWinGame>() != nullptr &&
                   std::holds_alternative<AppStateWinGame::WaitText>(screen<AppStateWinGame>()->state);
        },
        20.0, "the ending's first line"));
    advance(1.0);
    capture("ending.png");
    ASSERT_TRUE(runUntil([&] { return startGameWaits(); }, 200.0, "the start-game menu after the ending"));
    capture("start_game_all_open.png");

    // The first level again, with fewer steps than its record.
    chooseEntry("replay");
    ASSERT_TRUE(runUntil([&] { return replayWaits(); }, 5.0, "the replay chooser"));
    capture("replay_chooser.png");
    EXPECT_EQ(screen<AppStateReplay>()->curIdx, 0);
    press(Key::ENTER);
    const SolverReport::Play& first = solver().play(QUEST, quest().front().label, "medium");
    ASSERT_NO_FATAL_FAILURE(playRun(*first.keys, Input::Keys, "the replay of the first level"));
    ASSERT_TRUE(runUntilScreen<AppStateReplay>(5.0));
    records.front() = first.steps;
    ASSERT_NO_FATAL_FAILURE(expectLabyrinthsDone(true, true, "after the replay"));
    ASSERT_TRUE(runUntil([&] { return replayWaits(); }, 5.0, "the replay chooser's choice"));
    press(Key::ESCAPE);

    // Every collected mask, once round the gallery.
    chooseEntry("gallery");
    const auto browsing = [&] {
        const AppStateGallery* shown = screen<AppStateGallery>();
        return shown != nullptr && shown->state == AppStateGallery::States::WaitChoice;
    };
    ASSERT_TRUE(runUntil(browsing, 5.0, "the gallery"));
    capture("gallery.png");
    AppStateGallery* shown = screen<AppStateGallery>();
    EXPECT_EQ(shown->galleryLength, static_cast<std::int32_t>(gallery.size()));
    std::set<std::int32_t> seen{shown->index};
    for (std::size_t step = 0; step < gallery.size(); ++step) {
        press(Key::RIGHT);
        ASSERT_TRUE(runUntil(browsing, 2.0, "the next mask"));
        seen.insert(shown->index);
    }
    EXPECT_EQ(seen.size(), gallery.size());
    EXPECT_EQ(shown->index, 0) << "once round comes back to the first mask";
    press(Key::ESCAPE);

    // Back to the title, the credits, the title again and out.
    chooseEntry("back");
    ASSERT_TRUE(runUntil([&] { return atTitleMenu(); }, 10.0, "the title menu"));
    press(Key::DOWN);
    press(Key::DOWN);
    press(Key::ENTER);
    ASSERT_TRUE(runUntilScreen<AppStateCredits>(5.0));
    advance(3.5);  // the curtain lifted, the first line faded in
    capture("credits.png");
    advance(6.5);
    press(Key::ESCAPE);
    ASSERT_TRUE(runUntil([&] { return atTitleMenu(); }, 10.0, "the title menu after the credits"));
    press(Key::UP);
    press(Key::ENTER);
    ASSERT_TRUE(runUntil([&] { return ended(); }, 5.0, "the end of the program"));
}

TEST_F(WholeGame, FirstThirdOfTheQuestOnEasy)
{
    ASSERT_NO_FATAL_FAILURE(chooseLanguageAndWatchTheTitle());
    ASSERT_NO_FATAL_FAILURE(chooseEasy());
    ASSERT_NO_FATAL_FAILURE(openStartGame());
    chooseEntry("labyrinth");
    ASSERT_NO_FATAL_FAILURE(winQuest(1, SECOND_THIRD - 1, Com::EASY));
}

TEST_F(WholeGame, SecondThirdOfTheQuestOnEasy)
{
    winQuestFromSave(SECOND_THIRD, LAST_THIRD - 1, Com::EASY);
}

TEST_F(WholeGame, LastThirdOfTheQuestOnEasy)
{
    ASSERT_NO_FATAL_FAILURE(winQuestFromSave(LAST_THIRD, Com::LEVELS, Com::EASY));
    ASSERT_TRUE(runUntil([&] { return startGameWaits(); }, 20.0, "the start-game menu"));
    EXPECT_EQ(startGameEntries(Save::slot()).front().picture, "rainbow");
}

}  // namespace
