#pragma once

#include "framework/widgets/ButtonWidget.h"

namespace Zest {

// The arrow button at either end of a ScrollbarWidget, drawn with filled rectangles. `id` 0 is
// the up (or left) end, any other id the down (or right) end.
class ScrollbuttonWidget : public ButtonWidget {
public:
    // `buttonListener` (the scrollbar) is not owned.
    ScrollbuttonWidget(int buttonId, ButtonListener* buttonListener);

    void Draw(Graphics* g) override;

    // One strip of the arrow: x, y, width, height relative to the button. `strip` 0-3, from the
    // tip (1 pixel) to the base (7 pixels); `offset` 1 while pressed, else 0.
    static Rect ArrowStrip(int buttonWidth, int buttonHeight, bool isHorizontal, bool towardsStart, int strip,
                           int offset);

    static constexpr int kStripCount = 4;

    bool horizontal = false;  // left/right arrow instead of up/down
};

}  // namespace Zest
