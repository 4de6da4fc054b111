/*
 * Draws a cursor in software over a cached copy of each frame. Compose takes the frame's changed
 * rectangles, adds the area the cursor covered last time, refreshes only those areas of the copy
 * and then blends the cursor in. The newly covered area is appended to changed and remembered in
 * shown for the next call.
 */
#include "framework/graphics/SoftwareCursor.h"

#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cstddef>

namespace Zest {

bool SoftwareCursor::SetImage(MemoryImage* newImage)
{
    if (newImage == image)
        return false;
    image = newImage;
    return true;
}

void SoftwareCursor::SetPosition(int newX, int newY)
{
    x = newX;
    y = newY;
}

namespace {

void CopyArea(std::uint32_t* to, const std::uint32_t* from, int width, const Rect& area)
{
    for (int row = area.y; row < area.Bottom(); ++row) {
        const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(area.x);
        std::copy_n(from + at, area.width, to + at);
    }
}

}  // namespace

const std::uint32_t* SoftwareCursor::Compose(const std::uint32_t* frame, int width, int height,
                                             std::vector<Rect>& changed)
{
    const Rect screen(0, 0, width, height);
    if (shown.width > 0)
        changed.push_back(shown);  // the frame's own pixels come back where the cursor was
    shown = Rect();
    const std::uint32_t* cursor = image ? image->GetPixels() : nullptr;
    if (!cursor || width <= 0 || height <= 0) {
        composed.clear();
        return frame;
    }
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // A size mismatch (the first frame with a cursor, or a resize) copies the whole frame and
    // reports the full screen as changed.
    if (composed.size() != size) {
        composed.assign(frame, frame + size);
        changed.assign(1, screen);
    } else {
        // Otherwise only the listed rectangles, clipped to the screen, are refreshed from the
        // frame, including the old cursor area pushed above.
        for (const Rect& area : changed) {
            const Rect inside = area.Intersection(screen);
            if (inside.width > 0 && inside.height > 0)
                CopyArea(composed.data(), frame, width, inside);
        }
    }
    DrawCursorOver(composed.data(), width, height, cursor, image->GetWidth(), image->GetHeight(), x, y);
    const Rect covered = Rect(x, y, image->GetWidth(), image->GetHeight()).Intersection(screen);
    if (covered.width > 0 && covered.height > 0) {
        shown = covered;
        changed.push_back(covered);
    }
    return composed.data();
}

// Rounded per-channel blend, (o*a + u*(255-a) + 127) / 255, always opaque. For example o 255, u 0
// and a 128 give (32640+127)/255 = 128.
std::uint32_t BlendCursorPixel(std::uint32_t under, std::uint32_t over)
{
    const std::uint32_t a = over >> 24;
    std::uint32_t result = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t u = (under >> shift) & 0xFF;
        const std::uint32_t o = (over >> shift) & 0xFF;
        result |= ((o * a + u * (255 - a) + 127) / 255) << shift;
    }
    return result;
}

void DrawCursorOver(std::uint32_t* frame, int frameWidth, int frameHeight, const std::uint32_t* cursor,
                    int cursorWidth, int cursorHeight, int x, int y)
{
    // The cursor rectangle is clipped to the frame. A cursor wholly off-screen leaves right <=
    // left or bottom <= top, so nothing is drawn.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + cursorWidth, frameWidth);
    const int bottom = std::min(y + cursorHeight, frameHeight);
    for (int row = top; row < bottom; ++row) {
        std::uint32_t* dest = frame + static_cast<std::ptrdiff_t>(row) * frameWidth;
        // src is offset by -x so that indexing with a frame column reaches cursor column column -
        // x.
        const std::uint32_t* src = cursor + static_cast<std::ptrdiff_t>(row - y) * cursorWidth - x;
        for (int column = left; column < right; ++column)
            dest[column] = BlendCursorPixel(dest[column], src[column]);
    }
}

}  // namespace Zest
