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

void ChangedRegion::SetBounds(const Rect& pictureBounds)
{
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
