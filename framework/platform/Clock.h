#pragma once

#include <cstdint>

namespace Zest {

// The millisecond clock the framework runs on. The application reads time and sleeps only through
// this interface, so tests can drive time with FakeClock.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds on a monotonic clock. Never 0: callers use 0 for "no time stamp yet".
    virtual std::int64_t NowMs() const = 0;

    // Blocks the calling thread for about ms milliseconds; does nothing when ms <= 0.
    virtual void SleepMs(int ms) = 0;
};

// The real monotonic clock of the process (shared, stateless, safe from any thread).
Clock& SystemClock();

}  // namespace Zest
