#pragma once

#include "framework/fonts/SysFont.h"
#include "framework/graphics/DDImage.h"

#include <string>

namespace Zest {

// A one-line text picture the application lays over the screen (the frame rate, the demo time):
// white text in the 8-point "Tahoma" system font on a transparent display image sized to it.
class OverlayText {
public:
    OverlayText();

    // Re-renders the picture when the text changed; the image is then (text width + 2) x the
    // font's height.
    void Render(const std::string& text);
    DDImage& GetImage() { return image; }
    const std::string& GetText() const { return text; }

private:
    SysFont font;
    DDImage image;
    std::string text;
    bool rendered = false;
};

}  // namespace Zest
