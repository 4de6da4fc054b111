#pragma once

#include <cstdint>

namespace Zest {

// A colour with each channel an int in 0-255, not premultiplied. Packed form is ARGB.
struct Color {
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 255;

    constexpr Color() = default;
    constexpr Color(int r, int g, int b, int a = 255) : red(r), green(g), blue(b), alpha(a) {}

    // Unpacks an ARGB pixel; an alpha byte of 0 reads as 255 (opaque).
    static constexpr Color FromPacked(std::uint32_t argb)
    {
        const int a = static_cast<int>(argb >> 24);
        return Color(static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
                     static_cast<int>(argb & 0xff), a == 0 ? 255 : a);
    }

    // (alpha << 24) | (red << 16) | (green << 8) | blue.
    constexpr std::uint32_t ToPacked() const
    {
        return (static_cast<std::uint32_t>(alpha) << 24) | (static_cast<std::uint32_t>(red) << 16) |
               (static_cast<std::uint32_t>(green) << 8) | static_cast<std::uint32_t>(blue);
    }

    constexpr bool operator==(const Color&) const = default;

    static const Color Black;
    static const Color White;
};

inline constexpr Color Color::Black{0, 0, 0, 255};
inline constexpr Color Color::White{255, 255, 255, 255};

}  // namespace Zest
