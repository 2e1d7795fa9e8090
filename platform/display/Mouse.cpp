/*
 * Keeps the pointer choice even before video starts and applies it once SDL video is initialised.
 */
#include "platform/display/Mouse.h"

#include <SDL.h>

namespace pf::display {

namespace {

bool hidden = false;

}  // namespace

void Mouse::hide()
{
    hidden = true;
    apply();
}

void Mouse::show()
{
    hidden = false;
    apply();
}

void Mouse::apply()
{
    // Before video is initialised, this only records the choice.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
}

}  // namespace pf::display
