#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Com.h"
#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/Screens.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "level/Button.h"
#include "level/Menu.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Clock.h"
#include "platform/text/PxTextField.h"
#include "screens/AppStateStartGame.h"
#include "screens/AppStateTitle.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace TitleStatesCases;

class TitleTest : public GameHarness
{
protected:
    // The title as a run with this intro flag enters it.
    void enter(bool hasSeenIntro, bool loaded = false)
    {
        AppStateTitle::loaded = loaded;
        startAt(AppStateTitle::create, {.draw = false});
        Save::slot().settings.hasSeenIntro = hasSeenIntro;
        Save::slot().settings.lang = "en";
        Save::saveSettings();
        started = pf::sys::Clock::now();
    }

    AppStateTitle& title()
    {
        AppStateTitle* found = screen<AppStateTitle>();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    template <class State> bool in()
    {
        return screen<AppStateTitle>() != nullptr && std::holds_alternative<State>(title().state);
    }

    // Seconds since the title was entered once `State` is reached.
    template <class State> double reach(double limit, const char* what)
    {
        EXPECT_TRUE(runUntil([&] { return in<State>(); }, limit, what));
        return pf::sys::Clock::now() - started;
    }

    // The main menu taking input, on a later visit (no intro).
    void atMainMenu()
    {
        enter(true, true);
        ASSERT_TRUE(runUntil([&] { return in<Play>(); }, 3.0, "the main menu"));
    }

    // Activates the entry `downs` below the top of the menu on screen, then waits until
    // the next menu takes input.
    void choose(int downs)
    {
        for (int i = 0; i < downs; ++i)
            press(Key::DOWN);
        press(Key::ENTER);
        ASSERT_TRUE(runUntil([&] { return in<Play>(); }, 3.0, "the next menu"));
    }

    std::vector<std::string> labelKeys(const Menu& menu)
    {
        std::vector<std::string> keys;
        for (const auto& button : menu.buttons)
            keys.push_back(button->text_key.value_or("null"));
        return keys;
    }

    std::string label(const Menu& menu, std::size_t index) { return menu.buttons.at(index)->txt->text(); }

    bool curtainOnTop() { return title().layer->getChildIndex(title().hide) == title().layer->numChildren() - 1; }

    double started = 0.0;
};

constexpr double FRAME = 1.0 / 62.0;
// A few frames of hand-over between the states of a phase.
constexpr double SLACK = 6 * FRAME;

TEST_F(TitleTest, FirstVisit_Timeline)
{
    enter(false);
    AppStateTitle& screen = title();
    const auto intro = Language::getArray("game_intro").value_or(std::vector<std::string>{});
    ASSERT_FALSE(intro.empty());
    const auto techLogo = screen.logos.at(0);
    const auto makerLogo = screen.logos.at(1);
    EXPECT_EQ(screen.hide->alpha(), 1.0);
    EXPECT_FALSE(screen.mask->visible());

    // Logos: 3.5 s each, under the opening and closing curtain.
    advance(1.0);
    EXPECT_TRUE(techLogo->visible());
    EXPECT_LT(screen.hide->alpha(), 1.0);
    advance(3.0);
    EXPECT_EQ(screen.layer->getChildIndex(techLogo), -1);
    EXPECT_TRUE(makerLogo->visible());

    // Haikus: 3.3 s each, with their sound, the curtain out of the way.
    EXPECT_NEAR(reach<WaitHaiku>(5.0, "the first haiku"), 7.0, 2 * SLACK);
    EXPECT_FALSE(screen.hide->visible());
    EXPECT_EQ(screen.textBox->txt->text(), intro[0]);
    const double reveal = reach<ShowMask>(3.3 * intro.size() + 3.0, "the reveal");
    EXPECT_NEAR(reveal, 7.0 + 3.3 * intro.size() + 0.8, intro.size() * 3 * FRAME + 2 * SLACK);
    EXPECT_EQ(sounds->count("haiku"), static_cast<int>(intro.size()));
    EXPECT_FALSE(screen.textBox);

    // Reveal: the mask breathes and "ShowMask" plays louder, the player's volume unchanged.
    const double volume = Sound::currentSoundVolume;
    frame();
    EXPECT_TRUE(screen.mask->visible());
    ASSERT_FALSE(sounds->played().empty());
    EXPECT_EQ(sounds->played().back().name, "ShowMask");
    EXPECT_EQ(sounds->played().back().volume, Sound::MAX);
    EXPECT_EQ(Sound::currentSoundVolume, volume);
    EXPECT_NEAR(reach<ShowTitle>(5.0, "the title") - reveal, 4.0, SLACK);
    EXPECT_NE(screen.mask->y(), AppStateTitle::MASKY);

    // Title, then the saved intro flag, the menu and the music.
    frame();
    EXPECT_EQ(screen.title->alpha(), 1.0);
    EXPECT_FALSE(savedGame()->settings.hasSeenIntro);
    reach<AddMenu>(3.0, "the menu");
    EXPECT_TRUE(savedGame()->settings.hasSeenIntro);
    EXPECT_NEAR(screen.byquarnvale->alpha(), 1.0, 1e-9);
    EXPECT_NEAR(screen.subtitle->txt->alpha(), 1.0, 1e-9);
    EXPECT_TRUE(sounds->themes().empty());
    reach<Play>(1.0, "the menu input");
    EXPECT_EQ(screen.curMenu, screen.buttons);
    EXPECT_EQ(sounds->themes(), (std::vector<std::string>{"space_kanun"}));
    EXPECT_EQ(sounds->played().back().volume, 0.0);
    EXPECT_TRUE(AppStateTitle::loaded);
}

TEST_F(TitleTest, LaterVisit_FinishedPictureFadesInAndTheMenuComesUp)
{
    enter(false, true);
    AppStateTitle& screen = title();
    frame();
    EXPECT_TRUE(screen.mask->visible());
    EXPECT_EQ(screen.title->alpha(), 1.0);
    EXPECT_EQ(screen.byquarnvale->alpha(), 1.0);
    const double menu = reach<Play>(3.0, "the menu");
    EXPECT_NEAR(menu, 1.5, SLACK);
    EXPECT_EQ(sounds->count("haiku"), 0);
    EXPECT_EQ(sounds->count("ShowMask"), 0);
    EXPECT_EQ(sounds->themes(), (std::vector<std::string>{"space_kanun"}));
    for (const auto& logo : screen.logos)
        EXPECT_FALSE(logo->visible());
}

// Enter, Space and pad A skip only once the intro was seen, at the next logo or haiku
// boundary; any other key takes the request back.
TEST_F(TitleTest, Skip_Table)
{
    const struct
    {
        const char* what;
        bool hasSeenIntro;
        std::function<void()> input;
        int haikus;       // -1: every haiku
        double revealAt;  // 0: not checked
    } cases[] = {
        {"enter in the first logo", true, [this] { press(Key::ENTER); }, 0, 3.5 + 0.3},
        {"space in the first logo", true, [this] { press(Key::SPACE); }, 0, 3.5 + 0.3},
        {"pad A in the first logo", true, [this] { button(Joystick::XBOX_A); }, 0, 3.5 + 0.3},
        {"enter then an arrow", true,
         [this] {
             press(Key::ENTER);
             press(Key::DOWN);
         },
         -1, 0},
        {"enter before the intro was seen", false, [this] { press(Key::ENTER); }, -1, 0},
        {"pad A before the intro was seen", false, [this] { button(Joystick::XBOX_A); }, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        enter(c.hasSeenIntro);
        const int all = static_cast<int>(Language::getArray("game_intro")->size());
        advance(1.0);
        c.input();
        const double reveal = reach<ShowMask>(30.0, "the reveal");
        EXPECT_EQ(sounds->count("haiku"), c.haikus < 0 ? all : c.haikus);
        if (c.revealAt > 0) {
            EXPECT_NEAR(reveal, c.revealAt, SLACK);
        }
        EXPECT_FALSE(ended());
    }
}

TEST_F(TitleTest, Skip_InTheHaikus_EndsThemAtTheNextBoundary)
{
    enter(true);
    reach<WaitHaiku>(8.0, "the first haiku");
    press(Key::SPACE);
    const double reveal = reach<ShowMask>(6.0, "the reveal");
    EXPECT_EQ(sounds->count("haiku"), 1);
    EXPECT_NEAR(reveal, 7.0 + 3.3 + 0.8, 2 * SLACK);
}

// Escape and pad B end the program after the 2 s fade to black, whatever the title shows.
TEST_F(TitleTest, EscapeAndPadB_QuitFromEveryState)
{
    const struct
    {
        const char* when;
        bool later;
        std::function<bool()> reached;
    } points[] = {
        {"first logo", false, [this] { return in<DoNothing>(); }},
        {"haiku", false, [this] { return in<WaitHaiku>(); }},
        {"reveal", false, [this] { return in<DoNothing>() && title().mask->visible() && title().title->alpha() == 0; }},
        {"title", false, [this] { return in<DoNothing>() && title().title->alpha() == 1.0; }},
        {"fade-in of a later visit", true, [this] { return in<DoNothing>(); }},
        {"main menu", true, [this] { return in<Play>(); }},
        {"options menu", true, [this] { return in<Play>() && title().curMenu == title().options; }},
        {"menu change", true, [this] { return in<DoNothing>() && title().curMenu == title().options; }},
    };
    for (const bool pad : {false, true}) {
        for (const auto& point : points) {
            SCOPED_TRACE(std::string(point.when) + (pad ? " pad B" : " escape"));
            TearDown();
            SetUp();
            enter(true, point.later);
            if (std::string(point.when).starts_with("options") || std::string(point.when).starts_with("menu")) {
                ASSERT_TRUE(runUntil([&] { return in<Play>(); }, 3.0, "the main menu"));
                press(Key::DOWN);
                press(Key::ENTER);
                if (std::string(point.when).starts_with("options")) {
                    ASSERT_TRUE(runUntil([&] { return in<Play>(); }, 3.0, "the options"));
                }
            }
            ASSERT_TRUE(runUntil(point.reached, 40.0, point.when));
            if (pad)
                button(Joystick::XBOX_B);
            else
                press(Key::ESCAPE);
            frame();
            EXPECT_TRUE(title().keypressed);
            EXPECT_TRUE(curtainOnTop());
            const double from = pf::sys::Clock::now();
            ASSERT_TRUE(runUntil([&] { return ended(); }, 3.0, "the end of the program"));
            EXPECT_NEAR(pf::sys::Clock::now() - from, 2.0, SLACK);
        }
    }
}

TEST_F(TitleTest, QuitEntry_FadesToBlackThenEnds)
{
    atMainMenu();
    press(Key::UP);  // round to the last entry
    press(Key::ENTER);
    frame();
    EXPECT_FALSE(title().keypressed);
    EXPECT_TRUE(curtainOnTop());
    ASSERT_TRUE(runUntil([&] { return ended(); }, 2.5, "the end of the program"));
}

TEST_F(TitleTest, PlayEntry_LeavesForTheStartGameMenuWithTheMusicOn)
{
    atMainMenu();
    press(Key::ENTER);
    ASSERT_TRUE(runUntilScreen<AppStateStartGame>(3.0));
    EXPECT_TRUE(switchedTo(Screens::get().startGame));
    EXPECT_EQ(sounds->currentTheme(), "space_kanun");
}

TEST_F(TitleTest, VolumeKeys_SavedInEveryState_AndTheRevealKeepsThePlayersVolume)
{
    enter(true);
    const double start = Save::slot().settings.vol_sound;
    reach<ShowMask>(30.0, "the reveal");
    press(Key::ENTER);  // skip keys no longer matter here
    press(Key::PAGE_UP);
    EXPECT_NEAR(savedGame()->settings.vol_sound, start + Sound::STEP, 1e-9);
    EXPECT_NEAR(Sound::currentSoundVolume, start + Sound::STEP, 1e-9);
    reach<AddMenu>(8.0, "the menu");
    EXPECT_NEAR(Sound::currentSoundVolume, start + Sound::STEP, 1e-9);
    reach<Play>(2.0, "the menu input");
    press(Key::PAGE_DOWN);
    press(Key::PAGE_DOWN);
    EXPECT_NEAR(savedGame()->settings.vol_sound, start - Sound::STEP, 1e-9);
    EXPECT_EQ(title().curMenu->button_index, 0);  // volume keys do not move the cursor
}

// Entry paths from the main menu (downs before each Enter) and what they leave in the
// settings and the save file. The options labels follow what was chosen.
TEST_F(TitleTest, Options_Table)
{
    const struct
    {
        const char* what;
        std::vector<int> path;
        std::int32_t difficulty;
        std::int32_t visual;
        const char* effect;
    } cases[] = {
        {"difficulty easy", {1, 0, 0}, Com::EASY, Com::MEDIUM, "menu"},
        {"difficulty medium", {1, 0, 1}, Com::MEDIUM, Com::MEDIUM, "menu"},
        {"visual easy", {1, 1, 0}, Com::MEDIUM, Com::EASY, "menu"},
        {"visual hard", {1, 1, 2}, Com::MEDIUM, Com::HARD, "menu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        atMainMenu();
        sounds->clear();
        for (const int downs : c.path)
            choose(downs);
        AppStateTitle& screen = title();
        EXPECT_EQ(screen.curMenu, screen.options);
        EXPECT_EQ(Save::slot().settings.difficultyLevel, c.difficulty);
        EXPECT_EQ(Save::slot().settings.visualMode, c.visual);
        ASSERT_TRUE(savedGame());
        EXPECT_EQ(savedGame()->settings.difficultyLevel, c.difficulty);
        EXPECT_EQ(savedGame()->settings.visualMode, c.visual);
        // One for each cursor move, one for the applied option.
        int moves = 0;
        for (const int downs : c.path)
            moves += downs;
        EXPECT_EQ(sounds->count(c.effect), moves + 1);
        EXPECT_EQ(labelKeys(*screen.options)[0], levelLabelKey("difficulty_", c.difficulty));
        EXPECT_EQ(labelKeys(*screen.options)[1], levelLabelKey("visual_mode_help_", c.visual));
        EXPECT_EQ(label(*screen.options, 0), Language::get(levelLabelKey("difficulty_", c.difficulty)));
    }
}

// A stored level outside the three reads as the default one, with a diagnostic.
TEST_F(TitleTest, Options_Labels_NameTheStoredLevels)
{
    Save::reset();
    Save::slot().settings.difficultyLevel = Com::HARD;
    Save::slot().settings.visualMode = 7;
    Save::saveSettings();
    Save::resetState();
    startAt(AppStateTitle::create);
    EXPECT_EQ(labelKeys(*title().options), (std::vector<std::string>{"difficulty_hard", "visual_mode_help_medium",
                                                                     "option_lang", "menu_reset", "menu_back"}));
    EXPECT_EQ(diagnostics->count("visualMode"), 1);
    EXPECT_EQ(labelKeys(*title().difficulty),
              (std::vector<std::string>{"difficulty_easy", "difficulty_medium", "menu_back"}));
}

TEST_F(TitleTest, BackEntries_LeadToTheMainMenu)
{
    for (const std::vector<int>& path : {std::vector<int>{1, 4}, std::vector<int>{1, 0, 2}, std::vector<int>{1, 1, 3},
                                         std::vector<int>{1, 2, 3}, std::vector<int>{1, 3, 1}}) {
        SCOPED_TRACE(path.size());
        TearDown();
        SetUp();
        atMainMenu();
        for (const int downs : path)
            choose(downs);
        EXPECT_EQ(title().curMenu, title().buttons);
        EXPECT_EQ(title().curMenu->button_index, 0);
    }
}

TEST_F(TitleTest, Language_ChosenInTheOptions_RelabelsEverythingButTheLanguageNames)
{
    atMainMenu();
    choose(1);  // options
    choose(2);  // language menu
    AppStateTitle& screen = title();
    EXPECT_EQ(labelKeys(*screen.languages), (std::vector<std::string>{"Deutsch", "English", "Français", "menu_back"}));
    choose(0);  // Deutsch
    EXPECT_EQ(screen.curMenu, screen.options);
    EXPECT_EQ(Language::currentLanguage(), "de");
    EXPECT_EQ(savedGame()->settings.lang, "de");
    EXPECT_EQ(screen.subtitle->txt->text(), Language::get("subtitle"));
    for (const auto& menu : {screen.buttons, screen.options, screen.difficulty, screen.visual, screen.reset})
        for (std::size_t i = 0; i < menu->buttons.size(); ++i)
            EXPECT_EQ(label(*menu, i), Language::get(labelKeys(*menu)[i]).value_or("")) << labelKeys(*menu)[i];
    // Opened again: the same entries, not filled twice, the back entry in the new language.
    choose(2);
    EXPECT_EQ(labelKeys(*screen.languages), (std::vector<std::string>{"Deutsch", "English", "Français", "menu_back"}));
    EXPECT_EQ(label(*screen.languages, 2), "Français");
    EXPECT_EQ(label(*screen.languages, 3), Language::get("menu_back"));
    // Left by its back entry and opened again: filled anew, each language once.
    choose(3);
    choose(1);
    choose(2);
    EXPECT_EQ(labelKeys(*screen.languages), (std::vector<std::string>{"Deutsch", "English", "Français", "menu_back"}));
}

// A language without a table is neither made current nor stored.
TEST_F(TitleTest, Language_WithoutTable_NeverStored)
{
    atMainMenu();
    title().state = UseOption{GameOptionsCases::SET_LANG{"xx"}};
    EXPECT_THROW(frame(), App::Report);
    EXPECT_EQ(Language::currentLanguage(), "en");
    EXPECT_EQ(savedGame()->settings.lang, "en");
}

// After a reset the save file holds a fresh game at once, and the running game follows
// its settings: volumes, keys and the option labels.
TEST_F(TitleTest, Reset_FreshSaveAndTheRunningGameFollowsIt)
{
    Save::reset();
    Save::slot().settings.difficultyLevel = Com::EASY;
    Save::slot().settings.visualMode = Com::HARD;
    Save::slot().settings.key_up = 'i';
    Save::saveSettings();
    Save::resetState();
    atMainMenu();
    ASSERT_EQ(labelKeys(*title().options)[0], "difficulty_easy");
    ASSERT_EQ(labelKeys(*title().options)[1], "visual_mode_help_hard");
    ASSERT_TRUE(Key::is(Key::nameOfKey(Key::UP), 'i'));
    for (int i = 0; i < 5; ++i)
        press(Key::PAGE_UP);
    ASSERT_GT(Sound::currentMusicVolume, SaveSettings{}.vol_music);
    sounds->clear();
    choose(1);  // options
    choose(3);  // reset confirmation
    choose(0);  // confirm
    AppStateTitle& screen = title();
    EXPECT_EQ(screen.curMenu, screen.options);
    EXPECT_EQ(sounds->count("flameup"), 1);
    const auto saved = savedGame();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->settings.lang.has_value());
    EXPECT_FALSE(saved->settings.hasSeenIntro);
    EXPECT_EQ(saved->settings.difficultyLevel, Com::MEDIUM);
    EXPECT_EQ(Sound::currentMusicVolume, saved->settings.vol_music);
    EXPECT_EQ(Sound::currentSoundVolume, saved->settings.vol_sound);
    const std::string up = Key::nameOfKey(Key::UP);
    EXPECT_FALSE(Key::is(up, 'i'));
    EXPECT_TRUE(Key::is(up, saved->settings.key_up));
    // The labels show what the reset did: the default levels.
    EXPECT_EQ(labelKeys(*screen.options)[0], "difficulty_medium");
    EXPECT_EQ(labelKeys(*screen.options)[1], "visual_mode_help_medium");
    EXPECT_EQ(label(*screen.options, 1), Language::get("visual_mode_help_medium"));
    EXPECT_EQ(Language::currentLanguage(), "en");
}

TEST_F(TitleTest, MenuInput_IgnoredWhileMenusChange)
{
    atMainMenu();
    press(Key::DOWN);
    press(Key::ENTER);
    press(Key::DOWN);
    press(Key::ENTER);
    ASSERT_TRUE(runUntil([&] { return in<Play>(); }, 3.0, "the options"));
    EXPECT_EQ(title().curMenu, title().options);
    EXPECT_EQ(title().curMenu->button_index, 0);
}

// The big mask breathes from 51 measured frames a second on and holds still at 50 or fewer.
TEST_F(TitleTest, Mask_BreathesOnlyAt51FramesASecondOrMore)
{
    atMainMenu();
    AppStateTitle& screen = title();
    ASSERT_TRUE(screen.mask->visible());
    struct Case
    {
        double rate;  // frames a second, between two whole counts so the measure is exact
        std::int32_t measured;
        bool breathes;
    };
    for (const Case& c : {Case{61.5, 62, true}, Case{50.5, 51, true}, Case{49.5, 50, false}, Case{30.5, 31, false},
                          Case{50.5, 51, true}}) {
        SCOPED_TRACE(c.rate);
        // More than a second at the rate, so the last second's count is that rate's alone.
        for (int i = 0; i < 2 * static_cast<int>(c.rate); ++i)
            step(1.0 / c.rate);
        ASSERT_EQ(App::FPS, c.measured);
        const double phase = screen.sinidx;
        step(1.0 / c.rate);
        EXPECT_NEAR(screen.sinidx - phase, c.breathes ? 0.03 : 0.0, 1e-9);
        EXPECT_NEAR(screen.mask->y(), AppStateTitle::MASKY + 0.2 * std::sin(screen.sinidx), 1e-9);
    }
}

TEST_F(TitleTest, TitleWithMenu_Golden)
{
    atMainMenu();
    expectGolden("tests/screens/golden", "title_menu.png");
}

TEST_F(TitleTest, OptionsMenu_Golden)
{
    atMainMenu();
    choose(1);
    press(Key::DOWN);
    expectGolden("tests/screens/golden", "title_options.png");
}

}  // namespace
