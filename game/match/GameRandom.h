#pragma once

#include <cstdint>

namespace Vantro {

// The game's random numbers: state = state x 214013 + 2531011 (32-bit wrap-around), each draw
// the high 15 bits of the new state. Our own rather than the C library's, so a deal seeded with
// the same number is the same on every machine (and a recorded demo replays it).
class GameRandom {
public:
    static constexpr int MaxValue = 0x7FFF;

    explicit GameRandom(std::uint32_t seed = 1) : state(seed) {}

    void Seed(std::uint32_t seed) { state = seed; }

    // The next number, 0 to MaxValue.
    int Next()
    {
        state = state * Multiplier + Increment;
        return static_cast<int>((state >> 16) & MaxValue);
    }

private:
    static constexpr std::uint32_t Multiplier = 214013u;
    static constexpr std::uint32_t Increment = 2531011u;

    std::uint32_t state;
};

}  // namespace Vantro
