#pragma once

#include "framework/graphics/Font.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zest {

class Image;

// A font of the operating system: the face name is resolved by fontconfig to an installed font
// ("SansSerif", "Tahoma", "Arial", "Courier New" all find one) and rendered by FreeType,
// antialiased. Sizes are points at 96 pixels per inch. Text is drawn only onto display images;
// other destinations get nothing.
class SysFont : public Font {
public:
    // charSet is accepted for callers and otherwise unused.
    SysFont(const std::string& faceName, int pointSize, int charSet = 0, bool bold = false,
            bool italic = false, bool underline = false);
    SysFont(const SysFont& other);
    SysFont& operator=(const SysFont&) = delete;
    ~SysFont() override;

    // Width in pixels of text laid out on one line (advances, no kerning).
    int StringWidth(const std::string& text) const override;
    // y is the baseline: the lowest ink row of letters without descenders. The colour's alpha is
    // ignored; clipRect is in destination pixels.
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                    const Rect& clipRect) override;
    std::unique_ptr<Font> Duplicate() const override;

    // Character height asked of the font engine: points at 96 pixels per inch, rounded.
    static int PixelHeightForPoints(int pointSize);
    // False when no installed font could be opened; the font then measures and draws nothing.
    bool IsValid() const { return face != nullptr; }
    // Path of the font file the face name resolved to, or "".
    std::string FilePath() const;

    // Draws into 32-bit ARGB pixels (stride = width): each glyph's coverage blends the colour
    // (alpha forced to 255) over the pixel. x, y as for DrawString, already translated.
    void RenderInto(std::uint32_t* pixels, int width, int height, int x, int y, const std::string& text,
                    const Color& color, const Rect& clipRect);

private:
    struct Face;
    void Open(const std::string& file, int index, int pixelHeight);

    std::unique_ptr<Face> face;
    bool underline = false;
};

}  // namespace Zest
