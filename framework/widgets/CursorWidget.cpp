#include "framework/widgets/CursorWidget.h"

namespace Zest {

CursorWidget::CursorWidget()
{
    mouseVisible = false;
    isOverlay = true;
}

void CursorWidget::Draw(Graphics*)
{
    // Drawing the image arrives with the drawing context.
}

int CursorWidget::HotSpotX() const
{
    return 0;
}

int CursorWidget::HotSpotY() const
{
    return 0;
}

}  // namespace Zest
