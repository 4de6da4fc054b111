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

struct LineEnds {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    bool operator==(const LineEnds&) const = default;
};

// The part of the line inside the box left..right x top..bottom (doubles, edges included);
// false when none of it is, or when an end is not a finite number.
bool ClipLine(LineEnds& line, double left, double top, double right, double bottom);

}  // namespace Zest
