#pragma once

#include "framework/fonts/CharData.h"
#include "framework/types/Color.h"

#include <array>
#include <string>
#include <vector>

namespace Zest {

class MemoryImage;

// One layer of a bitmap font as the descriptor defines it: a glyph image, metrics, a colour
// transform and a draw order. Layers are owned by their FontData; the image by its cache.
struct FontLayer {
    std::vector<std::string> requiredTags;  // upper-case; the font must have all of them
    std::vector<std::string> excludedTags;  // upper-case; the font must have none of them
    std::array<CharData, 256> chars{};
    Color colorMult{255, 255, 255, 255};
    Color colorAdd{0, 0, 0, 0};
    MemoryImage* image = nullptr;  // not owned (the FontData's image cache owns it); may be null
    int drawMode = -1;             // -1 keeps the context's mode
    int offsetX = 0;
    int offsetY = 0;
    int spacing = 0;               // added between consecutive characters
    int minPointSize = -1;         // -1: unbounded
    int maxPointSize = -1;
    int pointSize = 0;             // size the glyphs were drawn at; 0: native
    int ascent = 0;
    int ascentPadding = 0;
    int height = 0;
    int defaultHeight = 0;         // tallest glyph plus its y offset, from the image map
    int lineSpacingOffset = 0;
    int baseOrder = 0;
};

}  // namespace Zest
