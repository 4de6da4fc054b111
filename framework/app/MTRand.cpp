/*
 * Generates the twister sequence. SRand fills the state by repeated multiplication and sets index
 * to kSize, so the next Next regenerates all 624 words in place and then tempers them one at a
 * time until they are used up.
 */
#include "framework/app/MTRand.h"

namespace Zest {

namespace {
constexpr int kShift = 397;
constexpr std::uint32_t kMatrixA = 0x9908B0DFu;
constexpr std::uint32_t kUpperMask = 0x80000000u;
constexpr std::uint32_t kLowerMask = 0x7FFFFFFFu;
}  // namespace

void MTRand::SRand(std::uint32_t seed)
{
    if (seed == 0)
        seed = 4357;
    state[0] = seed;
    for (int i = 1; i < kSize; ++i)
        state[i] = 69069u * state[i - 1];
    index = kSize;
}

std::uint32_t MTRand::Next()
{
    if (index >= kSize) {
        for (int i = 0; i < kSize; ++i) {
            const std::uint32_t y = (state[i] & kUpperMask) | (state[(i + 1) % kSize] & kLowerMask);
            // For i >= 227, (i + kShift) % kSize wraps to words already regenerated in this pass,
            // which the in-place update relies on.
            state[i] = state[(i + kShift) % kSize] ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
        }
        index = 0;
    }
    std::uint32_t y = state[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

std::uint32_t MTRand::Next(std::uint32_t range)
{
    return range == 0 ? 0 : Next() % range;
}

double MTRand::NextDouble(double range)
{
    // Dividing by 2^32 keeps the result below range: the largest value, 4294967295, gives just
    // under 1.0 × range.
    return static_cast<double>(Next()) / 4294967296.0 * range;
}

MTRand& AppRandom()
{
    // Built on the first call and seeded with 4357 until something calls SRand.
    static MTRand generator;
    return generator;
}

}  // namespace Zest
