/*
 * Converts between SDL key symbols and the key codes that keyboard events carry. It uses two
 * tables: runs of consecutive SDL symbols that map to consecutive codes, and single pairs. Both
 * directions search the runs first and then the pairs, and each takes the first match it finds.
 */
#include "platform/display/KeyCodes.h"

#include <SDL.h>

namespace pf::display {

namespace {

// Runs of SDL symbols whose codes count up from `code`.
struct KeyRun
{
    SDL_Keycode first;
    SDL_Keycode last;
    int code;
};

// Each run needs its SDL symbols to be consecutive, as SDL defines letters, digits and F keys. For
// example, SDLK_c gives 97 + 2 = 99.
constexpr KeyRun kRuns[] = {
    {SDLK_a, SDLK_z, 97},      {SDLK_0, SDLK_9, 48},       {SDLK_F1, SDLK_F12, 112},
    {SDLK_F13, SDLK_F15, 124}, {SDLK_KP_1, SDLK_KP_9, 97},
};

struct KeyPair
{
    SDL_Keycode sdl;
    int code;
};

// Some codes appear twice, such as 15 for both Command keys; the reverse lookup gives the first of
// them.
constexpr KeyPair kSingles[] = {
    {SDLK_BACKSPACE, 8},      {SDLK_TAB, 9},           {SDLK_RETURN, 13},       {SDLK_LGUI, 15},
    {SDLK_RGUI, 15},          {SDLK_LSHIFT, 16},       {SDLK_RSHIFT, 16},       {SDLK_LCTRL, 17},
    {SDLK_RCTRL, 17},         {SDLK_LALT, 18},         {SDLK_RALT, 18},         {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, 27},        {SDLK_SPACE, 32},        {SDLK_PAGEUP, 33},       {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},           {SDLK_HOME, 36},         {SDLK_LEFT, 37},         {SDLK_UP, 38},
    {SDLK_RIGHT, 39},         {SDLK_DOWN, 40},         {SDLK_INSERT, 45},       {SDLK_DELETE, 46},
    {SDLK_KP_0, 96},          {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107},     {SDLK_KP_ENTER, 108},
    {SDLK_KP_MINUS, 109},     {SDLK_KP_PERIOD, 110},   {SDLK_KP_DIVIDE, 111},   {SDLK_SEMICOLON, 186},
    {SDLK_EQUALS, 187},       {SDLK_COMMA, 188},       {SDLK_MINUS, 189},       {SDLK_PERIOD, 190},
    {SDLK_SLASH, 191},        {SDLK_BACKQUOTE, 192},   {SDLK_LEFTBRACKET, 219}, {SDLK_BACKSLASH, 220},
    {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},
};

}  // namespace

int keyCodeFromSdl(int sdlKeycode)
{
    const SDL_Keycode k = sdlKeycode;
    for (const KeyRun& run : kRuns)
        if (k >= run.first && k <= run.last)
            return run.code + (k - run.first);
    for (const KeyPair& pair : kSingles)
        if (pair.sdl == k)
            return pair.code;
    return 0;
}

int sdlKeyFromKeyCode(int keyCode)
{
    for (const KeyRun& run : kRuns)
        if (keyCode >= run.code && keyCode <= run.code + (run.last - run.first))
            return run.first + (keyCode - run.code);
    for (const KeyPair& pair : kSingles)
        if (pair.code == keyCode)
            return pair.sdl;
    // A code that no table holds gives SDLK_UNKNOWN.
    return SDLK_UNKNOWN;
}

}  // namespace pf::display
