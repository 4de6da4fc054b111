#pragma once

namespace Zest {

// The pointer shapes the application shows. Their values are the application's cursor numbers
// (SetCursor, cursorNum, the custom-cursor slots).
enum class CursorShape : int { Arrow = 0, Hand = 1, DraggingHand = 2, TextBeam = 3, NotAllowed = 4, None = 5 };

// Cursor numbers run 0 to CURSOR_SHAPE_COUNT - 1.
inline constexpr int CURSOR_SHAPE_COUNT = 6;

constexpr bool IsCursorNumber(int number)
{
    return number >= 0 && number < CURSOR_SHAPE_COUNT;
}

constexpr int CursorNumber(CursorShape shape)
{
    return static_cast<int>(shape);
}

// The shape of a cursor number; a number outside 0-5 gives the arrow.
constexpr CursorShape ShapeOfCursorNumber(int number)
{
    return IsCursorNumber(number) ? static_cast<CursorShape>(number) : CursorShape::Arrow;
}

}  // namespace Zest
