#pragma once

#include <chrono>
#include <cstdint>

namespace Zest {

// Milliseconds on the monotonic clock; the default clock of the sound managers.
struct SteadyClock {
    static std::uint32_t Milliseconds()
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
};

}  // namespace Zest
