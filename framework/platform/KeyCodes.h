#pragma once

#include <cstdint>

namespace Zest {

// Virtual key codes, in the desktop numbering the widgets were written against.
enum VirtualKey : int {
    KeyBack = 8,
    KeyTab = 9,
    KeyReturn = 13,
    KeyShift = 16,
    KeyControl = 17,
    KeyAlt = 18,
    KeyPause = 19,
    KeyCapital = 20,
    KeyEscape = 27,
    KeySpace = 32,
    KeyPageUp = 33,
    KeyPageDown = 34,
    KeyEnd = 35,
    KeyHome = 36,
    KeyLeft = 37,
    KeyUp = 38,
    KeyRight = 39,
    KeyDown = 40,
    KeyInsert = 45,
    KeyDelete = 46,
    Key0 = 48,
    KeyA = 65,
    KeyNumpad0 = 96,
    KeyMultiply = 106,
    KeyAdd = 107,
    KeySubtract = 109,
    KeyDecimal = 110,
    KeyDivide = 111,
    KeyF1 = 112,
    KeyF2 = 113,
    KeyF3 = 114,
    KeyF4 = 115,
    KeyF8 = 119,
    KeyF9 = 120,
    KeyF10 = 121,
    KeyF11 = 122,
    KeyF12 = 123,
};

// The virtual key code for an SDL key code (SDL_Keycode), or 0 for keys the game has no code for.
// Letters map to their upper-case code whatever the keyboard layout produced.
int VirtualKeyFromSdl(std::int32_t sdlKeycode);

}  // namespace Zest
