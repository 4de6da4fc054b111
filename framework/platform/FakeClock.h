#pragma once

#include "framework/platform/Clock.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Zest {

// A clock for tests: time moves only when a test advances it or when the code under test sleeps.
// Every sleep is recorded, so a test can check that the code slept instead of spinning.
class FakeClock : public Clock {
public:
    explicit FakeClock(std::int64_t startMs = 1000) : now(startMs) {}

    std::int64_t NowMs() const override { return now; }

    void SleepMs(int ms) override
    {
        sleeps.push_back(ms);
        if (ms > 0)
            now += ms;
        if (afterSleep)
            afterSleep();
    }

    // Moves time forward without sleeping (work done, or a stall).
    void Advance(std::int64_t ms) { now += ms; }

    std::int64_t now;
    std::vector<int> sleeps;
    // Run after every sleep, the time already moved on: what the world does while the code under
    // test sleeps (input that arrives, for instance). May be empty.
    std::function<void()> afterSleep;
};

}  // namespace Zest
