/*
 * Checks how raw input becomes one game input in each input state. Keys are routed through their
 * binding flags, pad buttons by id, and pad directions as moves, and the playing and time-up flags
 * hold some of them back. The file also checks that keyBindingOf reads a key's flags from the Key
 * shortcut registry, that a move input maps to a direction, and which inputs are kept for play
 * during an interlude. The routing functions are pure: they take the state, the input and the
 * flags, and the table rows are grouped to show the order in which rules are tried.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Language.h"
#include "game/MoveRouting.h"

namespace {

// The routing recognises Escape by this code, while the other rows are decided by the binding
// flags. The other literal codes in the tables therefore only label failures.
constexpr std::int32_t ESC = 27;
constexpr std::int32_t OTHER = 120;  // a key bound to nothing

// These bindings mirror what the registry reports: each horizontal and vertical direction also
// carries previous or next, as keyBindingOf shows for Q and D.
const KeyBinding NOTHING{};
const KeyBinding ACTIVATE{.activate = true};
const KeyBinding LEFT{.left = true, .previous = true};
const KeyBinding RIGHT{.right = true, .next = true};
const KeyBinding UP{.up = true, .previous = true};
const KeyBinding DOWN{.down = true, .next = true};
const KeyBinding PREVIOUS{.previous = true};
const KeyBinding NEXT{.next = true};

// FREE has both flags clear. PLAYING means an action is playing out, and TIME_UP means the
// countdown has run out.
const InputFlags FREE{};
const InputFlags PLAYING{.playingAction = true};
const InputFlags TIME_UP{.timeUp = true};

// Gives a readable state name for failure messages. The fallback covers a value outside the enum.
const char* nameOf(InputState state)
{
    switch (state) {
    case InputState::ChooseMove: return "ChooseMove";
    case InputState::WaitText: return "WaitText";
    case InputState::WaitExitMenu: return "WaitExitMenu";
    case InputState::Other: return "Other";
    }
    return "?";
}

}  // namespace

TEST(MoveRouting, KeysByStateInTableOrder)
{
    const struct
    {
        InputState state;
        std::int32_t code;
        // The key's flags are passed in ready-made rather than read from the registry, so these
        // tables need no Key state.
        KeyBinding bound;
        InputFlags flags;
        // The routing maps each case to exactly one game input, and None means the key is ignored.
        GameInput expected;
    } cases[] = {
        // An action playing out holds every key back, Escape included.
        {InputState::ChooseMove, ESC, NOTHING, PLAYING, GameInput::None},
        {InputState::ChooseMove, 32, ACTIVATE, PLAYING, GameInput::None},
        {InputState::ChooseMove, 37, LEFT, PLAYING, GameInput::None},
        // Escape is tested before the time-out row.
        {InputState::ChooseMove, ESC, NOTHING, FREE, GameInput::ExitMenu},
        {InputState::ChooseMove, ESC, NOTHING, TIME_UP, GameInput::ExitMenu},
        {InputState::ChooseMove, 32, ACTIVATE, TIME_UP, GameInput::None},
        {InputState::ChooseMove, 39, RIGHT, TIME_UP, GameInput::None},
        {InputState::ChooseMove, 32, ACTIVATE, FREE, GameInput::PlayAction},
        {InputState::ChooseMove, 37, LEFT, FREE, GameInput::MoveLeft},
        {InputState::ChooseMove, 39, RIGHT, FREE, GameInput::MoveRight},
        {InputState::ChooseMove, 38, UP, FREE, GameInput::MoveUp},
        {InputState::ChooseMove, 40, DOWN, FREE, GameInput::MoveDown},
        {InputState::ChooseMove, OTHER, NOTHING, FREE, GameInput::None},
        // "previous" and "next" alone move nothing.
        {InputState::ChooseMove, OTHER, PREVIOUS, FREE, GameInput::None},
        // A key bound to activate and to a direction activates: activate is the
        // earlier row.
        {InputState::ChooseMove, OTHER, KeyBinding{.activate = true, .left = true}, FREE, GameInput::PlayAction},
        // Left wins over right for a key bound to both.
        {InputState::ChooseMove, OTHER, KeyBinding{.left = true, .right = true}, FREE, GameInput::MoveLeft},
        {InputState::ChooseMove, OTHER, KeyBinding{.right = true, .up = true}, FREE, GameInput::MoveRight},
        {InputState::ChooseMove, OTHER, KeyBinding{.up = true, .down = true}, FREE, GameInput::MoveUp},

        // A text: activate or an arrow hides it, Escape skips every later text.
        {InputState::WaitText, 32, ACTIVATE, FREE, GameInput::HideText},
        {InputState::WaitText, 37, LEFT, FREE, GameInput::HideText},
        {InputState::WaitText, 39, RIGHT, FREE, GameInput::HideText},
        {InputState::WaitText, 38, UP, FREE, GameInput::HideText},
        {InputState::WaitText, 40, DOWN, FREE, GameInput::HideText},
        {InputState::WaitText, ESC, NOTHING, FREE, GameInput::SkipTexts},
        {InputState::WaitText, ESC, NOTHING, TIME_UP, GameInput::SkipTexts},
        {InputState::WaitText, 32, ACTIVATE, PLAYING, GameInput::HideText},
        {InputState::WaitText, OTHER, NOTHING, FREE, GameInput::None},
        {InputState::WaitText, OTHER, NEXT, FREE, GameInput::None},
        // Escape bound to activate hides before it skips.
        {InputState::WaitText, ESC, ACTIVATE, FREE, GameInput::HideText},

        // The escape menu.
        {InputState::WaitExitMenu, 37, LEFT, FREE, GameInput::MenuPrevious},
        {InputState::WaitExitMenu, 38, UP, FREE, GameInput::MenuPrevious},
        {InputState::WaitExitMenu, 39, RIGHT, FREE, GameInput::MenuNext},
        {InputState::WaitExitMenu, 40, DOWN, FREE, GameInput::MenuNext},
        {InputState::WaitExitMenu, 13, ACTIVATE, FREE, GameInput::MenuAction},
        {InputState::WaitExitMenu, 13, ACTIVATE, TIME_UP, GameInput::MenuAction},
        {InputState::WaitExitMenu, ESC, NOTHING, FREE, GameInput::None},
        {InputState::WaitExitMenu, OTHER, KeyBinding{.activate = true, .next = true}, FREE, GameInput::MenuNext},
        {InputState::WaitExitMenu, OTHER, KeyBinding{.previous = true, .next = true}, FREE, GameInput::MenuPrevious},

        // Any other state takes no key.
        {InputState::Other, ESC, NOTHING, FREE, GameInput::None},
        {InputState::Other, 32, ACTIVATE, FREE, GameInput::None},
        {InputState::Other, 37, LEFT, FREE, GameInput::None},
    };
    // In ChooseMove the rules run in this order. The playing flag blocks everything. Then Escape
    // opens the exit menu even when time is up. Then time up blocks the rest. Then activate, left,
    // right, up and down are tried, and the first set flag wins. In WaitText a direction or
    // activate hides the text before Escape would skip, and previous or next alone does nothing.
    // In WaitExitMenu previous is tried before next and both before activate, and Escape does
    // nothing.
    for (const auto& c : cases)
        EXPECT_EQ(routeKey(c.state, c.code, c.bound, c.flags), c.expected)
            << nameOf(c.state) << " code " << c.code << " timeUp " << c.flags.timeUp << " playing "
            << c.flags.playingAction;
}

TEST(MoveRouting, PadButtonsByState)
{
    // A and B are the only buttons with a route; X and Y give None in every tested state.
    const std::int32_t A = Joystick::XBOX_A;
    const std::int32_t B = Joystick::XBOX_B;
    // In WaitText and ChooseMove, time up blocks A, but the exit menu still takes it. B ignores
    // both flags: it skips texts in WaitText and opens the exit menu in ChooseMove. Neither button
    // checks the playing flag, unlike the keys.
    const struct
    {
        InputState state;
        std::int32_t id;
        InputFlags flags;
        GameInput expected;
    } cases[] = {
        {InputState::ChooseMove, A, FREE, GameInput::PlayAction},
        {InputState::ChooseMove, A, TIME_UP, GameInput::None},
        // The buttons do not look at the activation flag.
        {InputState::ChooseMove, A, PLAYING, GameInput::PlayAction},
        {InputState::WaitText, A, FREE, GameInput::HideText},
        {InputState::WaitText, A, TIME_UP, GameInput::None},
        {InputState::WaitExitMenu, A, FREE, GameInput::MenuAction},
        {InputState::WaitExitMenu, A, TIME_UP, GameInput::MenuAction},
        {InputState::Other, A, FREE, GameInput::None},
        {InputState::WaitText, B, FREE, GameInput::SkipTexts},
        {InputState::WaitText, B, TIME_UP, GameInput::SkipTexts},
        {InputState::ChooseMove, B, FREE, GameInput::ExitMenu},
        {InputState::ChooseMove, B, TIME_UP, GameInput::ExitMenu},
        {InputState::ChooseMove, B, PLAYING, GameInput::ExitMenu},
        // B is not Escape in the escape menu: it does not go back.
        {InputState::WaitExitMenu, B, FREE, GameInput::None},
        {InputState::Other, B, FREE, GameInput::None},
        {InputState::ChooseMove, Joystick::XBOX_X, FREE, GameInput::None},
        {InputState::WaitText, Joystick::XBOX_Y, FREE, GameInput::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(routeButton(c.state, c.id, c.flags), c.expected)
            << nameOf(c.state) << " button " << c.id << " timeUp " << c.flags.timeUp;
}

TEST(MoveRouting, PadDirectionsByState)
{
    // In ChooseMove directions become moves unless time is up. In the exit menu, down and right
    // mean next and up and left mean previous, whatever the flags. WaitText and Other ignore them.
    const struct
    {
        InputState state;
        MOVE direction;
        InputFlags flags;
        GameInput expected;
    } cases[] = {
        {InputState::ChooseMove, MOVE::MOVE_LEFT, FREE, GameInput::MoveLeft},
        {InputState::ChooseMove, MOVE::MOVE_RIGHT, FREE, GameInput::MoveRight},
        {InputState::ChooseMove, MOVE::MOVE_UP, FREE, GameInput::MoveUp},
        {InputState::ChooseMove, MOVE::MOVE_DOWN, FREE, GameInput::MoveDown},
        // Pad directions do not look at the activation flag.
        {InputState::ChooseMove, MOVE::MOVE_DOWN, PLAYING, GameInput::MoveDown},
        {InputState::ChooseMove, MOVE::MOVE_LEFT, TIME_UP, GameInput::None},
        {InputState::WaitExitMenu, MOVE::MOVE_DOWN, FREE, GameInput::MenuNext},
        {InputState::WaitExitMenu, MOVE::MOVE_RIGHT, FREE, GameInput::MenuNext},
        {InputState::WaitExitMenu, MOVE::MOVE_UP, FREE, GameInput::MenuPrevious},
        {InputState::WaitExitMenu, MOVE::MOVE_LEFT, TIME_UP, GameInput::MenuPrevious},
        // A pad direction does not dismiss a text.
        {InputState::WaitText, MOVE::MOVE_LEFT, FREE, GameInput::None},
        {InputState::Other, MOVE::MOVE_UP, FREE, GameInput::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(routePad(c.state, c.direction, c.flags), c.expected)
            << nameOf(c.state) << " direction " << static_cast<int>(c.direction);
}

TEST(MoveRouting, BindingOfAKeyFollowsTheRegistry)
{
    // Key and Language keep shared state, so both are reset before registering and again at the
    // end. This way the registry holds only what this test adds.
    Key::resetState();
    Language::resetState();
    Language::load({{"en", ""}});
    // The arrow actions as the screens register them: the arrow key and the
    // player's own key.
    const std::int32_t arrows[] = {Key::LEFT, Key::RIGHT, Key::UP, Key::DOWN};
    const std::int32_t own[] = {Key::Q, Key::D, Key::Z, Key::S};
    // Each arrow action name is registered for both the arrow key and the matching letter, so a
    // letter's binding is found through the arrow's name.
    for (int i = 0; i < 4; ++i) {
        Key::registerShortcut(Key::nameOfKey(arrows[i]), arrows[i]);
        Key::registerShortcut(Key::nameOfKey(arrows[i]), own[i]);
    }
    Key::registerShortcut("activate", Key::SPACE);
    // next and previous are registered through the right and left arrow names. So Q reads as left
    // and previous, and D as right and next.
    Key::registerShortcuts("next", Key::nameOfKey(Key::RIGHT));
    Key::registerShortcuts("previous", Key::nameOfKey(Key::LEFT));

    const KeyBinding q = keyBindingOf(Key::Q);
    EXPECT_TRUE(q.left);
    EXPECT_TRUE(q.previous);
    EXPECT_FALSE(q.right || q.up || q.down || q.activate || q.next);
    const KeyBinding d = keyBindingOf(Key::D);
    EXPECT_TRUE(d.right && d.next);
    EXPECT_FALSE(d.left);
    EXPECT_TRUE(keyBindingOf(Key::Z).up);
    EXPECT_TRUE(keyBindingOf(Key::S).down);
    EXPECT_TRUE(keyBindingOf(Key::SPACE).activate);
    // W was never registered, so every flag of its binding is false.
    const KeyBinding w = keyBindingOf(Key::W);
    EXPECT_FALSE(w.left || w.right || w.up || w.down || w.activate || w.previous || w.next);
    Key::resetState();
    Language::resetState();
}

TEST(MoveRouting, DirectionOfAMoveInput)
{
    EXPECT_EQ(directionOf(GameInput::MoveLeft), MOVE::MOVE_LEFT);
    EXPECT_EQ(directionOf(GameInput::MoveRight), MOVE::MOVE_RIGHT);
    EXPECT_EQ(directionOf(GameInput::MoveUp), MOVE::MOVE_UP);
    EXPECT_EQ(directionOf(GameInput::MoveDown), MOVE::MOVE_DOWN);
    // Any input other than the four moves throws instead of returning a default direction.
    EXPECT_ANY_THROW(directionOf(GameInput::PlayAction));
}

TEST(MoveRouting, OnlyMovesAndTheActivationAreKeptForPlayWhileItIsInSight)
{
    // Input is kept only when the first two flags are set and the third is clear. The letGo rows
    // clear the first or the second flag, or set the third, and each drops even PlayAction.
    const Interlude waitingInSight{true, true, false};
    for (const GameInput kept :
         {GameInput::PlayAction, GameInput::MoveLeft, GameInput::MoveRight, GameInput::MoveUp, GameInput::MoveDown})
        EXPECT_TRUE(keptForPlay(kept, waitingInSight));
    // Exit, text and menu inputs are never kept for play, even in an interlude that keeps moves.
    for (const GameInput other : {GameInput::None, GameInput::ExitMenu, GameInput::HideText, GameInput::SkipTexts,
                                  GameInput::MenuPrevious, GameInput::MenuNext, GameInput::MenuAction})
        EXPECT_FALSE(keptForPlay(other, waitingInSight));

    const struct
    {
        const char* name;
        Interlude now;
    } letGo[] = {
        {"a state that takes input or a slide under way", {false, true, false}},
        {"play covered by the curtain or the flash", {true, false, false}},
        {"time up", {true, true, true}},
    };
    for (const auto& c : letGo)
        EXPECT_FALSE(keptForPlay(GameInput::PlayAction, c.now)) << c.name;
}
