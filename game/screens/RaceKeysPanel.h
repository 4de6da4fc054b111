#pragma once

#include "framework/types/Rect.h"

#include <string>
#include <vector>

namespace Zest {
class Graphics;
class ImageFont;
}  // namespace Zest

namespace Vantro {

class RaceKeys;

// The race's keys as the help screen shows them, in a translucent dark panel above its table
// (clear of the page's own text): a title, the five card keys on a line of their own, the other
// actions two to a line, and the cursor. Read from the keys at every draw, so a rebinding shows
// at once.
class RaceKeysPanel {
public:
    // In the help page's pixels: the panel ends above the page's table and grows upwards with
    // the font's line spacing.
    static constexpr int Left = 424;
    static constexpr int Width = 356;
    static constexpr int Bottom = 190;
    static constexpr int Lines = 6;  // the title, the cards, three lines of two actions, the cursor
    static constexpr int PaddingPixels = 5;

    // Where the panel goes for a font whose lines are `lineSpacing` pixels apart.
    static constexpr Zest::Rect BoundsFor(int lineSpacing)
    {
        const int height = Lines * lineSpacing + 2 * PaddingPixels;
        return {Left, Bottom - height, Width, height};
    }

    struct Row {
        std::string label;
        std::string keys;  // the key names, both places where both are bound
        bool operator==(const Row&) const = default;
    };

    // The cards (every card's first key, then every card's second), left pile, right pile, flip,
    // pause, menu, sound and the cursor, in reading order.
    static std::vector<Row> Rows(const RaceKeys& keys);
    // The panel at BoundsFor the font; nothing without a font (`font` is not owned).
    static void Draw(Zest::Graphics& g, Zest::ImageFont* font, const RaceKeys& keys);
};

}  // namespace Vantro
