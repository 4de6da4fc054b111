#pragma once

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

#include <string>
#include <vector>

namespace Zest::Test {

// A font whose every character is 10 pixels wide (ascent 8, height 12). Each DrawString is
// recorded; with a target image given, it also draws each glyph as a filled 8 x 8 box.
class FakeFont : public Font {
public:
    struct Call {
        int x, y;
        std::string text;
        Color color;
    };

    FakeFont()
    {
        ascent = 8;
        height = 12;
    }
    int StringWidth(const std::string& text) const override { return 10 * static_cast<int>(text.size()); }
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color, const Rect&) override
    {
        calls.push_back(Call{x, y, text, color});
        if (!drawBoxes)
            return;
        Graphics copy(*g);
        copy.SetColor(color);
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] != ' ')
                copy.FillRect(x + 10 * static_cast<int>(i) + 1, y - 8, 8, 8);
    }
    std::unique_ptr<Font> Duplicate() const override { return std::make_unique<FakeFont>(*this); }

    std::vector<Call> calls;
    bool drawBoxes = false;
};

}  // namespace Zest::Test
