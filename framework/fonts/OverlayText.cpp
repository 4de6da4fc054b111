#include "framework/fonts/OverlayText.h"

#include "framework/graphics/Graphics.h"

#include <algorithm>

namespace Zest {

OverlayText::OverlayText() : font("Tahoma", 8) {}

void OverlayText::Render(const std::string& newText)
{
    if (rendered && newText == text) return;
    text = newText;
    rendered = true;
    // One pixel of room on each side for antialiased edges.
    image.CreateBlank(std::max(1, font.StringWidth(text) + 2), std::max(1, font.GetHeight()));
    image.ClearPixels();
    Graphics g(&image);
    g.SetFont(&font);
    g.SetColor(Color::White);
    g.DrawString(text, 1, font.GetAscent() - 1);
}

}  // namespace Zest
