/*
 * Draws the cursor image at the widget's top-left and gives the image's centre as the hot spot, so
 * the widget can be placed on the pointer.
 */
#include "framework/widgets/CursorWidget.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace Zest {

CursorWidget::CursorWidget()
{
    mouseVisible = false;
    isOverlay = true;
}

void CursorWidget::Draw(Graphics* g)
{
    if (image)
        g->DrawImage(image, 0, 0);
}

int CursorWidget::HotSpotX() const
{
    // Halves with integer division, so a 15-pixel-wide image gives 7.
    return image ? image->GetWidth() / 2 : 0;
}

int CursorWidget::HotSpotY() const
{
    return image ? image->GetHeight() / 2 : 0;
}

}  // namespace Zest
