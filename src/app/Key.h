/*
 * Numeric key codes the game compares events against, plus the shortcut registry that maps action
 * names to bound codes. Codes are plain numbers and several groups share values, so a code alone
 * does not tell which named key produced it.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Key-code names and the registry of named shortcut actions. Letters are their lower-case
// character codes. Every lookup goes through the current language, which may remap a code.
class Key
{
public:
    using Registry = std::map<std::string, std::vector<std::int32_t>>;

    // -1 lies outside Unicode, so characterOf gives it no character; is() treats it like any other
    // bound number.
    static constexpr std::int32_t ANY = -1;
    // Codes 8 to 46 are also character codes: nameOfKey(LEFT) looks up the string "%" (code 37)
    // and returns it when the language has no text there.
    static constexpr std::int32_t BACKSPACE = 8;
    static constexpr std::int32_t TAB = 9;
    static constexpr std::int32_t ENTER = 13;
    static constexpr std::int32_t COMMAND = 15;
    static constexpr std::int32_t SHIFT = 16;
    static constexpr std::int32_t CONTROL = 17;
    static constexpr std::int32_t CAPS_LOCK = 20;
    static constexpr std::int32_t ESCAPE = 27;
    static constexpr std::int32_t SPACE = 32;
    static constexpr std::int32_t PAGE_UP = 33;
    static constexpr std::int32_t PAGE_DOWN = 34;
    static constexpr std::int32_t END = 35;
    static constexpr std::int32_t HOME = 36;
    static constexpr std::int32_t LEFT = 37;
    static constexpr std::int32_t UP = 38;
    static constexpr std::int32_t RIGHT = 39;
    static constexpr std::int32_t DOWN = 40;
    static constexpr std::int32_t INSERT = 45;
    static constexpr std::int32_t DELETE = 46;
    // 106 to 111 are also the codes of the letters J to O.
    static constexpr std::int32_t NUMPAD_MULTIPLY = 106;
    static constexpr std::int32_t NUMPAD_ADD = 107;
    static constexpr std::int32_t NUMPAD_ENTER = 108;
    static constexpr std::int32_t NUMPAD_SUBTRACT = 109;
    static constexpr std::int32_t NUMPAD_DECIMAL = 110;
    static constexpr std::int32_t NUMPAD_DIVIDE = 111;
    // 219 and 221 are the characters Û and Ý, so their names and remaps live under those two-byte
    // strings.
    static constexpr std::int32_t LEFT_SQUARE_BRACKET = 219;
    static constexpr std::int32_t RIGHT_SQUARE_BRACKET = 221;

    // Lower-case character codes 97 to 122; the upper-case codes 65 to 90 match no letter here.
    static constexpr std::int32_t A = 97;
    static constexpr std::int32_t B = 98;
    static constexpr std::int32_t C = 99;
    static constexpr std::int32_t D = 100;
    static constexpr std::int32_t E = 101;
    static constexpr std::int32_t F = 102;
    static constexpr std::int32_t G = 103;
    static constexpr std::int32_t H = 104;
    static constexpr std::int32_t I = 105;
    static constexpr std::int32_t J = 106;
    static constexpr std::int32_t K = 107;
    static constexpr std::int32_t L = 108;
    static constexpr std::int32_t M = 109;
    static constexpr std::int32_t N = 110;
    static constexpr std::int32_t O = 111;
    static constexpr std::int32_t P = 112;
    static constexpr std::int32_t Q = 113;
    static constexpr std::int32_t R = 114;
    static constexpr std::int32_t S = 115;
    static constexpr std::int32_t T = 116;
    static constexpr std::int32_t U = 117;
    static constexpr std::int32_t V = 118;
    static constexpr std::int32_t W = 119;
    static constexpr std::int32_t X = 120;
    static constexpr std::int32_t Y = 121;
    static constexpr std::int32_t Z = 122;

    // The character codes of '0' to '9'.
    static constexpr std::int32_t DIGIT_0 = 48;
    static constexpr std::int32_t DIGIT_1 = 49;
    static constexpr std::int32_t DIGIT_2 = 50;
    static constexpr std::int32_t DIGIT_3 = 51;
    static constexpr std::int32_t DIGIT_4 = 52;
    static constexpr std::int32_t DIGIT_5 = 53;
    static constexpr std::int32_t DIGIT_6 = 54;
    static constexpr std::int32_t DIGIT_7 = 55;
    static constexpr std::int32_t DIGIT_8 = 56;
    static constexpr std::int32_t DIGIT_9 = 57;

    // 96 to 105: NUMPAD_1 to NUMPAD_9 share codes with A to I, so an action bound to A also fires
    // on NUMPAD_1.
    static constexpr std::int32_t NUMPAD_0 = 96;
    static constexpr std::int32_t NUMPAD_1 = 97;
    static constexpr std::int32_t NUMPAD_2 = 98;
    static constexpr std::int32_t NUMPAD_3 = 99;
    static constexpr std::int32_t NUMPAD_4 = 100;
    static constexpr std::int32_t NUMPAD_5 = 101;
    static constexpr std::int32_t NUMPAD_6 = 102;
    static constexpr std::int32_t NUMPAD_7 = 103;
    static constexpr std::int32_t NUMPAD_8 = 104;
    static constexpr std::int32_t NUMPAD_9 = 105;

    // 112 to 126: F1 to F11 share codes with P to Z, and F12 to F15 are the characters '{', '|',
    // '}' and '~'.
    static constexpr std::int32_t F1 = 112;
    static constexpr std::int32_t F2 = 113;
    static constexpr std::int32_t F3 = 114;
    static constexpr std::int32_t F4 = 115;
    static constexpr std::int32_t F5 = 116;
    static constexpr std::int32_t F6 = 117;
    static constexpr std::int32_t F7 = 118;
    static constexpr std::int32_t F8 = 119;
    static constexpr std::int32_t F9 = 120;
    static constexpr std::int32_t F10 = 121;
    static constexpr std::int32_t F11 = 122;
    static constexpr std::int32_t F12 = 123;
    static constexpr std::int32_t F13 = 124;
    static constexpr std::int32_t F14 = 125;
    static constexpr std::int32_t F15 = 126;

    Key() = delete;

    // The current language's text under the code's one-character string, else that string.
    static std::string nameOfKey(std::int32_t code);

    // Creates the registry on first use and appends the code, even one already bound to that
    // action.
    static void registerShortcut(const std::string& action, std::int32_t code);
    // Appends copies of the codes of `from` to `action`.
    static void registerShortcuts(const std::string& action, const std::string& from);
    // Empties a registered action; an unknown action stays unknown.
    static void reset(const std::string& action);
    // False before any registration or for an unknown action; otherwise true when any bound code,
    // after its language remap, equals `code`.
    static bool is(const std::string& action, std::int32_t code);

    // Null until the first registration.
    static const std::optional<Registry>& shortcuts();
    // Back to the start of the program: no registry.
    static void resetState();
};
