#pragma once

namespace Zest {

// How often the widgets are drawn. A frame is drawn at most once per refresh of the display; a
// screen whose last kStillFramesBeforeBackOff frames changed no pixel (a menu that redraws the
// same picture on every update) is drawn only every kStillFrameDivisor-th refresh; once it has
// stayed still for kStillFramesBeforeDeepBackOff frames (about two seconds), only every
// kDeepStillFrameDivisor-th; and after kStillFramesBeforeDeepestBackOff frames (about ten
// seconds), only every kDeepestStillFrameDivisor-th (about twice a second), until a frame changes
// again or the user gives input. A picture that starts to move by itself after a long stillness
// therefore shows at most that many refreshes late; input is never late.
constexpr int kStillFramesBeforeBackOff = 10;
constexpr int kStillFrameDivisor = 4;
constexpr int kStillFramesBeforeDeepBackOff = 40;
constexpr int kDeepStillFrameDivisor = 8;
constexpr int kStillFramesBeforeDeepestBackOff = 100;
constexpr int kDeepestStillFrameDivisor = 32;

// How many update steps run back to back each time the main loop wakes. Once the picture has
// stayed still long enough for the deep back-off, the loop wakes for a batch of
// kStillUpdatesPerWake updates instead of for every one, and for kDeepestStillUpdatesPerWake
// (a quarter of a second, half the deepest frame interval) once it is that still; it waits for
// window-system input in between, so input is still answered at once. Every update still runs,
// in order: only the waking is rarer, and with it the cost of being woken.
constexpr int kStillUpdatesPerWake = 8;
constexpr int kDeepestStillUpdatesPerWake = 25;

constexpr int UpdatesPerWake(int stillFrames)
{
    if (stillFrames >= kStillFramesBeforeDeepestBackOff)
        return kDeepestStillUpdatesPerWake;
    return stillFrames >= kStillFramesBeforeDeepBackOff ? kStillUpdatesPerWake : 1;
}

// The shortest time between two frames (ms) at refreshHz (0 when unknown: no limit), after
// stillFrames frames in a row that changed nothing.
constexpr int FrameIntervalMs(int refreshHz, int stillFrames)
{
    if (refreshHz <= 0)
        return 0;
    const int interval = 1000 / refreshHz;
    if (stillFrames >= kStillFramesBeforeDeepestBackOff)
        return interval * kDeepestStillFrameDivisor;
    if (stillFrames >= kStillFramesBeforeDeepBackOff)
        return interval * kDeepStillFrameDivisor;
    return stillFrames >= kStillFramesBeforeBackOff ? interval * kStillFrameDivisor : interval;
}

}  // namespace Zest
