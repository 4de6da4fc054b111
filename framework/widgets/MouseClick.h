#pragma once

namespace Zest {

// The buttons as the four-argument mouse forms of Widget number them.
enum class MouseButton : int { Left = 0, Right = 1, Middle = 2 };

// The signed click counts that MouseDown and MouseUp carry.
inline constexpr int LEFT_CLICK = 1;
inline constexpr int LEFT_DOUBLE_CLICK = 2;
inline constexpr int RIGHT_CLICK = -1;
inline constexpr int RIGHT_DOUBLE_CLICK = -2;
inline constexpr int MIDDLE_CLICK = 3;

// A click count taken apart: which button, and how many clicks (1, or 2 for a double-click).
struct MouseClick {
    MouseButton button = MouseButton::Left;
    int clicks = 1;

    constexpr bool operator==(const MouseClick&) const = default;
};

// 3 is the middle button; negative counts are the right button (clicks = -count); any other
// count is the left button with that many clicks.
constexpr MouseClick DecodeClickCount(int clickCount)
{
    if (clickCount == MIDDLE_CLICK)
        return {MouseButton::Middle, 1};
    if (clickCount < 0)
        return {MouseButton::Right, -clickCount};
    return {MouseButton::Left, clickCount};
}

}  // namespace Zest
