#pragma once

#include "framework/types/CursorShape.h"

#include <array>

struct SDL_Cursor;

namespace Zest {

// The system cursors: the desktop's arrow, text beam and "not allowed", and the two built-in
// 32 x 32 monochrome hands (pointing, hot spot 11,4; dragging, hot spot 15,10). Main thread only.
class SystemCursors {
public:
    SystemCursors();
    ~SystemCursors();
    SystemCursors(const SystemCursors&) = delete;
    SystemCursors& operator=(const SystemCursors&) = delete;

    // Shows the shape (None hides the pointer). A shape the driver could not create shows the arrow.
    void Show(CursorShape shape);
    CursorShape Current() const { return current; }

private:
    std::array<SDL_Cursor*, 5> cursors{};
    CursorShape current = CursorShape::Arrow;
    bool shown = true;
};

}  // namespace Zest
