#pragma once

namespace pf::display {

// The key code a keyboard event carries for an SDL key symbol (SDL_Keycode):
// letters 97-122 whatever the shift state, digits 48-57, Backspace 8, Tab 9, Enter 13,
// Command 15, Shift 16, Control 17, Alt 18, Caps Lock 20, Escape 27, Space 32,
// Page Up/Down 33/34, End 35, Home 36, arrows 37-40 (left, up, right, down), Insert 45,
// Delete 46, numpad digits 96-105, numpad * + Enter - . / 106-111, F1-F15 112-126,
// ; = , - . / ` 186-192, [ \ ] ' 219-222. Any other key gives 0.
int keyCodeFromSdl(int sdlKeycode);

// An SDL key symbol that gives this key code; where several do (97-105 are letters and
// numpad digits alike), the first in the list above. 0 when no key gives the code.
int sdlKeyFromKeyCode(int keyCode);

}  // namespace pf::display
