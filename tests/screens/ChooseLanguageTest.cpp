/*
 * Tests the language chooser: a menu of three built-in languages with locked labels, input ignored
 * during the fade-in, cursor moves by keys and pad with wrapping, and a choice that is made
 * current, stored in the slot, saved and followed by the title screen. chooser fetches the current
 * screen and records a failure when it is absent. openMenu runs frames until the state is
 * ChooseMenu, which is where the table-driven cursor cases begin. A language without a table must
 * throw and store nothing, and a golden image fixes how the menu looks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Save.h"
#include "level/Button.h"
#include "level/Menu.h"
#include "screens/AppStateChooseLanguage.h"
#include "screens/AppStateTitle.h"
#include "tests/support/GameHarness.h"

namespace {

using Screen = AppStateChooseLanguage;

class ChooseLanguageTest : public GameHarness
{
protected:
    Screen& chooser()
    {
        Screen* found = screen<Screen>();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    // The language menu once it has faded in and takes input.
    void openMenu()
    {
        startAt(Screen::create, {.draw = false});
        ASSERT_TRUE(runUntil([&] { return std::holds_alternative<Screen::ChooseMenu>(chooser().state); }, 2.0,
                             "the language menu"));
    }

    std::int32_t cursor() { return chooser().menu->button_index; }
};

TEST_F(ChooseLanguageTest, Entries_TheBuiltInListInItsOwnOrder_LabelsLocked)
{
    startAt(Screen::create);
    const auto& buttons = chooser().menu->buttons;
    std::vector<std::string> labels;
    for (const auto& button : buttons) {
        // A button without a text key would read as "null" and fail the comparison.
        labels.push_back(button->text_key.value_or("null"));
        EXPECT_TRUE(button->lockText);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Français", "Deutsch", "English"}));
    // The first entry is centred on the stage; the others go below it.
    EXPECT_EQ(buttons[0]->x(), App::centered(640.0, buttons[0]->width()));
    EXPECT_EQ(buttons[0]->y(), App::centered(400.0, buttons[0]->height()));
    // The later entries are placed further down than the first.
    EXPECT_GT(buttons[1]->y(), buttons[0]->y());
}

TEST_F(ChooseLanguageTest, Input_DuringTheFadeIn_Ignored)
{
    startAt(Screen::create);
    frame();
    // Pressed right after the first frame: the cursor stays at 0 and no language is stored.
    press(Key::DOWN);
    press(Key::ENTER);
    EXPECT_EQ(cursor(), 0);
    EXPECT_FALSE(Save::slot().settings.lang.has_value());
}

TEST_F(ChooseLanguageTest, CursorMoves_KeysAndPadTable)
{
    const struct
    {
        const char* what;
        std::function<void()> input;
        std::int32_t cursor;
    } cases[] = {
        {"next key", [this] { press(Key::DOWN); }, 1},
        {"right key", [this] { press(Key::RIGHT); }, 1},
        {"previous wraps", [this] { press(Key::UP); }, 2},
        {"left wraps", [this] { press(Key::LEFT); }, 2},
        {"pad down", [this] { chooser().onDown(); }, 1},
        {"pad up wraps", [this] { chooser().onUp(); }, 2},
        {"escape does nothing", [this] { press(Key::ESCAPE); }, 0},
        {"pad B does nothing", [this] { button(Joystick::XBOX_B); }, 0},
    };
    // Each case runs on a fresh harness, so every input starts from the first entry. With three
    // entries, moving back from 0 wraps to 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        openMenu();
        c.input();
        EXPECT_EQ(cursor(), c.cursor);
        // None of these inputs leaves the screen.
        EXPECT_FALSE(ended());
    }
}

TEST_F(ChooseLanguageTest, Choice_MadeCurrentStoredSavedThenTheTitle)
{
    openMenu();
    // Index 1 is Deutsch, so the choice below sets "de".
    press(Key::DOWN);
    sounds->clear();
    press(Key::ENTER);
    EXPECT_FALSE(std::holds_alternative<Screen::ChooseMenu>(chooser().state));
    // Once a choice is made the cursor no longer follows input.
    press(Key::DOWN);  // after the choice nothing moves
    EXPECT_EQ(cursor(), 1);
    // The language is applied, stored and saved on the next frame, playing only the "menu" effect.
    frame();
    EXPECT_EQ(Language::currentLanguage(), "de");
    EXPECT_EQ(Save::slot().settings.lang, "de");
    ASSERT_TRUE(savedGame());
    EXPECT_EQ(savedGame()->settings.lang, "de");
    EXPECT_EQ(sounds->effects(), (std::vector<std::string>{"menu"}));
    ASSERT_TRUE(runUntilScreen<AppStateTitle>(2.0));
}

TEST_F(ChooseLanguageTest, PadButtonA_Chooses)
{
    openMenu();
    // Pad A chooses the entry under the cursor, here the first one, Français.
    button(Joystick::XBOX_A);
    ASSERT_TRUE(runUntilScreen<AppStateTitle>(2.0));
    EXPECT_EQ(savedGame()->settings.lang, "fr");
}

// A language without a table is neither made current nor stored.
TEST_F(ChooseLanguageTest, ChoiceWithoutLanguageTable_NeverStored)
{
    openMenu();
    // The choice is forced to a language with no table: the frame throws App::Report, English
    // stays current, and neither the slot nor the save file gets a language.
    chooser().state = Screen::SetLang{"xx"};
    EXPECT_THROW(frame(), App::Report);
    EXPECT_EQ(Language::currentLanguage(), "en");
    EXPECT_FALSE(Save::slot().settings.lang.has_value());
    ASSERT_TRUE(savedGame());
    EXPECT_FALSE(savedGame()->settings.lang.has_value());
}

TEST_F(ChooseLanguageTest, LanguageChoice_Golden)
{
    openMenu();
    press(Key::DOWN);
    // The image is taken with the cursor on the second entry.
    expectGolden("tests/screens/golden", "choose_language.png");
}

}  // namespace
