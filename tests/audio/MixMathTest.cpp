/*
 * Table tests for the pure MixMath functions: balance pan gains, Audiere pan products, DirectSound
 * decibel volume, pan and frequency, resample step limits and float-to-int16 clipping.
 */
#include "framework/audio/MixMath.h"

#include <gtest/gtest.h>

#include <limits>

namespace Zest {
namespace {

TEST(MixMathTest, BalancePanKeepsTheNearSideAtTheVolume)
{
    struct Case {
        float volume, pan, left, right;
    };
    // The near side keeps the volume and the far side is scaled by 1 - |pan|. So 0.25 at pan 0.5
    // gives 0.125 and 0.25. Pan is clamped to ±1, and a negative volume gives silence.
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f, 1.0f},   {0.5f, 0.0f, 0.5f, 0.5f},  {1.0f, 1.0f, 0.0f, 1.0f},
        {1.0f, -1.0f, 1.0f, 0.0f},  {1.0f, -0.5f, 1.0f, 0.5f}, {0.25f, 0.5f, 0.125f, 0.25f},
        {1.0f, 7.0f, 0.0f, 1.0f},   {-1.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const MixMath::Gains g = MixMath::PanGains(c.volume, c.pan);
        EXPECT_FLOAT_EQ(g.left, c.left) << c.volume << " " << c.pan;
        EXPECT_FLOAT_EQ(g.right, c.right) << c.volume << " " << c.pan;
    }
}

TEST(MixMathTest, AudierePanMultipliesTruncatedHundreds)
{
    struct Case {
        int pan, basePan;
        float expected;
    };
    // Each argument is truncated to hundreds, then the two are multiplied and divided by 10000. So
    // 199 and 10000 give 1 × 100 / 10000 = 0.01, while 99 truncates to 0. The result stays within
    // ±1, so 30000 × 30000 gives 1.
    const Case cases[] = {
        {10000, 10000, 1.0f},  {-10000, 10000, -1.0f}, {5000, 10000, 0.5f}, {10000, 0, 0.0f},
        {-7000, 0, 0.0f},      {199, 10000, 0.01f},     {99, 10000, 0.0f},   {-10000, -10000, 1.0f},
        {30000, 30000, 1.0f},  {5000, 5000, 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MixMath::AudierePan(c.pan, c.basePan), c.expected) << c.pan << " " << c.basePan;
}

TEST(MixMathTest, DirectSoundVolumeInHundredthsOfADecibel)
{
    struct Case {
        double volume;
        int expected;
    };
    // Volumes of 1 or more give 0. At the low end 0.01 already hits the -10000 floor, while 0.05
    // still gives -1956.
    const Case cases[] = {{1.0, 0}, {0.5, -605}, {0.0, -10000}, {0.1, -1682}, {0.05, -1956}, {0.01, -10000}, {2.0, 0}, {-1.0, -10000}};
    for (const Case& c : cases)
        EXPECT_EQ(MixMath::DirectSoundVolume(c.volume), c.expected) << c.volume;
}

TEST(MixMathTest, DecibelsAndDirectSoundPanBecomeGains)
{
    EXPECT_FLOAT_EQ(MixMath::DecibelsToGain(0), 1.0f);
    EXPECT_NEAR(MixMath::DecibelsToGain(-600), 0.5012f, 1e-4);
    EXPECT_FLOAT_EQ(MixMath::DecibelsToGain(-10000), 0.0f);
    EXPECT_FLOAT_EQ(MixMath::DecibelsToGain(300), 1.0f);
    // As a balance pan: the far side keeps the decibel gain, the near side stays at full.
    EXPECT_FLOAT_EQ(MixMath::DirectSoundBalance(0), 0.0f);
    // DirectSoundBalance(600) is 1 - 0.5012, so the far side's 1 - |pan| comes back to the decibel
    // gain 0.5012.
    EXPECT_FLOAT_EQ(MixMath::DirectSoundBalance(10000), 1.0f);
    EXPECT_FLOAT_EQ(MixMath::DirectSoundBalance(-20000), -1.0f);
    const MixMath::Gains right = MixMath::PanGains(1.0f, MixMath::DirectSoundBalance(600));
    EXPECT_NEAR(right.left, 0.5012f, 1e-4);
    EXPECT_FLOAT_EQ(right.right, 1.0f);
    const MixMath::Gains left = MixMath::PanGains(1.0f, MixMath::DirectSoundBalance(-600));
    EXPECT_FLOAT_EQ(left.left, 1.0f);
    EXPECT_NEAR(left.right, 0.5012f, 1e-4);
}

TEST(MixMathTest, DirectSoundFrequencyMovesBySemitonesWithinItsClamp)
{
    struct Case {
        double steps;
        int initial, expected;
    };
    // The frequency is initial × 2^(steps/12), and the result is not rounded up: twelve steps down
    // from 22050 give 11024, not 11025.
    const Case cases[] = {{0, 22050, 22050},  {12, 22050, 44100}, {-12, 22050, 11024}, {1, 44100, 46722},
                          {-200, 22050, 100}, {100, 44100, 100000}};
    for (const Case& c : cases)
        EXPECT_EQ(MixMath::DirectSoundFrequency(c.steps, c.initial), c.expected) << c.steps;
}

TEST(MixMathTest, ResampleStepAndClipping)
{
    EXPECT_DOUBLE_EQ(MixMath::ResampleStep(44100, 44100, 1.0f), 1.0);
    EXPECT_DOUBLE_EQ(MixMath::ResampleStep(22050, 44100, 1.0f), 0.5);
    EXPECT_DOUBLE_EQ(MixMath::ResampleStep(44100, 44100, 2.0f), 2.0);
    // A zero pitch is raised to a step of 1/1024, and a huge step is capped at 64.
    EXPECT_DOUBLE_EQ(MixMath::ResampleStep(44100, 44100, 0.0f), 1.0 / 1024);
    EXPECT_DOUBLE_EQ(MixMath::ResampleStep(384000, 44100, 100.0f), 64.0);
    // Samples are scaled by 32768 and clipped, so 1.0 becomes 32767 and NaN becomes 0.
    EXPECT_EQ(MixMath::ToInt16(0.5f), 16384);
    EXPECT_EQ(MixMath::ToInt16(1.0f), 32767);
    EXPECT_EQ(MixMath::ToInt16(3.0f), 32767);
    EXPECT_EQ(MixMath::ToInt16(-1.0f), -32768);
    EXPECT_EQ(MixMath::ToInt16(-3.0f), -32768);
    EXPECT_EQ(MixMath::ToInt16(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace Zest
