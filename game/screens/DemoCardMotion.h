#pragma once

namespace Vantro {

// The help screen's demonstration move: a card travels from its hand slot to a pile at 1 pixel
// per update, rests there, jumps back and starts again. Steps are tied to the framework's update
// count, so with the numbers below one round takes 400 updates:
//
//   update count    what happens
//   T (T % 200 = 0) at rest on the start: starts moving
//   T+1 ... ~T+167  moves 1 pixel per update; within SnapDistance it lands on the target
//   T+200           on the target: jumps back to the start and stops
//   T+400           starts moving again
class DemoCardMotion {
public:
    static constexpr int RoundUpdates = 200;     // moves start and end only on multiples of this
    static constexpr float SnapDistance = 10.0f;  // pixels

    DemoCardMotion(float startX, float startY, float targetX, float targetY, float speed);

    // One update; `updateCount` is the framework's update count.
    void Step(int updateCount);

    float x, y;  // pixels, in the help screen's own coordinates
    bool moving = false;

private:
    float startX, startY, targetX, targetY;
    float speed;  // pixels per update
};

}  // namespace Vantro
