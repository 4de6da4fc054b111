#pragma once

#include "framework/types/Rect.h"

#include <cstdint>
#include <vector>

namespace Zest {

class MemoryImage;

// A cursor picture drawn over the presented frame instead of the system's pointer. The frame
// itself (the display's draw surface) is never touched: the cursor is drawn over a copy of it,
// which each presentation brings up to date only where the frame changed. The picture's top-left
// corner sits at the pointer. Guarded by the display lock.
class SoftwareCursor {
public:
    // image: not owned, null hides the cursor; it must stay alive while set. True when changed.
    bool SetImage(MemoryImage* image);
    bool Visible() const { return image != nullptr; }
    void SetPosition(int x, int y);
    int X() const { return x; }
    int Y() const { return y; }
    // frame: width x height ARGB pixels; changed: the areas of it that changed since the last
    // call, to which the areas the cursor left and now covers are added. Returns frame itself
    // without a cursor, else the copy with the cursor drawn over it (valid until the next call).
    const std::uint32_t* Compose(const std::uint32_t* frame, int width, int height, std::vector<Rect>& changed);

private:
    MemoryImage* image = nullptr;
    int x = 0;
    int y = 0;
    std::vector<std::uint32_t> composed;  // empty while the frame is shown without a cursor
    Rect shown;                           // where the cursor was drawn last; empty when not
};

// Draws the cursor (straight-alpha ARGB, cursorWidth x cursorHeight) over the opaque frame with
// its top-left at (x, y), clipped to the frame.
void DrawCursorOver(std::uint32_t* frame, int frameWidth, int frameHeight, const std::uint32_t* cursor,
                    int cursorWidth, int cursorHeight, int x, int y);

// One pixel of straight-alpha `over` blended onto opaque `under`; the result is opaque.
std::uint32_t BlendCursorPixel(std::uint32_t under, std::uint32_t over);

}  // namespace Zest
