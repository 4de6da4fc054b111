#include "framework/platform/Clock.h"

#include <cerrno>
#include <ctime>

namespace Zest {

namespace {

class MonotonicClock : public Clock {
public:
    std::int64_t NowMs() const override
    {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        // +1 keeps the value away from 0, which callers reserve for "no time stamp".
        return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000 + 1;
    }

    void SleepMs(int ms) override
    {
        if (ms <= 0)
            return;
        timespec rest{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
        while (nanosleep(&rest, &rest) == -1 && errno == EINTR) {
        }
    }
};

}  // namespace

Clock& SystemClock()
{
    static MonotonicClock clock;
    return clock;
}

}  // namespace Zest
