#include "game/screens/DemoCardMotion.h"

#include <cmath>

namespace Vantro {

DemoCardMotion::DemoCardMotion(float startX_, float startY_, float targetX_, float targetY_, float speed_)
    : x(startX_), y(startY_), startX(startX_), startY(startY_), targetX(targetX_), targetY(targetY_), speed(speed_)
{
}

void DemoCardMotion::Step(int updateCount)
{
    const bool roundBoundary = updateCount % RoundUpdates == 0;
    if (!moving && roundBoundary) moving = true;
    if (x == targetX && y == targetY && roundBoundary) {
        x = startX;
        y = startY;
        moving = false;
    }
    if (!moving) return;
    // On the target the heading is 0 and the card steps a pixel right, then snaps back: it rests.
    const float heading = std::atan2(targetY - y, targetX - x);
    x += std::cos(heading) * speed;
    y += std::sin(heading) * speed;
    if (std::hypot(targetX - x, targetY - y) < SnapDistance) {
        x = targetX;
        y = targetY;
    }
}

}  // namespace Vantro
