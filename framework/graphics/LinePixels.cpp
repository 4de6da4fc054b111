/*
 * Turns line ends into pixels and cuts lines to a box. LinePixels rounds and orders both ends,
 * then walks an integer Bresenham line. ClipLine trims a double-precision line with the parametric
 * Liang-Barsky test.
 */
#include "framework/graphics/LinePixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Zest {

namespace {

std::vector<LinePoint> Bresenham(int x, int y, int endX, int endY)
{
    const int dx = std::abs(endX - x);
    // dy is kept negative so that one error term, dx + dy, covers every direction.
    const int dy = -std::abs(endY - y);
    const int stepX = x < endX ? 1 : -1;
    const int stepY = y < endY ? 1 : -1;
    std::vector<LinePoint> points;
    points.reserve(static_cast<std::size_t>(std::max(dx, -dy)) + 1);
    // From (0,0) to (3,1) this yields (0,0), (1,0), (2,1), (3,1): error starts at 2, and y steps
    // only when twice the error is at most dx.
    int error = dx + dy;
    while (true) {
        points.push_back({x, y});
        if (x == endX && y == endY)
            return points;
        const int twice = 2 * error;
        // Both tests can pass in one turn, which gives a diagonal step.
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

}  // namespace

// Walked from the same end whichever end comes first, so a line and its reverse cover the same
// pixels (ties would otherwise break the other way).
std::vector<LinePoint> LinePixels(double x1, double y1, double x2, double y2)
{
    // lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    const LinePoint a{static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1))};
    const LinePoint b{static_cast<int>(std::lround(x2)), static_cast<int>(std::lround(y2))};
    if (a.x < b.x || (a.x == b.x && a.y <= b.y))
        return Bresenham(a.x, a.y, b.x, b.y);
    std::vector<LinePoint> points = Bresenham(b.x, b.y, a.x, a.y);
    std::reverse(points.begin(), points.end());
    return points;
}

bool ClipLine(LineEnds& line, double left, double top, double right, double bottom)
{
    if (!std::isfinite(line.x1) || !std::isfinite(line.y1) || !std::isfinite(line.x2) || !std::isfinite(line.y2))
        return false;
    const double dx = line.x2 - line.x1;
    const double dy = line.y2 - line.y1;
    double enter = 0;
    double leave = 1;
    // Each edge as (p, q): the line is inside that edge where p * t <= q.
    const double edges[4][2] = {{-dx, line.x1 - left}, {dx, right - line.x1}, {-dy, line.y1 - top}, {dy, bottom - line.y1}};
    for (const auto& [p, q] : edges) {
        // A line parallel to this edge is wholly outside it when q < 0; otherwise this edge limits
        // nothing.
        if (p == 0) {
            if (q < 0)
                return false;
            continue;
        }
        const double t = q / p;
        // p < 0 means the line crosses into the box along this edge, so t raises the start;
        // otherwise t lowers the end.
        if (p < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave)
            return false;
    }
    const LineEnds whole = line;
    // From (-10,5) to (10,5) in the box 0..20, enter becomes 0.5 and leave stays 1, giving (0,5)
    // to (10,5).
    line = {whole.x1 + enter * dx, whole.y1 + enter * dy, whole.x1 + leave * dx, whole.y1 + leave * dy};
    return true;
}

}  // namespace Zest
