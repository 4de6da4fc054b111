/*
 * Converts between update numbers and the play time left, given milliseconds per update; clamps
 * keep every result in range.
 */
#include "framework/app/DemoJump.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Zest {

namespace {

constexpr std::int64_t SecondsPerUnit = 60;
constexpr std::int64_t SecondsPerHour = 3600;
constexpr std::int64_t MillisecondsPerSecond = 1000;
// Past this the target is before the start anyway; stopping here keeps the sum from overflowing.
constexpr std::int64_t MaxSeconds = std::int64_t{1} << 40;

}  // namespace

int DemoJumpTarget(const std::string& text, int demoLength, int frameTime)
{
    std::int64_t seconds = 0;
    std::size_t start = 0;
    // The loop runs while start <= size, so an empty text is one part worth 0 and a trailing colon
    // adds a part of 0. "1:30" gives 1, then 1 x 60 + 30 = 90 seconds.
    while (start <= text.size()) {
        const std::size_t colon = std::min(text.find(':', start), text.size());
        const std::string part = text.substr(start, colon - start);
        // atoll reads the leading integer of a part and gives 0 for a part with none.
        const std::int64_t value = std::clamp<long long>(std::atoll(part.c_str()), -MaxSeconds, MaxSeconds);
        seconds = std::clamp(seconds * SecondsPerUnit + value, -MaxSeconds, MaxSeconds);
        start = colon + 1;
    }
    // Example: 90 seconds at 20 ms per update gives 91 x 1000 / 20 = 4550 updates, so a
    // 10000-update demo jumps to 5450.
    const std::int64_t updates = (seconds + 1) * MillisecondsPerSecond / std::max(frameTime, 1);
    return static_cast<int>(std::clamp<std::int64_t>(demoLength - updates, 0, std::max(demoLength, 0)));
}

std::string RemainingTimeText(int demoLength, int update, int frameTime)
{
    const std::int64_t updates = std::max<std::int64_t>(std::int64_t{demoLength} - update, 0);
    // 4550 updates at 20 ms give 91 seconds, shown as "00:01:31"; hours are not wrapped.
    const std::int64_t seconds = updates * std::max(frameTime, 0) / MillisecondsPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / SecondsPerHour),
                  static_cast<int>(seconds / SecondsPerUnit % SecondsPerUnit), static_cast<int>(seconds % SecondsPerUnit));
    return text;
}

std::string MarkerLine(const std::string& name, int update, int demoLength, int frameTime)
{
    return name + " (" + RemainingTimeText(demoLength, update, frameTime) + ")";
}

}  // namespace Zest
