/*
 * Builds the cursors once: three come from the desktop's own set and two are drawn from the text
 * rows below. Show then switches between them. Show picks a slot by the shape's numeric value, so
 * the slot order in the constructor must follow CursorShape. It tracks whether the pointer is
 * visible and which shape is current, so SDL is called only when something changes. The destructor
 * frees every slot that holds a cursor.
 */
#include "framework/platform/SystemCursors.h"

#include <SDL.h>

#include <cstdint>
#include <string>

namespace Zest {

namespace {

// 'X' black, '.' white, ' ' transparent; rows shorter than 32 are padded with transparency.
constexpr const char* kHand[] = {
    "", "", "",
    "          XXX",
    "         X...X",
    "         X...X",
    "         X...X",
    "         X...X",
    "         X...XXXX",
    "         X...X...XXX",
    "         X...X...X..XX",
    "     XXX X...X...X..X.X",
    "    X...XX.......X..X..X",
    "    X....X..........X..X",
    "     X...X.............X",
    "      X................X",
    "      X................X",
    "       X..............X",
    "       X..............X",
    "        X.............X",
    "        X............X",
    "         X...........X",
    "         X...........X",
    "         XXXXXXXXXXXXX",
};

constexpr const char* kDraggingHand[] = {
    "", "", "", "", "", "",
    "            XX XX XX",
    "           X..X..X..XX",
    "           X..X..X..X.X",
    "        XX X........X..X",
    "       X..XX...........X",
    "       X...X...........X",
    "        X..............X",
    "         X.............X",
    "         X............X",
    "          X...........X",
    "          X...........X",
    "          XXXXXXXXXXXXX",
};

// Rows must not exceed 32, because data and mask hold exactly 32 rows of 4 bytes.
template <std::size_t Rows>
SDL_Cursor* MakeCursor(const char* const (&rows)[Rows], int hotX, int hotY)
{
    std::uint8_t data[32 * 4] = {};
    std::uint8_t mask[32 * 4] = {};
    for (std::size_t y = 0; y < Rows; ++y) {
        const std::string row = rows[y];
        for (std::size_t x = 0; x < row.size() && x < 32; ++x) {
            // Within a byte the leftmost pixel is the most significant bit. For example, x = 11
            // falls in byte y * 4 + 1 with bit 0x80 >> 3 = 0x10.
            const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
            const std::size_t at = y * 4 + x / 8;
            // 'X' sets both data and mask (black), '.' sets the mask only (white), and a blank
            // sets neither (transparent). Rows past the end of the table stay zero, which makes
            // them transparent.
            if (row[x] == 'X')
                data[at] |= bit;
            if (row[x] != ' ')
                mask[at] |= bit;
        }
    }
    // SDL_CreateCursor can return null. Show then falls back to slot 0.
    return SDL_CreateCursor(data, mask, 32, 32, hotX, hotY);
}

}  // namespace

SystemCursors::SystemCursors()
{
    cursors[0] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    cursors[1] = MakeCursor(kHand, 11, 4);
    cursors[2] = MakeCursor(kDraggingHand, 15, 10);
    cursors[3] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
    cursors[4] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_NO);
}

SystemCursors::~SystemCursors()
{
    for (SDL_Cursor* cursor : cursors) {
        // A null slot (a cursor that could not be created) is skipped.
        if (cursor)
            SDL_FreeCursor(cursor);
    }
}

void SystemCursors::Show(CursorShape shape)
{
    const bool wantShown = shape != CursorShape::None;
    // SDL_ShowCursor is called only when visibility actually flips.
    if (wantShown != shown) {
        SDL_ShowCursor(wantShown ? SDL_ENABLE : SDL_DISABLE);
        shown = wantShown;
    }
    // current is updated even for None. So Show(Hand), then Show(None), then Show(Hand) sets the
    // hand again after the pointer reappears.
    if (wantShown && shape != current) {
        SDL_Cursor* cursor = cursors[static_cast<std::size_t>(shape)];
        SDL_SetCursor(cursor ? cursor : cursors[0]);
    }
    current = shape;
}

}  // namespace Zest
