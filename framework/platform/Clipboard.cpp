/*
 * Bridges the SDL clipboard and the program's Windows-1252 text, converting in each direction
 * through CodePage.
 */
#include "framework/platform/Clipboard.h"

#include "framework/platform/CodePage.h"

#include <SDL.h>

namespace Zest {

std::string GetClipboardText()
{
    if (!SDL_HasClipboardText())
        return {};
    char* text = SDL_GetClipboardText();
    if (!text)
        return {};
    // The text is converted before SDL_free releases SDL's copy.
    std::string result = Utf8ToCp1252(text);
    SDL_free(text);
    return result;
}

bool SetClipboardText(const std::string& cp1252)
{
    return SDL_SetClipboardText(Cp1252ToUtf8(cp1252).c_str()) == 0;
}

}  // namespace Zest
