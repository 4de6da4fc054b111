#pragma once

#include <algorithm>

namespace Zest {

// A rectangle of window pixels: origin top left, y downwards.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr Rect() = default;
    constexpr Rect(int x_, int y_, int w, int h) : x(x_), y(y_), width(w), height(h) {}

    constexpr int Right() const { return x + width; }
    constexpr int Bottom() const { return y + height; }

    // (max x, max y, min right - max x, min bottom - max y); the size may come out negative.
    constexpr Rect Intersection(const Rect& other) const
    {
        const int left = std::max(x, other.x);
        const int top = std::max(y, other.y);
        return Rect(left, top, std::min(Right(), other.Right()) - left, std::min(Bottom(), other.Bottom()) - top);
    }

    // Empty when the width or the height is negative (as an intersection may leave it).
    constexpr bool IsEmpty() const { return width < 0 || height < 0; }

    // x in [x, x + width) and y in [y, y + height).
    constexpr bool Contains(int px, int py) const { return px >= x && px < Right() && py >= y && py < Bottom(); }

    // The two overlap; touching edges do not count.
    constexpr bool Intersects(const Rect& other) const
    {
        return other.x < Right() && other.Right() > x && other.y < Bottom() && other.Bottom() > y;
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Zest
