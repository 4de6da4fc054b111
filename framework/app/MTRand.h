#pragma once

#include <array>
#include <cstdint>

namespace Zest {

// The framework's Mersenne Twister (MT19937). A seed of 0 becomes 4357; the state is initialised
// with the multiplier 69069, so a seed gives the same sequence on every machine.
class MTRand {
public:
    explicit MTRand(std::uint32_t seed = 4357) { SRand(seed); }

    void SRand(std::uint32_t seed);
    // A 32-bit value.
    std::uint32_t Next();
    // 0 .. range - 1; 0 when range is 0.
    std::uint32_t Next(std::uint32_t range);
    // 0.0 .. range (exclusive).
    double NextDouble(double range = 1.0);

private:
    static constexpr int kSize = 624;
    std::array<std::uint32_t, kSize> state{};
    int index = kSize;
};

// The one process-wide generator, seeded by the application's Init.
MTRand& AppRandom();

}  // namespace Zest
