/*
 * Checks the two-way mapping between SDL keycodes and the game's integer key codes, and that keys
 * injected into a headless stage arrive as keyDown and keyUp events carrying those codes. One
 * table of SDL key and expected code pairs drives three tests: the forward mapping, the reverse
 * mapping round-tripped through the forward one, and injection through the stage. Rows with code 0
 * stand for keys the game gives no code, and are skipped wherever a reverse lookup is needed. A
 * last test checks that injecting a code no key gives throws pf::Failure.
 */
#include "HeadlessStage.h"

#include "platform/display/KeyCodes.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/sys/Failure.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <vector>

using pf::display::Event;
using pf::display::KeyboardEvent;
using pf::display::keyCodeFromSdl;
using pf::display::sdlKeyFromKeyCode;

namespace {

// One row of the table: an SDL keycode and the code keyCodeFromSdl must give for it, with 0
// meaning the key has no game code.
struct KeyCase
{
    SDL_Keycode sdl;
    int code;
};

// Several SDL keys share a code (left and right shift, control and GUI; letters and numpad keys
// such as a and numpad 1, both 97), so the reverse lookup cannot return every row's own key; the
// tests only ask that it return some key that maps back to the same code.
const KeyCase kKeys[] = {
    {SDLK_a, 97},
    {SDLK_m, 109},
    {SDLK_z, 122},
    {SDLK_0, 48},
    {SDLK_9, 57},
    {SDLK_BACKSPACE, 8},
    {SDLK_TAB, 9},
    {SDLK_RETURN, 13},
    {SDLK_LGUI, 15},
    {SDLK_RGUI, 15},
    {SDLK_LSHIFT, 16},
    {SDLK_RSHIFT, 16},
    {SDLK_LCTRL, 17},
    {SDLK_RCTRL, 17},
    {SDLK_LALT, 18},
    {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, 27},
    {SDLK_SPACE, 32},
    {SDLK_PAGEUP, 33},
    {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},
    {SDLK_HOME, 36},
    {SDLK_LEFT, 37},
    {SDLK_UP, 38},
    {SDLK_RIGHT, 39},
    {SDLK_DOWN, 40},
    {SDLK_INSERT, 45},
    {SDLK_DELETE, 46},
    {SDLK_KP_0, 96},
    {SDLK_KP_1, 97},
    {SDLK_KP_9, 105},
    {SDLK_KP_MULTIPLY, 106},
    {SDLK_KP_PLUS, 107},
    {SDLK_KP_ENTER, 108},
    {SDLK_KP_MINUS, 109},
    {SDLK_KP_PERIOD, 110},
    {SDLK_KP_DIVIDE, 111},
    {SDLK_F1, 112},
    {SDLK_F12, 123},
    {SDLK_F13, 124},
    {SDLK_F15, 126},
    {SDLK_SEMICOLON, 186},
    {SDLK_EQUALS, 187},
    {SDLK_COMMA, 188},
    {SDLK_MINUS, 189},
    {SDLK_PERIOD, 190},
    {SDLK_SLASH, 191},
    {SDLK_BACKQUOTE, 192},
    {SDLK_LEFTBRACKET, 219},
    {SDLK_BACKSLASH, 220},
    {SDLK_RIGHTBRACKET, 221},
    {SDLK_QUOTE, 222},
    {SDLK_F16, 0},
    {SDLK_PRINTSCREEN, 0},
    {SDLK_UNKNOWN, 0},
};

}  // namespace

TEST(KeyCodes, EverySdlKeyMapsToTheGamesCode)
{
    // SDL_GetKeyName labels a failing row with the key's name rather than its raw keycode.
    for (const KeyCase& k : kKeys)
        EXPECT_EQ(keyCodeFromSdl(k.sdl), k.code) << SDL_GetKeyName(k.sdl);
}

TEST(KeyCodes, EveryCodeOfTheTableNamesAKeyThatGivesItBack)
{
    for (const KeyCase& k : kKeys) {
        // Code 0 is the answer for keys without a code, so there is no key to look up for it.
        if (k.code == 0)
            continue;
        // The key returned may differ from k.sdl where codes are shared; only the round trip back
        // to the same code is required.
        const int key = sdlKeyFromKeyCode(k.code);
        EXPECT_NE(key, SDLK_UNKNOWN) << k.code;
        EXPECT_EQ(keyCodeFromSdl(key), k.code) << SDL_GetKeyName(key);
    }
    // Letters come before the numpad digits that share their codes.
    EXPECT_EQ(sdlKeyFromKeyCode(97), SDLK_a);
    // 105 is both i and numpad 9, and the letter is returned.
    EXPECT_EQ(sdlKeyFromKeyCode(105), SDLK_i);
    // No letter has 96, so numpad 0 is the key returned.
    EXPECT_EQ(sdlKeyFromKeyCode(96), SDLK_KP_0);
    // Values below and between the table's codes (1, 47), just past its ranges (127, 185, 223),
    // negative or far out all give SDLK_UNKNOWN.
    for (const int none : {0, -1, 1, 47, 127, 185, 223, 1000})
        EXPECT_EQ(sdlKeyFromKeyCode(none), SDLK_UNKNOWN) << none;
}

TEST(KeyCodes, InjectedKeysReachTheStageWithTheirCodes)
{
    auto stage = makeHeadlessStage();
    std::vector<std::pair<std::string, int>> seen;
    // Both event types feed one recorder, so the test checks their order as well as their codes.
    for (const char* type : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP})
        stage->addEventListener(type,
                                [&](Event& e) { seen.emplace_back(e.type, static_cast<KeyboardEvent&>(e).keyCode); });
    for (const KeyCase& k : kKeys) {
        if (k.code == 0)
            continue;
        // Cleared for each key so the comparison sees only this key's two events.
        seen.clear();
        stage->injectKey(k.code, true);
        stage->injectKey(k.code, false);
        // A single step after both injections; by then the listener must have seen the press and
        // the release, in that order.
        stage->step();
        const std::vector<std::pair<std::string, int>> expected{{"keyDown", k.code}, {"keyUp", k.code}};
        EXPECT_EQ(seen, expected) << k.code;
    }
}

TEST(KeyCodes, InjectingACodeThatNoKeyGivesFails)
{
    auto stage = makeHeadlessStage();
    // 0 and 500 are codes no SDL key maps to, so the stage cannot turn them into a key and throws.
    EXPECT_THROW(stage->injectKey(0, true), pf::Failure);
    EXPECT_THROW(stage->injectKey(500, true), pf::Failure);
}
