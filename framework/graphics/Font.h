#pragma once

#include "framework/types/Color.h"
#include "framework/types/Rect.h"

#include <memory>
#include <string>

namespace Zest {

class Graphics;

// The abstract font that Graphics draws and measures text with. Metrics are pixels; text is
// 8-bit in the platform's code page. The base measures everything as 0 and draws nothing.
class Font {
public:
    Font() = default;
    Font(const Font&) = default;
    Font& operator=(const Font&) = default;
    virtual ~Font() = default;

    virtual int GetAscent() const { return ascent; }
    virtual int GetAscentPadding() const { return ascentPadding; }
    virtual int GetDescent() const { return height - ascent; }
    virtual int GetHeight() const { return height; }
    virtual int GetLineSpacingOffset() const { return lineSpacingOffset; }
    virtual int GetLineSpacing() const { return height + lineSpacingOffset; }
    virtual int StringWidth(const std::string& text) const
    {
        (void)text;
        return 0;
    }
    virtual int CharWidth(char c) const { return StringWidth(std::string(1, c)); }
    // previous is 0 at the start of a line.
    virtual int CharWidthKern(char c, char previous) const
    {
        (void)previous;
        return CharWidth(c);
    }
    // y is the baseline; the font draws through g, which applies its translation.
    virtual void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                            const Rect& clipRect)
    {
        (void)g, (void)x, (void)y, (void)text, (void)color, (void)clipRect;
    }
    // A new font sharing this one's data.
    virtual std::unique_ptr<Font> Duplicate() const = 0;

protected:
    int ascent = 0;
    int ascentPadding = 0;
    int height = 0;
    int lineSpacingOffset = 0;
};

}  // namespace Zest
