/*
 * Maps an SDL key code to the desktop virtual key number: letters, digits, function keys and
 * keypad digits by their offset from the first code of each range, every other key through a
 * lookup table, and 0 for any key neither covers.
 */
#include "framework/platform/KeyCodes.h"

#include <SDL.h>

#include <unordered_map>

namespace Zest {

namespace {

const std::unordered_map<SDL_Keycode, int>& KeyTable()
{
    // Built once, on the first call; left and right Shift, Control and Alt, and keypad Enter, each
    // collapse onto one code.
    static const std::unordered_map<SDL_Keycode, int> table = {
        {SDLK_BACKSPACE, KeyBack}, {SDLK_TAB, KeyTab}, {SDLK_RETURN, KeyReturn}, {SDLK_KP_ENTER, KeyReturn},
        {SDLK_LSHIFT, KeyShift}, {SDLK_RSHIFT, KeyShift}, {SDLK_LCTRL, KeyControl}, {SDLK_RCTRL, KeyControl},
        {SDLK_LALT, KeyAlt}, {SDLK_RALT, KeyAlt}, {SDLK_PAUSE, KeyPause}, {SDLK_CAPSLOCK, KeyCapital},
        {SDLK_ESCAPE, KeyEscape}, {SDLK_SPACE, KeySpace}, {SDLK_PAGEUP, KeyPageUp}, {SDLK_PAGEDOWN, KeyPageDown},
        {SDLK_END, KeyEnd}, {SDLK_HOME, KeyHome}, {SDLK_LEFT, KeyLeft}, {SDLK_UP, KeyUp},
        {SDLK_RIGHT, KeyRight}, {SDLK_DOWN, KeyDown}, {SDLK_INSERT, KeyInsert}, {SDLK_DELETE, KeyDelete},
        {SDLK_KP_MULTIPLY, KeyMultiply}, {SDLK_KP_PLUS, KeyAdd}, {SDLK_KP_MINUS, KeySubtract},
        {SDLK_KP_PERIOD, KeyDecimal}, {SDLK_KP_DIVIDE, KeyDivide},
        {SDLK_SEMICOLON, 186}, {SDLK_EQUALS, 187}, {SDLK_COMMA, 188}, {SDLK_MINUS, 189},
        {SDLK_PERIOD, 190}, {SDLK_SLASH, 191}, {SDLK_BACKQUOTE, 192}, {SDLK_LEFTBRACKET, 219},
        {SDLK_BACKSLASH, 220}, {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},
    };
    return table;
}

}  // namespace

int VirtualKeyFromSdl(std::int32_t sdlKeycode)
{
    // Offset from the start of the range: SDLK_c is two past SDLK_a, which gives KeyA + 2 = 67.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
        return KeyA + (sdlKeycode - SDLK_a);
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
        return Key0 + (sdlKeycode - SDLK_0);
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12)
        return KeyF1 + (sdlKeycode - SDLK_F1);
    // Keypad 1 to 9 start one past KeyNumpad0, so SDLK_KP_3 gives 96 + 1 + 2 = 99; keypad 0 is
    // matched on its own below.
    if (sdlKeycode >= SDLK_KP_1 && sdlKeycode <= SDLK_KP_9)
        return KeyNumpad0 + 1 + (sdlKeycode - SDLK_KP_1);
    if (sdlKeycode == SDLK_KP_0)
        return KeyNumpad0;
    const auto& table = KeyTable();
    const auto it = table.find(sdlKeycode);
    return it == table.end() ? 0 : it->second;
}

}  // namespace Zest
