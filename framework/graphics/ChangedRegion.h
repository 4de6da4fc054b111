#pragma once

#include "framework/types/Rect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zest {

// The parts of a picture (in its pixels) that changed since it was last shown, kept as a few
// rectangles inside the picture. Areas inside one already noted are dropped, areas that cover
// noted ones replace them, and past kMaxAreas everything becomes one bounding rectangle, so the
// list stays short however many widgets were drawn.
class ChangedRegion {
public:
    static constexpr std::size_t kMaxAreas = 8;

    // The picture's rectangle; a new size marks the whole picture changed.
    void SetBounds(const Rect& pictureBounds);
    // Notes an area; the part outside the picture is ignored.
    void Add(const Rect& area);
    void AddAll() { Add(bounds); }
    void Clear() { areas.clear(); }
    bool Empty() const { return areas.empty(); }
    // Disjoint or overlapping rectangles, each inside the picture and not empty.
    const std::vector<Rect>& Areas() const { return areas; }

private:
    Rect bounds;
    std::vector<Rect> areas;
};

// The smallest rectangle inside `area` that holds every pixel where the two pictures differ
// (both `stride` pixels a row, and at least as large as area); 0 x 0 when they agree there.
Rect DifferingPart(const std::uint32_t* a, const std::uint32_t* b, int stride, const Rect& area);

// True when outer holds all of inner.
bool Contains(const Rect& outer, const Rect& inner);
// The smallest rectangle holding both (either may be empty: then the other).
Rect BoundingRect(const Rect& a, const Rect& b);

}  // namespace Zest
