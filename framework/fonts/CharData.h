#pragma once

#include "framework/types/Rect.h"

#include <array>
#include <cstdint>

namespace Zest {

// What one layer knows about one character (byte value 0-255).
struct CharData {
    Rect imageRect;  // glyph rectangle in the layer image, pixels
    int offsetX = 0;
    int offsetY = 0;
    // kerning[next]: the adjustment applied when character `next` follows this one, pixels.
    std::array<std::int8_t, 256> kerning{};
    int width = 0;  // advance, pixels at the layer's point size
    int order = 0;  // draw order, added to the layer's base order
};

}  // namespace Zest
