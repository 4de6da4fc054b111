/*
 * Keeps a picture's list of changed areas short, and finds the smallest rectangle where two pixel
 * buffers differ. Add filters each new area against those already noted, and SetBounds restarts
 * the list whenever the picture's size changes.
 */
#include "framework/graphics/ChangedRegion.h"

#include <algorithm>

namespace Zest {

bool Contains(const Rect& outer, const Rect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

Rect BoundingRect(const Rect& a, const Rect& b)
{
    if (a.width <= 0 || a.height <= 0)
        return b;
    if (b.width <= 0 || b.height <= 0)
        return a;
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return Rect(left, top, std::max(a.Right(), b.Right()) - left, std::max(a.Bottom(), b.Bottom()) - top);
}

namespace {

bool RowsDiffer(const std::uint32_t* a, const std::uint32_t* b, int count)
{
    return !std::equal(a, a + count, b);
}

}  // namespace

Rect DifferingPart(const std::uint32_t* a, const std::uint32_t* b, int stride, const Rect& area)
{
    // Offsets are computed in size_t, so y * stride cannot overflow int on large pictures.
    const auto at = [&](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x); };
    int top = area.y;
    while (top < area.Bottom() && !RowsDiffer(a + at(area.x, top), b + at(area.x, top), area.width))
        ++top;
    if (top == area.Bottom())
        return Rect();
    int bottom = area.Bottom() - 1;
    // This loop always stops, since row top is known to differ.
    while (!RowsDiffer(a + at(area.x, bottom), b + at(area.x, bottom), area.width))
        --bottom;
    int left = area.Right();
    int right = area.x - 1;
    for (int y = top; y <= bottom; ++y) {
        // Each row scans from the left only up to the leftmost difference found so far, and from
        // the right only down to the rightmost. Differences at (3, 5) and (7, 6) alone give
        // Rect(3, 5, 5, 2).
        for (int x = area.x; x < left; ++x) {
            if (a[at(x, y)] != b[at(x, y)]) {
                left = x;
                break;
            }
        }
        for (int x = area.Right() - 1; x > right; --x) {
            if (a[at(x, y)] != b[at(x, y)]) {
                right = x;
                break;
            }
        }
    }
    return Rect(left, top, right - left + 1, bottom - top + 1);
}

void ChangedRegion::SetBounds(const Rect& pictureBounds)
{
    // Repeating the same bounds keeps the noted areas. Any other bounds discard them and mark the
    // whole new picture.
    if (pictureBounds == bounds)
        return;
    bounds = pictureBounds;
    areas.clear();
    AddAll();
}

void ChangedRegion::Add(const Rect& area)
{
    const Rect inside = area.Intersection(bounds);
    if (inside.width <= 0 || inside.height <= 0)
        return;
    for (const Rect& noted : areas) {
        if (Contains(noted, inside))
            return;
    }
    std::erase_if(areas, [&](const Rect& noted) { return Contains(inside, noted); });
    // Past kMaxAreas, the new area and all noted ones merge: with eight areas noted, a ninth that
    // neither holds nor is held by them leaves one bounding rectangle.
    if (areas.size() < kMaxAreas) {
        areas.push_back(inside);
        return;
    }
    Rect all = inside;
    for (const Rect& noted : areas)
        all = BoundingRect(all, noted);
    areas.assign(1, all);
}

}  // namespace Zest
