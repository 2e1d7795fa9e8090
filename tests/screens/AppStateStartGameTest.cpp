/*
 * Tests the start-game menu: the row of entries each saved game unlocks, its layout and bobbing
 * arrow, selection and wrapping, where an activated entry leads and with which run settings, input
 * during the fade-in, the pad and the music. The fixture writes a slot through a callback and
 * starts the menu without running a frame; openMenu then runs until the hide curtain's alpha is
 * zero. labels reads each entry's shown text, and questLabelSuffix rebuilds the quest label's
 * counter and difficulty from the saved slot. A table of saved-game cases restarts the harness
 * once per entry activated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "app/AppStateInter.h"
#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "game/AppStateGame.h"
#include "level/Chapter.h"
#include "platform/display/Bitmap.h"
#include "screens/AppStateGallery.h"
#include "screens/AppStateReplay.h"
#include "screens/AppStateStartGame.h"
#include "screens/AppStateTitle.h"
#include "screens/MenuChoice.h"
#include "tests/support/GameHarness.h"

namespace {

using Start = AppStateStartGame;

class StartGameTest : public GameHarness
{
protected:
    AppStateStartGame& menu() { return current<AppStateStartGame>(); }
    App& app() { return *App::instance; }

    // The menu entered over the saved game as `change` leaves it, no frame run yet.
    void enter(const std::function<void(SaveSlot&)>& change = [](SaveSlot&) {})
    {
        writeSavedGame(change);
        startAt(AppStateStartGame::create, {.draw = false});
    }

    // Then its curtain lifted.
    void openMenu(const std::function<void(SaveSlot&)>& change = [](SaveSlot&) {})
    {
        enter(change);
        // A fully transparent curtain marks the end of the fade-in, after which the tests expect
        // the menu to take input.
        ASSERT_TRUE(runUntil([&] { return menu().hide->alpha() == 0.0; }, 1.0, "the curtain lifted"));
    }

    std::vector<std::string> labels()
    {
        std::vector<std::string> texts;
        for (const auto& entry : menu().menu)
            texts.push_back(shownText(*entry->text));
        return texts;
    }

    static std::string text(const std::string& key) { return Language::get(key).value_or("null"); }

    // The next quest level of the saved game, of fifty, and the difficulty.
    static std::string questLabelSuffix()
    {
        // The counter shows the next level, so levelCount 4 gives " 5 / 50", followed by the
        // medium difficulty label in parentheses on a new line.
        return " " + std::to_string(Save::slot().levelCount + 1) + " / 50\n(" + text("difficulty_medium") + ")";
    }
};

TEST_F(StartGameTest, NewPlayer_QuestAndBackWithHelp)
{
    enter();
    // A new player's label counts from level 1, and the only other entry is back.
    const std::string quest = text("play_labyrinth") + " 1 / 50\n(" + text("difficulty_medium") + ")";
    EXPECT_EQ(labels(), (std::vector<std::string>{quest, text("play_back")}));
    ASSERT_NE(menu().help, nullptr);
    EXPECT_EQ(shownText(*menu().help), text("play_help"));
    // The help line sits 60 pixels above the bottom of the stage.
    EXPECT_EQ(menu().help->y(), app().stageHeight - 60);
    EXPECT_EQ(shownText(*menu().title), text("play_choice"));
}

// A save edited by hand with numbers the menu cannot show reads as a new game's, each field
// diagnosed once, never "-3" or a missing difficulty.
TEST_F(StartGameTest, SaveOutOfRange_ShowsTheDefaults)
{
    // The largest int level count and a negative difficulty both fall back to a new game's values,
    // and each field is reported to the diagnostics exactly once.
    enter([](SaveSlot& slot) {
        slot.levelCount = 2147483647;
        slot.settings.difficultyLevel = -3;
    });
    const std::string quest = text("play_labyrinth") + " 1 / 50\n(" + text("difficulty_medium") + ")";
    EXPECT_EQ(labels(), (std::vector<std::string>{quest, text("play_back")}));
    EXPECT_EQ(diagnostics->count("levelCount"), 1);
    EXPECT_EQ(diagnostics->count("difficultyLevel"), 1);
}

TEST_F(StartGameTest, Row_CentredBelowTheTitleWithTheFirstEntrySelected)
{
    // Four levels won plus two masks give four entries (quest, replay, gallery, back), and with
    // them no help line.
    openMenu([](SaveSlot& slot) {
        slot.levelCount = 4;
        slot.maskGallery = {"0", "1"};
        slot.maskCount = 2;
    });
    EXPECT_EQ(menu().help, nullptr);
    const auto& row = menu().menu;
    ASSERT_EQ(row.size(), 4u);
    double total = 0;
    for (const auto& entry : row)
        total += entry->width();
    EXPECT_DOUBLE_EQ(menu().totalWidth, total);
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Entry i sits at i times its width plus centerX minus half the total, truncated. For
        // example, entries 100 wide with centerX 320 give a total of 400, and the first two sit at
        // 120 and 220.
        EXPECT_EQ(row[i]->x(),
                  static_cast<std::int32_t>(static_cast<double>(i) * row[i]->width() + app().centerX - total * 0.5))
            << i;
        EXPECT_EQ(row[i]->y(), menu().title->y() + 140) << i;
        EXPECT_EQ(row[i]->selected->visible(), i == 0) << i;
        EXPECT_EQ(row[i]->arrow->visible(), i == 0) << i;
    }
    EXPECT_EQ(menu().curEntry, row[0]);
    EXPECT_TRUE(std::holds_alternative<Start::WaitChoice>(menu().state));

    // The arrow of the selection bobs up to 12 pixels above its rest.
    const auto& arrow = *row[0]->arrow;
    const double rest = row[0]->arrowRestY();
    double highest = rest;
    // Over 40 frames the selected arrow only ever rises from its rest, reaching about 12 pixels
    // up, while the unselected arrow never moves.
    for (int i = 0; i < 40; ++i) {
        frame();
        EXPECT_LE(arrow.y(), rest + 1e-9);
        highest = std::min(highest, arrow.y());
    }
    EXPECT_NEAR(highest, rest - 12, 0.5);
    EXPECT_EQ(row[1]->arrow->y(), row[1]->arrowRestY());
}

TEST_F(StartGameTest, PreviousAndNext_WrapAlongTheRow)
{
    openMenu([](SaveSlot& slot) { slot.levelCount = 2; });
    ASSERT_EQ(menu().menu.size(), 3u);
    // Cleared so the count below holds only the three moves, each of which plays "menu".
    sounds->clear();
    // LEFT from index 0 wraps to the last entry, 2, which is back.
    press(Key::LEFT);
    frame();
    EXPECT_EQ(menu().index, 2);
    EXPECT_TRUE(std::holds_alternative<Start::Back>(menu().curEntry->nextState));
    EXPECT_TRUE(menu().menu[2]->selected->visible());
    EXPECT_FALSE(menu().menu[0]->selected->visible());
    // The arrow that lost the selection is returned to its rest.
    EXPECT_EQ(menu().menu[0]->arrow->y(), menu().menu[0]->arrowRestY());
    press(Key::RIGHT);
    frame();
    EXPECT_EQ(menu().index, 0);
    press(Key::RIGHT);
    frame();
    EXPECT_EQ(menu().index, 1);
    EXPECT_EQ(sounds->count("menu"), 3);
}

// Where an activated entry leads.
enum class Next { Game, Replay, Gallery, Title };

// Entry describes one expected menu entry: its label is "play_" plus picture, and catalogue is the
// chapter file a game entry must load.
struct Entry
{
    const char* picture;
    Next next;
    std::string catalogue;  // for a game
};

struct SavedGameCase
{
    const char* name;
    std::function<void(SaveSlot&)> saved;
    std::vector<Entry> row;
    std::vector<std::size_t> chosen;  // the entries activated, one run each
};

const Entry quest{"labyrinth", Next::Game, "chapters"};
const Entry rainbow{"rainbow", Next::Game, "rainbow"};
const Entry shadow{"shadow", Next::Game, "shadow"};
const Entry replay{"replay", Next::Replay, ""};
const Entry gallery{"gallery", Next::Gallery, ""};
const Entry back{"back", Next::Title, ""};

// The rows follow the saved games: one level won shows no replay, while two do. A mask adds
// gallery. Fifty levels with rainbow access swap the quest for rainbow, and rainbow done swaps it
// for shadow. With both labyrinths done and access gone, shadow and rainbow both show.
const std::vector<SavedGameCase>& savedGameCases()
{
    static const std::vector<SavedGameCase> cases = {
        {"a new player", [](SaveSlot&) {}, {quest, back}, {0}},
        {"one level won", [](SaveSlot& s) { s.levelCount = 1; }, {quest, back}, {1}},
        {"two levels won", [](SaveSlot& s) { s.levelCount = 2; }, {quest, replay, back}, {1}},
        {"a mask collected",
         [](SaveSlot& s) {
             s.levelCount = 1;
             s.maskGallery = {"0"};
             s.maskCount = 1;
         },
         {quest, gallery, back},
         {1}},
        {"the rainbow labyrinth open",
         [](SaveSlot& s) {
             s.levelCount = 50;
             s.maskGallery = {"0", "1"};
             s.maskCount = 2;
             s.rainbowLabyrinthAccess = true;
         },
         {rainbow, replay, gallery, back},
         {0}},
        {"the rainbow labyrinth won",
         [](SaveSlot& s) {
             s.levelCount = 50;
             s.rainbowLabyrinthAccess = true;
             s.rainbowLabyrinthDone = true;
         },
         {shadow, replay, back},
         {0}},
        {"both labyrinths won, access gone",
         [](SaveSlot& s) {
             s.levelCount = 50;
             s.maskGallery = {"0"};
             s.maskCount = 1;
             s.rainbowLabyrinthDone = true;
             s.shadowLabyrinthDone = true;
         },
         {shadow, rainbow, replay, gallery, back},
         {0, 1}},
    };
    return cases;
}

// Every saved-game state gives its row; an entry of the row, activated, fades to black and leads
// where it says, with the run settings and the catalogue a run needs (each kind of entry once).
TEST_F(StartGameTest, RowPerSavedGame_AndEachKindOfEntryLaunchesItsScreen)
{
    for (const SavedGameCase& c : savedGameCases()) {
        for (const std::size_t chosen : c.chosen) {
            SCOPED_TRACE(std::string(c.name) + ", entry " + c.row[chosen].picture);
            const Entry& entry = c.row[chosen];
            restart();
            openMenu(c.saved);
            std::vector<std::string> expected;
            for (const Entry& shown : c.row)
                expected.push_back(text(std::string("play_") + shown.picture) +
                                   (std::string(shown.picture) == "labyrinth" ? questLabelSuffix() : ""));
            ASSERT_EQ(labels(), expected);

            // What a replay left behind must not leak into a new run.
            AppStateGame::replay = true;
            AppStateGame::levelIdx = 3;
            // Set to the opposite of what the entry should leave, so the check further down passes
            // only if the menu sets the flag itself.
            AppStateGame::playRainbow = entry.catalogue == "chapters";
            for (std::size_t i = 0; i < chosen; ++i)
                press(Key::RIGHT);
            // The selection needs frames to follow the RIGHT presses, so the test waits until the
            // index reaches the chosen entry.
            ASSERT_TRUE(runUntil([&] { return menu().index == static_cast<std::int32_t>(chosen); }, 0.5));
            press(Key::ENTER);
            // Game entries fade over FADE_TO_GAME and every other entry over FADE_OUT.
            const double fade =
                entry.next == Next::Game ? AppStateStartGame::FADE_TO_GAME : AppStateStartGame::FADE_OUT;
            // A tenth of a second before the fade ends the menu is still current, with its curtain
            // more than half closed.
            advance(fade - 0.1);
            ASSERT_NE(screen<AppStateStartGame>(), nullptr);
            EXPECT_GT(menu().hide->alpha(), 0.5);
            // Nothing counts once an entry is activated.
            press(Key::LEFT);
            press(Key::ESCAPE);
            // Every kind of entry passes through the interstitial screen within 0.2 seconds of the
            // fade ending.
            ASSERT_TRUE(runUntilScreen<AppStateInter>(0.2));
            switch (entry.next) {
            case Next::Game:
                EXPECT_EQ(Chapter::currentFile, entry.catalogue);
                EXPECT_EQ(AppStateGame::playRainbow, entry.catalogue != "chapters");
                EXPECT_FALSE(AppStateGame::replay);
                EXPECT_EQ(AppStateGame::levelIdx, -1);
                // A game run stops the menu theme, while the other screens keep space_kanun
                // playing.
                EXPECT_EQ(sounds->currentTheme(), "");
                ASSERT_TRUE(runUntilScreen<AppStateGame>(0.5));
                break;
            case Next::Replay:
            case Next::Gallery:
            case Next::Title:
                EXPECT_TRUE(AppStateGame::replay);
                EXPECT_EQ(AppStateGame::levelIdx, 3);
                EXPECT_EQ(sounds->currentTheme(), "space_kanun");
                ASSERT_TRUE(entry.next == Next::Replay    ? runUntilScreen<AppStateReplay>(0.5)
                            : entry.next == Next::Gallery ? runUntilScreen<AppStateGallery>(0.5)
                                                          : runUntilScreen<AppStateTitle>(0.5));
                break;
            }
        }
    }
}

TEST_F(StartGameTest, EscapeDuringTheFadeIn_LeavesForTheTitle)
{
    enter();
    // One frame starts the fade-in; Escape comes 0.3 seconds into it.
    frame();
    advance(0.3);
    press(Key::ESCAPE);
    advance(0.5);
    // The fade-in was replaced: its completion never brings the menu back.
    EXPECT_TRUE(std::holds_alternative<Start::DoNothing>(menu().state));
    EXPECT_TRUE(runUntilScreen<AppStateTitle>(1.0));
}

// Two levels won make a three-entry row, so a move to index 1 is possible.
TEST_F(StartGameTest, DuringTheFadeIn_KeysAndPadBWaitButPadDirectionsMove)
{
    enter([](SaveSlot& slot) { slot.levelCount = 2; });
    frame();
    // During the fade-in, keys and pad B leave the index at 0 and the state outside WaitChoice.
    press(Key::RIGHT);
    press(Key::ENTER);
    button(Joystick::XBOX_B);
    EXPECT_EQ(menu().index, 0);
    EXPECT_FALSE(std::holds_alternative<Start::WaitChoice>(menu().state));

    // A pad direction is acted on at once: it moves the selection and ends the wait for the
    // curtain, which is still partly shown.
    app().state->onRight();
    frame();
    EXPECT_EQ(menu().index, 1);
    EXPECT_TRUE(std::holds_alternative<Start::WaitChoice>(menu().state));
    EXPECT_GT(menu().hide->alpha(), 0.0);
}

TEST_F(StartGameTest, PadDirectionBeforeTheCurtainStarts_DoesNotKeepItShut)
{
    enter();
    // A pad direction before any frame has run must not stop the curtain: a second later it is
    // open and the menu is waiting.
    app().state->onRight();
    advance(1.0);
    EXPECT_EQ(menu().hide->alpha(), 0.0);
    EXPECT_TRUE(std::holds_alternative<Start::WaitChoice>(menu().state));
}

TEST_F(StartGameTest, PadA_ActivatesAndPadB_Leaves)
{
    openMenu();
    // Pad A activates the first entry, which for a new player is the quest in the chapters
    // catalogue.
    button(Joystick::XBOX_A);
    ASSERT_TRUE(runUntilScreen<AppStateGame>(1.5));
    EXPECT_EQ(Chapter::currentFile, "chapters");

    restart();
    openMenu();
    button(Joystick::XBOX_B);
    EXPECT_TRUE(runUntilScreen<AppStateTitle>(1.5));
}

TEST_F(StartGameTest, Music_StartsSilentlyOnlyWhenNoThemePlays)
{
    // With no theme playing, the menu starts space_kanun at volume zero.
    enter();
    frame();
    ASSERT_EQ(sounds->themes(), std::vector<std::string>{"space_kanun"});
    EXPECT_EQ(sounds->played().back().volume, 0.0);
    EXPECT_EQ(sounds->currentTheme(), "space_kanun");

    restart();
    enter();
    // With a theme already playing, the menu starts none of its own.
    Sound::playTheme("main");
    frame();
    EXPECT_EQ(sounds->themes(), std::vector<std::string>{"main"});
    EXPECT_EQ(sounds->currentTheme(), "main");
}

// The arrow's endless bobbing stops with the screen.
TEST_F(StartGameTest, LeavingStopsTheArrow)
{
    openMenu();
    // The arrow is kept so its height can still be read once the menu has gone.
    const auto arrow = menu().menu[0]->arrow;
    press(Key::ESCAPE);
    ASSERT_TRUE(runUntilScreen<AppStateInter>(1.5));
    const double y = arrow->y();
    // Half a second after leaving, the arrow must not have moved.
    advance(0.5);
    EXPECT_EQ(arrow->y(), y);
}

}  // namespace
