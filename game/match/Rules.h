#pragma once

namespace Vantro {

// Card width and height on the table, in pixels.
inline constexpr int CardWidth = 61;
inline constexpr int CardHeight = 74;
// Logical size of a card a flip lays on a centre pile (never hit-tested, so it differs harmlessly).
inline constexpr int FlippedCardWidth = 71;
inline constexpr int FlippedCardHeight = 96;

// Ranks one apart may be laid on each other; 1 and 13 are neighbours; equal ranks never are.
constexpr bool IsAdjacent(int a, int b)
{
    return a == b - 1 || a == b + 1 || (a == 1 && b == 13) || (a == 13 && b == 1);
}

// A released card at (cx, cy) is over the pile at (px, py); the bounds are strict.
constexpr bool IsOverPile(int cx, int cy, int px, int py)
{
    return px - CardWidth < cx && cx < px + CardWidth && py - CardHeight < cy && cy < py + CardHeight;
}

// Points for a player play made with `chain` player plays since the computer's last one:
// 1, 11, 21, 31, ...
constexpr int PlayScore(int chain)
{
    return 10 * chain + 1;
}

// Point (x, y) inside the rectangle at (left, top), both ends of each side included.
constexpr bool InClosedRect(int x, int y, int left, int top, int width, int height)
{
    return x >= left && x <= left + width && y >= top && y <= top + height;
}

}  // namespace Vantro
