#include "framework/app/WindowPlacement.h"

#include <algorithm>

namespace Zest {

Point ComputeWindowPosition(int preferredX, int preferredY, const WindowFrame& frame, const Rect& workArea)
{
    if (preferredX == -1)
        return Point{workArea.x + (workArea.width - frame.outerWidth) / 2, workArea.y + 64};
    Point p{std::max(preferredX, workArea.x + 4), std::max(preferredY, workArea.y + 4)};
    // "x + width < right - 4" means the last allowed x is right - 5 - width.
    p.x = std::min(p.x, workArea.Right() - 5 - frame.outerWidth);
    p.y = std::min(p.y, workArea.Bottom() - 5 - frame.outerHeight);
    return p;
}

}  // namespace Zest
