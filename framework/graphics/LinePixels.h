#pragma once

#include <vector>

namespace Zest {

struct LinePoint {
    int x = 0;
    int y = 0;
    bool operator==(const LinePoint&) const = default;
};

// The pixels of a one-pixel line between two points (each rounded to the nearest pixel), from
// the first end to the second, both included: one pixel per step along the longer axis, the same pixels
// whichever end is given first.
std::vector<LinePoint> LinePixels(double x1, double y1, double x2, double y2);

}  // namespace Zest
