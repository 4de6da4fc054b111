#pragma once

#include "framework/types/Rect.h"

namespace Zest {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// The outer size of a window and where its client area sits inside it.
struct WindowFrame {
    int left = 0;         // frame width left of the client area
    int top = 0;          // caption and frame above it
    int outerWidth = 0;
    int outerHeight = 0;
};

// Where a window's outer top-left goes. With a remembered position (preferredX != -1) it is kept
// at least 4 pixels inside the work area's top-left and pulled back so that the window ends more
// than 4 pixels before the work area's right and bottom edges; without one the window is centred
// horizontally in the work area, 64 pixels down.
Point ComputeWindowPosition(int preferredX, int preferredY, const WindowFrame& frame, const Rect& workArea);

}  // namespace Zest
