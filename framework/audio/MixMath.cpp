/*
 * Implements the conversions declared in MixMath.h as stateless functions, each clamping its input
 * or its output to the ranges the mixer expects.
 */
#include "framework/audio/MixMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Zest {

MixMath::Gains MixMath::PanGains(float volume, float pan)
{
    const float balance = std::clamp(pan, -1.0f, 1.0f);
    const float v = std::max(volume, 0.0f);
    return {v * std::min(1.0f, 1.0f - balance), v * std::min(1.0f, 1.0f + balance)};
}

float MixMath::AudierePan(int pan, int basePan)
{
    // Integer division happens before conversion, so 5050 counts as 50. Pan 5000 with slot pan
    // 10000 gives 50 x 100 x 0.0001 = 0.5.
    const float value = static_cast<float>(pan / 100) * static_cast<float>(basePan / 100) * 0.0001f;
    return std::clamp(value, -1.0f, 1.0f);
}

int MixMath::DirectSoundVolume(double volume)
{
    const double v = std::max(volume, 0.0);
    // Volume 1 gives 0, and 0.5 gives trunc(-0.2596 x 2333) = -605. Volume 0 gives -2333, which is
    // below -2000 and so becomes -10000.
    const int hundredths = static_cast<int>(std::trunc((std::log10(v * 9.0 + 1.0) - 1.0) * 2333.0));
    if (hundredths < -2000)
        return -10000;
    return std::min(hundredths, 0);
}

float MixMath::DecibelsToGain(int hundredths)
{
    if (hundredths <= -10000)
        return 0.0f;
    // -2000 hundredths gives 10^-1 = 0.1. Positive values are treated as 0, which is unity gain.
    return static_cast<float>(std::pow(10.0, std::min(hundredths, 0) / 2000.0));
}

float MixMath::DirectSoundBalance(int pan)
{
    const int p = std::clamp(pan, -10000, 10000);
    const float farGain = DecibelsToGain(-std::abs(p));
    // Pan -2000 leaves the far (right) side at a gain of 0.1, which gives a balance of -0.9.
    return p < 0 ? farGain - 1.0f : 1.0f - farGain;
}

int MixMath::DirectSoundFrequency(double steps, int initialFrequency)
{
    const double frequency = std::trunc(std::pow(1.0594630943592953, steps) * initialFrequency);
    return static_cast<int>(std::clamp(frequency, 100.0, 100000.0));
}

double MixMath::ResampleStep(int sourceRate, int outputRate, float pitch)
{
    // A zero or negative output rate, and a zero, negative or NaN pitch, all fall back to the
    // slowest step. For example, 22050 Hz played into 44100 Hz at pitch 1 steps 0.5.
    if (outputRate <= 0 || !(pitch > 0.0f))
        return 1.0 / 1024.0;
    return std::clamp(static_cast<double>(sourceRate) * pitch / outputRate, 1.0 / 1024.0, 64.0);
}

std::int16_t MixMath::ToInt16(float sample)
{
    if (std::isnan(sample))
        return 0;
    // A sample of +1.0 scales to 32768, which the clamp turns into 32767.
    const float scaled = std::nearbyint(sample * 32768.0f);
    return static_cast<std::int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

}  // namespace Zest
