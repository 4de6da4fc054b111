/*
 * Draws the arrow buttons at the ends of a scrollbar with filled rectangles: a light face with a
 * bevel when up, and a dark outline with everything shifted one pixel while pressed with the
 * pointer over an enabled button. The arrow is four one-pixel strips from ArrowStrip, pointing
 * towards the start for id 0.
 */
#include "framework/widgets/ScrollbuttonWidget.h"

#include "framework/graphics/Graphics.h"

namespace Zest {

namespace {

constexpr Color kLight(155, 199, 255);
constexpr Color kDark(4, 79, 172);

void Fill(Graphics* g, const Color& color, int x, int y, int w, int h)
{
    g->SetColor(color);
    g->FillRect(x, y, w, h);
}

}  // namespace

ScrollbuttonWidget::ScrollbuttonWidget(int buttonId, ButtonListener* buttonListener)
    : ButtonWidget(buttonId, buttonListener)
{
}

Rect ScrollbuttonWidget::ArrowStrip(int buttonWidth, int buttonHeight, bool isHorizontal, bool towardsStart,
                                    int strip, int offset)
{
    const int length = 1 + 2 * strip;
    if (!isHorizontal) {
        // Example, 16 by 16 vertical button pointing up: strip 0 is Rect(7, 6, 1, 1), strip 3 is
        // Rect(4, 9, 7, 1), so the tip is on top; pointing down, strip 0 lies at 9 and strip 3 at
        // 6.
        const int along = towardsStart ? (buttonHeight - 4) / 2 + strip : (buttonHeight - 4) / 2 - strip + 3;
        return Rect(buttonWidth / 2 - strip - 1 + offset, along + offset, length, 1);
    }
    const int along = towardsStart ? (buttonWidth - 4) / 2 + strip : (buttonWidth - 4) / 2 - strip + 3;
    return Rect(along + offset, buttonHeight / 2 - strip - 1 + offset, 1, length);
}

void ScrollbuttonWidget::Draw(Graphics* g)
{
    Fill(g, kLight, 0, 0, width, height);
    int offset = 0;
    // The pressed look needs the pointer still over the button, so dragging off shows it up again.
    if (isDown && isOver && !disabled) {
        g->SetColor(kDark);
        g->DrawRect(0, 0, width - 1, height - 1);
        offset = 1;
    } else {
        Fill(g, kLight, 1, 1, width - 2, 1);
        Fill(g, kLight, 1, 1, 1, height - 2);
        Fill(g, Color::Black, 0, height - 1, width, 1);
        Fill(g, Color::Black, width - 1, 0, 1, height);
        Fill(g, kDark, 1, height - 2, width - 2, 1);
        Fill(g, kDark, width - 2, 1, 1, height - 2);
    }
    // A disabled arrow draws in the dark colour.
    g->SetColor(disabled ? kDark : Color::Black);
    for (int strip = 0; strip < kStripCount; ++strip)
        g->FillRect(ArrowStrip(width, height, horizontal, id == 0, strip, offset));
}

}  // namespace Zest
