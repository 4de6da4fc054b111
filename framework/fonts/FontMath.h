#pragma once

#include "framework/types/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Zest {

// Small arithmetic of the bitmap font, kept apart so that it can be checked by tables.

// v truncated toward zero, held inside the int range (descriptor values can be anything).
inline int TruncToInt(double v)
{
    if (std::isnan(v)) return 0;
    v = std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    return static_cast<int>(v);
}

// A 64-bit sum held inside the int range.
inline int ClampToInt(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// One glyph colour component: multiplier * colour / 255 + add, capped at 255 (and at 0 below, so
// that a negative add cannot reach the blitters).
inline int GlyphComponent(int mult, int color, int add)
{
    const std::int64_t v = std::int64_t(mult) * color / 255 + add;
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, 255));
}

inline Color GlyphColor(const Color& mult, const Color& color, const Color& add)
{
    return Color(GlyphComponent(mult.red, color.red, add.red), GlyphComponent(mult.green, color.green, add.green),
                 GlyphComponent(mult.blue, color.blue, add.blue), GlyphComponent(mult.alpha, color.alpha, add.alpha));
}

// The draw-order bucket of a glyph: character order + layer base order + 128, within 0-255.
inline int OrderBucket(int charOrder, int baseOrder)
{
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t(charOrder) + baseOrder + 128, 0, 255));
}

}  // namespace Zest
