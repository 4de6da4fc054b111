#pragma once

namespace Zest {

// How often the widgets are drawn. A frame is drawn at most once per refresh of the display; a
// screen whose last kStillFramesBeforeBackOff frames changed no pixel (a menu that redraws the
// same picture on every update) is drawn only every kStillFrameDivisor-th refresh, and once it
// has stayed still for kStillFramesBeforeDeepBackOff frames (about two seconds), only every
// kDeepStillFrameDivisor-th, until a frame changes again or the user gives input. A picture that
// starts to move by itself after a long stillness therefore shows at most that many refreshes late.
constexpr int kStillFramesBeforeBackOff = 10;
constexpr int kStillFrameDivisor = 4;
constexpr int kStillFramesBeforeDeepBackOff = 40;
constexpr int kDeepStillFrameDivisor = 8;

// The shortest time between two frames (ms) at refreshHz (0 when unknown: no limit), after
// stillFrames frames in a row that changed nothing.
constexpr int FrameIntervalMs(int refreshHz, int stillFrames)
{
    if (refreshHz <= 0)
        return 0;
    const int interval = 1000 / refreshHz;
    if (stillFrames >= kStillFramesBeforeDeepBackOff)
        return interval * kDeepStillFrameDivisor;
    return stillFrames >= kStillFramesBeforeBackOff ? interval * kStillFrameDivisor : interval;
}

}  // namespace Zest
