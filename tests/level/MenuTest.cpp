/*
 * Tests Menu, starting with its pure helpers menuWrap and menuEntryY. The fixture builds menus
 * whose entries append their key to `acted` when run. It counts menu sound plays by scanning
 * captured stdout, and reads back each entry's on/off picture and alpha. Tests call show, next,
 * previous, action, hide, refreshTexts and dispose, and step running fades forward with advance.
 * Some calls only sit inside menuSounds so that their sound lines are captured.
 */
#include "WidgetFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "level/Button.h"
#include "level/Menu.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Failure.h"
#include "platform/text/PxTextField.h"

namespace {

class MenuTest : public WidgetFixture
{
protected:
    // The base setup runs first so that the fixture's shared state exists before sound is set up.
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // Unmuted without a menu sound in the run folder: every play of it leaves one line.
        Sound::init(0.1, 0.1, false);
    }

    // Each entry's action pushes its key onto `acted`, so a test can read which entries ran and in
    // what order. The lambda captures `this`, so these actions must only run while the fixture is
    // alive.
    std::shared_ptr<Menu> menuOf(std::initializer_list<const char*> keys)
    {
        auto made = std::make_shared<Menu>();
        for (const char* key : keys)
            made->addEntry(key, [this, key] { acted.push_back(key); });
        return made;
    }

    // How many times `call` played the menu sound.
    static int menuSounds(const std::function<void()>& call)
    {
        ::testing::internal::CaptureStdout();
        // Everything `call` prints goes into the capture, so each test sees only the sound lines
        // of its own calls.
        call();
        const std::string out = ::testing::internal::GetCapturedStdout();
        // The text that one failed play of the menu sound prints; the count is the number of times
        // it occurs in the output.
        const std::string line = "SOUND assets/sounds/menu.oggFAILED TO PLAY";
        int count = 0;
        // The search resumes one character past each match, so two moves yield two matches and a
        // count of 2.
        for (auto at = out.find(line); at != std::string::npos; at = out.find(line, at + 1))
            ++count;
        return count;
    }

    // The index of each entry that shows its on picture.
    static std::vector<int> onEntries(const Menu& menu)
    {
        std::vector<int> on;
        for (std::size_t i = 0; i < menu.buttons.size(); ++i) {
            const Button& b = *menu.buttons[i];
            // Each entry must show exactly one of its two pictures, and `displayed` must agree
            // with the on picture; a failure names the entry's index.
            EXPECT_NE(b.on->visible(), b.off->visible()) << "entry " << i;
            EXPECT_EQ(b.displayed, b.on->visible()) << "entry " << i;
            if (b.on->visible())
                on.push_back(static_cast<int>(i));
        }
        return on;
    }

    // Returns each entry's alpha in button order and checks that the label's alpha matches its
    // button's.
    static std::vector<double> alphas(const Menu& menu)
    {
        std::vector<double> values;
        for (const auto& b : menu.buttons) {
            EXPECT_EQ(b->txt->alpha(), b->alpha()) << "the label follows its button";
            values.push_back(b->alpha());
        }
        return values;
    }

    // Keys of the entries whose action ran, oldest first.
    std::vector<std::string> acted;
};

}  // namespace

// menuWrap brings any index into 0..count-1 from either side: 3 of 3 wraps to 0, -1 of 3 to 2, and
// with a single entry every index gives 0.
TEST(MenuRules, CursorWrapsRoundBothEnds)
{
    const struct
    {
        std::int32_t index, count, wrapped;
    } cases[] = {{1, 3, 1}, {3, 3, 0}, {-1, 3, 2}, {2, 3, 2}, {1, 1, 0}, {-1, 1, 0}, {0, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(menuWrap(c.index, c.count), c.wrapped) << c.index << " of " << c.count;
}

// Expected values follow y + index * (height + 5): 200 + 1 * 45 = 245, 0 + 3 * 37 = 111, and -10 +
// 2 * 5 = 0.
TEST(MenuRules, EntriesStackFivePixelsApart)
{
    const struct
    {
        double y, height;
        std::int32_t index;
        double at;
    } cases[] = {{200, 40, 0, 200}, {200, 40, 1, 245}, {200, 40, 2, 290}, {0, 32, 3, 111}, {-10, 0, 2, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(menuEntryY(c.y, c.height, c.index), c.at);
}

// Entries start at alpha 0, and only the one added with the third argument true shows its on
// picture. No cursor is set until show runs. The key "play" becomes the label "PLAY", and the
// menu's children follow the order of its buttons.
TEST_F(MenuTest, NewEntriesAreInvisibleOffAndLeaveTheCursorAlone)
{
    auto menu = menuOf({"play", "options"});
    menu->addEntry("quit", nullptr, true);
    ASSERT_EQ(menu->buttons.size(), 3U);
    EXPECT_EQ(menu->numChildren(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(menu->getChildAt(i), menu->buttons[static_cast<std::size_t>(i)]);
    EXPECT_EQ(alphas(*menu), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(onEntries(*menu), (std::vector<int>{2}));
    EXPECT_EQ(menu->curButton, nullptr);
    EXPECT_EQ(menu->button_index, 0);
    EXPECT_EQ(menu->buttons[0]->txt->text(), "PLAY");
}

// With the fourth argument true, the entry sets lockText and keeps its key as the label, as
// written.
TEST_F(MenuTest, LockedEntryShowsItsKey)
{
    auto menu = menuOf({});
    menu->addEntry("FRANCAIS", nullptr, false, true);
    EXPECT_EQ(menu->buttons[0]->txt->text(), "FRANCAIS");
    EXPECT_TRUE(menu->buttons[0]->lockText);
}

TEST_F(MenuTest, SetPositionStacksTheEntries)
{
    auto menu = menuOf({"play", "options", "quit"});
    menu->setPosition(100, 200);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu->buttons[static_cast<std::size_t>(i)]->x(), 100);
        // Each entry sits BACK_HEIGHT + 5 below the one before, matching menuEntryY.
        EXPECT_EQ(menu->buttons[static_cast<std::size_t>(i)]->y(), 200 + i * (BACK_HEIGHT + 5));
    }
}

// show puts the cursor on index 0 and turns off the picture that "quit" had on since it was added.
TEST_F(MenuTest, ShowPutsTheCursorOnTheFirstEntry)
{
    auto menu = menuOf({"play", "options"});
    menu->addEntry("quit", nullptr, true);
    menu->show(nullptr);
    EXPECT_EQ(menu->button_index, 0);
    EXPECT_EQ(menu->curButton, menu->buttons[0]);
    EXPECT_EQ(onEntries(*menu), (std::vector<int>{0}));
}

// hide keeps the cursor where it was; the next show moves it back to the first entry, and action
// then runs "play".
TEST_F(MenuTest, ShownAgainAfterTheCursorMovedOpensOnTheFirstEntry)
{
    auto menu = menuOf({"play", "options", "quit"});
    menu->show(nullptr);
    menuSounds([&] {
        menu->next();
        menu->next();
    });
    ASSERT_EQ(menu->button_index, 2);
    menu->hide(nullptr);
    // Lets the fade started by hide run to its end before show is called again.
    advance(1.0);
    menu->show(nullptr);
    EXPECT_EQ(menu->button_index, 0);
    EXPECT_EQ(menu->curButton, menu->buttons[0]);
    EXPECT_EQ(onEntries(*menu), (std::vector<int>{0}));
    menu->action();
    EXPECT_EQ(acted, (std::vector<std::string>{"play"}));
}

// Forward moves from 0 give 1, 2 and then wrap to 0. Backward moves give 2, 1, 0 and wrap to 2
// again. Each move plays the sound exactly once.
TEST_F(MenuTest, NextAndPreviousWrapAndPlayTheSoundOncePerMove)
{
    auto menu = menuOf({"play", "options", "quit"});
    menu->show(nullptr);
    const struct
    {
        bool forward;
        int index;
    } moves[] = {{true, 1}, {true, 2}, {true, 0}, {false, 2}, {false, 1}, {false, 0}, {false, 2}};
    for (const auto& move : moves) {
        const int sounds = menuSounds([&] { move.forward ? menu->next() : menu->previous(); });
        EXPECT_EQ(sounds, 1);
        EXPECT_EQ(menu->button_index, move.index);
        EXPECT_EQ(menu->curButton, menu->buttons[static_cast<std::size_t>(move.index)]);
        EXPECT_EQ(onEntries(*menu), (std::vector<int>{move.index}));
    }
}

// With one entry, wrapping keeps the index at 0, yet each move still plays the sound.
TEST_F(MenuTest, OneEntryStaysOnItselfAndStillPlaysTheSound)
{
    auto menu = menuOf({"back"});
    menu->show(nullptr);
    EXPECT_EQ(menuSounds([&] { menu->next(); }), 1);
    EXPECT_EQ(menu->button_index, 0);
    EXPECT_EQ(menuSounds([&] { menu->previous(); }), 1);
    EXPECT_EQ(menu->button_index, 0);
    EXPECT_EQ(onEntries(*menu), (std::vector<int>{0}));
}

TEST_F(MenuTest, ShowingPlaysNoSound)
{
    auto menu = menuOf({"play", "quit"});
    EXPECT_EQ(menuSounds([&] { menu->show(nullptr); }), 0);
}

// From index 0, previous wraps to 2, so the second action runs "quit".
TEST_F(MenuTest, ActionRunsTheHighlightedEntry)
{
    auto menu = menuOf({"play", "options", "quit"});
    menu->show(nullptr);
    menu->action();
    EXPECT_EQ(menuSounds([&] { menu->previous(); }), 1);
    menu->action();
    EXPECT_EQ(acted, (std::vector<std::string>{"play", "quit"}));
}

// An entry added with a null action makes action throw pf::Failure instead of calling it.
TEST_F(MenuTest, EntryWithoutActionFailsWithAMessage)
{
    auto menu = menuOf({});
    menu->addEntry("play", nullptr);
    menu->show(nullptr);
    EXPECT_THROW(menu->action(), pf::Failure);
}

// A menu that has no entries, or has entries but was never shown, has no cursor. On such a menu
// next, previous and action change nothing, run nothing and play no sound.
TEST_F(MenuTest, NothingMovesOrRunsWithoutACursor)
{
    auto empty = menuOf({});
    auto unshown = menuOf({"play", "options"});
    for (Menu* menu : {empty.get(), unshown.get()}) {
        const int sounds = menuSounds([&] {
            menu->next();
            menu->previous();
            menu->action();
        });
        EXPECT_EQ(sounds, 0);
        EXPECT_EQ(menu->button_index, 0);
        EXPECT_EQ(menu->curButton, nullptr);
    }
    EXPECT_TRUE(acted.empty());
    // Showing an empty menu still leaves the cursor null, and moving or acting afterwards must not
    // throw.
    empty->show(nullptr);
    EXPECT_EQ(empty->curButton, nullptr);
    empty->next();
    empty->action();
}

TEST_F(MenuTest, ShowFadesTheEntriesInWithinHalfASecond)
{
    auto menu = menuOf({"play", "options", "quit"});
    int done = 0;
    menu->show([&] { ++done; });
    // While the fade runs, the menu holds one extra child besides its three entries.
    EXPECT_EQ(menu->numChildren(), 4) << "the fader";
    EXPECT_EQ(alphas(*menu), (std::vector<double>{0, 0, 0}));
    advance(0.25);
    // The midpoint of the fade in: 1 - 2^-5 = 0.96875.
    const double half = 1.0 - std::pow(2.0, -5.0);
    EXPECT_EQ(alphas(*menu), (std::vector<double>{half, half, half}));
    EXPECT_EQ(done, 0);
    // After 0.5 seconds in all, every alpha is 1, the callback has run once and the extra child is
    // removed. A later advance does not run the callback again.
    advance(0.25);
    EXPECT_EQ(alphas(*menu), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(menu->numChildren(), 3) << "the fader is gone";
    advance(1.0);
    EXPECT_EQ(done, 1);
}

// hide fades the alphas from 1 to 0 over one second and leaves the cursor on the entry it had
// reached.
TEST_F(MenuTest, HideFadesTheEntriesOutWithinASecondAndKeepsTheCursor)
{
    auto menu = menuOf({"play", "options", "quit"});
    menu->show(nullptr);
    advance(0.5);
    EXPECT_EQ(menuSounds([&] { menu->next(); }), 1);
    int done = 0;
    menu->hide([&] { ++done; });
    EXPECT_EQ(alphas(*menu), (std::vector<double>{1, 1, 1}));
    advance(0.5);
    // The alpha left after half of the fade out: 2^-5 = 0.03125.
    const double left = std::pow(2.0, -5.0);
    EXPECT_EQ(alphas(*menu), (std::vector<double>{left, left, left}));
    advance(0.5);
    EXPECT_EQ(alphas(*menu), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(menu->numChildren(), 3);
    EXPECT_EQ(menu->button_index, 1);
    EXPECT_EQ(onEntries(*menu), (std::vector<int>{1}));
}

// The menu is destroyed 0.1 seconds into its fade, and later advances never run the callback it
// was given.
TEST_F(MenuTest, AFadeOfAMenuThatIsGoneRunsNothing)
{
    int done = 0;
    {
        auto menu = menuOf({"play"});
        menu->show([&] { ++done; });
        advance(0.1);
    }
    advance(1.0);
    EXPECT_EQ(done, 0);
}

TEST_F(MenuTest, TheScreenThatShowedTheMenuStopsItsFadeWithoutTheCallback)
{
    auto menu = menuOf({"play", "quit"});
    int done = 0;
    {
        // The fade started inside this scope is tagged with the state's tag, so stopOwned can stop
        // it. The alphas then stay where they were and the callback is never called.
        const pf::tween::Actuate::OwnerScope scope(app->state->tag());
        menu->show([&] { ++done; });
    }
    advance(0.1);
    app->state->stopOwned();
    const std::vector<double> stopped = alphas(*menu);
    advance(1.0);
    EXPECT_EQ(alphas(*menu), stopped);
    EXPECT_EQ(done, 0);
}

// After switching to "fr", refreshTexts relabels the plain entries. The locked entry keeps
// "ENGLISH".
TEST_F(MenuTest, RefreshTextsRelabelsAllButLockedEntries)
{
    auto menu = menuOf({"play", "options"});
    menu->addEntry("ENGLISH", nullptr, false, true);
    Language::set("fr");
    menu->refreshTexts();
    std::vector<std::string> labels;
    for (const auto& b : menu->buttons)
        labels.push_back(b->txt->text());
    EXPECT_EQ(labels, (std::vector<std::string>{"JOUER", "REGLAGES", "ENGLISH"}));
}

TEST_F(MenuTest, DisposeEmptiesTheMenuForNewEntries)
{
    auto menu = menuOf({"play", "options", "quit"});
    menu->show(nullptr);
    EXPECT_EQ(menuSounds([&] { menu->next(); }), 1);
    // dispose drops the buttons and the cursor but not the fade from show, which is removed once
    // it ends 0.5 seconds later. The menu then takes new entries and works as before.
    menu->dispose();
    EXPECT_EQ(menu->numChildren(), 1) << "only the running fader";
    EXPECT_TRUE(menu->buttons.empty());
    EXPECT_EQ(menu->curButton, nullptr);
    EXPECT_EQ(menu->button_index, 0);
    advance(0.5);
    EXPECT_EQ(menu->numChildren(), 0);

    menu->addEntry("back", [this] { acted.push_back("back"); });
    menu->show(nullptr);
    EXPECT_EQ(menu->curButton, menu->buttons[0]);
    menu->action();
    EXPECT_EQ(acted, (std::vector<std::string>{"back"}));
}
