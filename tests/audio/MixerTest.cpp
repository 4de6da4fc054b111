/*
 * Checks the software mixer by rendering made-up mono PCM through streams on a test AudioDevice
 * and reading single output frames back. Each test builds a fresh device and a stream over
 * generated samples, with StreamOf or Mixer::CreateStream. It sets volume, pan, pitch, repeat or
 * position, calls Play, and then Render(n) returns n interleaved stereo frames, read with Left and
 * Right. The checks cover per-side gain, the start ramp and stop decay, glides when settings
 * change, interpolated resampling, loop wraps, read sizes, clipping of summed streams, master
 * volume, destroying a stream and pausing decoded Ogg music. Frames before SETTLED still sit on
 * the start ramp, so level checks read later frames.
 */
#include "framework/audio/Mixer.h"

#include "framework/audio/AudioFile.h"
#include "framework/audio/MemorySampleSource.h"
#include "framework/audio/OutputStream.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace Zest {
namespace {

using namespace Zest::Test;

// The next test renders only 100 frames and expects frame SETTLED - 1 to be at full level, so the
// ramp is at most 100 frames long and every check at frame 150 reads a steady level.
constexpr int SETTLED = Mixer::RAMP_FRAMES;  // first frame past the start ramp

TEST(MixerTest, VolumeAndPanScaleEachSide)
{
    struct Case {
        float volume, pan;
        int left, right;
    };
    // Each row gives the expected sides for a constant 16384 source. The near side keeps the full
    // volume and the far side is scaled by 1 - |pan|. For example, volume 0.25 with pan 0.5 gives
    // right 0.25 * 16384 = 4096 and left 4096 * 0.5 = 2048, and pan -0.5 halves the right side to
    // 8192.
    const Case cases[] = {{1, 0, 16384, 16384}, {0.5f, 0, 8192, 8192}, {1, 1, 0, 16384},
                          {1, -0.5f, 16384, 8192}, {0.25f, 0.5f, 2048, 4096}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        // A new device for each case, so no stream or ramp from an earlier case is still mixing.
        AudioDevice device;
        auto stream = StreamOf(device, MonoPcm(1000, [](int) { return 16384; }));
        stream->SetVolume(c.volume);
        stream->SetPan(c.pan);
        stream->Play();
        const auto out = device.Render(200);
        EXPECT_EQ(Left(out, 150), c.left) << c.volume << " " << c.pan;
        EXPECT_EQ(Right(out, 150), c.right) << c.volume << " " << c.pan;
    }
}

TEST(MixerTest, StartsOnARampAndStopsOnADecayWithoutASteps)
{
    AudioDevice device;
    auto stream = StreamOf(device, MonoPcm(10000, [](int) { return 16384; }));
    stream->Play();
    auto out = device.Render(100);
    // 16384 / 32 = 512, so the very first frame must start near silence rather than at full level.
    EXPECT_LT(Left(out, 0), 16384 / 32);
    for (int i = 1; i < SETTLED; ++i)
        EXPECT_GE(Left(out, i), Left(out, i - 1));
    EXPECT_EQ(Left(out, SETTLED - 1), 16384);

    // Stop fades instead of cutting, so the next render starts from the current level and can only
    // fall.
    stream->Stop();
    out = device.Render(200);
    EXPECT_GT(Left(out, 0), 16384 / 2);  // no jump to zero ...
    for (int i = 1; i < 200; ++i)
        EXPECT_LE(Left(out, i), Left(out, i - 1));
    EXPECT_EQ(Left(out, 199), 0);  // ... but silent soon after
    // The stream counts as playing only until its decay has run out.
    EXPECT_FALSE(stream->IsPlaying());
}

TEST(MixerTest, VolumeAndPanChangesGlideOnEachSide)
{
    struct Case {
        float volume, pan;        // while settled
        float newVolume, newPan;  // changed during the sound
    };
    // The rows swing from full left to full right and back, lower the volume on both sides, and
    // change volume and pan together.
    const Case cases[] = {{1, -1, 1, 1}, {1, 1, 1, -1}, {1, 0, 0.25f, 0}, {0.25f, 1, 1, -0.5f}};
    constexpr int FULL = 16384;
    // A glide that spreads a full 0-to-FULL change over RAMP_FRAMES frames moves at most FULL /
    // RAMP_FRAMES per frame, and the + 1 absorbs rounding.
    constexpr int MAX_STEP = FULL / Mixer::RAMP_FRAMES + 1;  // one ramp frame's share of a full swing
    for (const Case& c : cases) {
        AudioDevice device;
        auto stream = StreamOf(device, MonoPcm(10000, [](int) { return FULL; }));
        stream->SetVolume(c.volume);
        stream->SetPan(c.pan);
        stream->Play();
        // Render past the start ramp so both sides sit at their old steady gains before the
        // change.
        device.Render(SETTLED + 10);
        stream->SetVolume(c.newVolume);
        stream->SetPan(c.newPan);
        const auto out = device.Render(SETTLED + 10);
        // Expected levels come from the mixer's own MixMath::PanGains, so the test follows its pan
        // law instead of hard-coding one.
        const MixMath::Gains before = MixMath::PanGains(c.volume, c.pan);
        const MixMath::Gains after = MixMath::PanGains(c.newVolume, c.newPan);
        // For one side, this walks the first SETTLED frames after the change. Each step must be at
        // most MAX_STEP and must not go away from the new gain, because step * (to - from) >= 0
        // and a zero step passes. Frame SETTLED + 5 must then be within 1 of the new level. For
        // the row {1, 0, 0.25, 0}, both sides fall from 16384 to 4096 with every step at or below
        // zero.
        const auto glides = [&](const char* side, int (*sample)(const std::vector<std::int16_t>&, int), float from, float to) {
            // Starting from the old steady value means the jump into frame 0 is also limited to
            // MAX_STEP.
            int previous = static_cast<int>(std::lround(from * FULL));
            for (int i = 0; i < SETTLED; ++i) {
                const int step = sample(out, i) - previous;
                EXPECT_LE(std::abs(step), MAX_STEP) << side << " frame " << i << ", pan " << c.pan << " to " << c.newPan;
                EXPECT_GE(step * (to - from), 0.0f) << side << " frame " << i << " moves away from its new gain";
                previous += step;
            }
            EXPECT_NEAR(sample(out, SETTLED + 5), to * FULL, 1) << side << ", pan " << c.pan << " to " << c.newPan;
        };
        glides("left", &Left, before.left, after.left);
        glides("right", &Right, before.right, after.right);
    }
}

// The source holds i * 10 at frame i, so an output value divided by 10 is the source position
// read, and linear interpolation of this ramp is exact.
TEST(MixerTest, PitchShiftResamplesByInterpolation)
{
    struct Case {
        int sourceRate;
        float pitch;
        double sourceFramesPerFrame;
    };
    // The last column is pitch * sourceRate / 44100, which matches every row. For example, 22050
    // at pitch 1.5 gives 0.75 source frames per output frame.
    const Case cases[] = {{44100, 1.0f, 1.0}, {44100, 2.0f, 2.0}, {44100, 0.5f, 0.5}, {22050, 1.0f, 0.5}, {22050, 1.5f, 0.75}};
    for (const Case& c : cases) {
        AudioDevice device;
        auto stream = StreamOf(device, MonoPcm(2000, [](int i) { return i * 10; }, c.sourceRate));
        stream->SetPitchShift(c.pitch);
        stream->Play();
        const auto out = device.Render(300);
        // SETTLED is the first frame past the ramp. At pitch 2 frame 299 reads source frame 598,
        // still inside the 2000-frame sound.
        for (int frame : {SETTLED, 100, 299}) {
            // For the row 22050 at pitch 1.5, frame 100 reads source position 75, which holds the
            // value 750.
            const double expected = frame * c.sourceFramesPerFrame * 10.0;
            EXPECT_NEAR(Left(out, frame), expected, 1.0) << c.sourceRate << " " << c.pitch << " @" << frame;
        }
        // The position is the source frames consumed, cut to an integer: 300 * 0.75 = 225.
        EXPECT_EQ(stream->GetPosition(), static_cast<std::int64_t>(300 * c.sourceFramesPerFrame));
    }
}

TEST(MixerTest, LoopingSoundWrapsSeamlessly)
{
    AudioDevice device;
    // Values run from 100 at frame 0 to 10000 at frame 99, so any frame's value shows which source
    // frame was played.
    auto stream = StreamOf(device, MonoPcm(100, [](int i) { return 100 + i * 100; }));
    stream->SetRepeat(true);
    stream->Play();
    auto out = device.Render(250);
    EXPECT_EQ(Left(out, 99), 10000);
    // Output frame 201 plays source frame 201 mod 100 = 1, which is 200, and after 250 frames the
    // position is 250 mod 100 = 50.
    EXPECT_EQ(Left(out, 100), 100);  // the first frame follows the last
    EXPECT_EQ(Left(out, 201), 200);
    EXPECT_EQ(stream->GetPosition(), 50);
    EXPECT_TRUE(stream->IsPlaying());

}

TEST(MixerTest, InterpolationSpansTheLoopWrap)
{
    AudioDevice device;
    auto stream = StreamOf(device, MonoPcm(100, [](int i) { return 100 + i * 100; }));
    stream->SetRepeat(true);
    stream->SetPitchShift(0.5f);
    // At pitch 0.5 each output frame advances half a source frame, so after SETTLED frames the
    // read position is 99, past the ramp and on the last source frame.
    stream->SetPosition(99 - SETTLED / 2);
    stream->Play();
    const auto out = device.Render(SETTLED + 4);
    EXPECT_EQ(Left(out, SETTLED), 10000);
    // Position 99.5 blends source frame 99 (10000) with the wrapped frame 0 (100), which gives
    // 5050. Then 100.0 wraps to frame 0 (100), and 0.5 gives (100 + 200) / 2 = 150.
    EXPECT_EQ(Left(out, SETTLED + 1), (10000 + 100) / 2);  // halfway from the last frame to the first
    EXPECT_EQ(Left(out, SETTLED + 2), 100);
    EXPECT_EQ(Left(out, SETTLED + 3), 150);
}

// A source that hands out `readFrames` at a time, as a decoder asks to.
class LargeReadSource : public MemorySampleSource {
public:
    // The sound itself is handed to MemorySampleSource unchanged, so only the read size differs
    // from a plain memory source.
    LargeReadSource(std::shared_ptr<const PcmData> pcm, int frames)
        : MemorySampleSource(std::move(pcm)), readFrames(frames)
    {
    }
    // The mixer learns from this how many frames the source wants per read. The value is fixed
    // when the source is built.
    int ReadFrames() const override { return readFrames; }
    const int readFrames;
};

TEST(MixerTest, ReadSizeChangesNothingHeardThroughLoopsAndSeeks)
{
    // Every frame differs from its neighbour, so a frame dropped, repeated or misplaced at a read
    // boundary changes the output.
    const auto pcm = MonoPcm(5000, [](int i) { return (i * 37) % 20000 - 10000; });
    // Plays 12000 frames with the repeat on, which is past two wraps of the 5000-frame sound. It
    // then seeks to 4321 and plays 3000 more, and returns all the frames with the final position.
    const auto play = [&](int readFrames) {
        AudioDevice device;
        auto stream = Mixer::CreateStream(device.GetMixer(), std::make_unique<LargeReadSource>(pcm, readFrames));
        stream->SetRepeat(true);
        stream->Play();
        auto out = device.Render(12000);  // past two loop wraps
        stream->SetPosition(4321);
        const auto more = device.Render(3000);
        out.insert(out.end(), more.begin(), more.end());
        return std::make_pair(out, stream->GetPosition());
    };
    // Reads of 64 frames serve as the reference that every larger read size must match exactly.
    const auto small = play(64);
    // The read sizes are below, one short of, equal to and above the sound's 5000 frames, so
    // single reads cross the loop wrap or run past the end.
    for (const int readFrames : {1024, 4999, 5000, 16384}) {
        SCOPED_TRACE(readFrames);
        const auto large = play(readFrames);
        EXPECT_EQ(large.first, small.first);
        EXPECT_EQ(large.second, small.second);
    }
}

TEST(MixerTest, OneShotStopsAtItsEndAndRewinds)
{
    AudioDevice device;
    auto stream = StreamOf(device, MonoPcm(100, [](int) { return 8000; }));
    stream->Play();
    const auto out = device.Render(300);
    EXPECT_EQ(Left(out, 99), 8000);
    // Frame 99 is still at full level and frame 101 is already silent, so the sound ends at its
    // last frame.
    EXPECT_EQ(Left(out, 101), 0);
    EXPECT_FALSE(stream->IsPlaying());
    // Reaching the end rewinds the position to 0, so the next Play starts the sound again from its
    // start.
    EXPECT_EQ(stream->GetPosition(), 0);
    stream->Play();
    // Frame 80 of the new render is past the start ramp and back at full level.
    EXPECT_EQ(Left(device.Render(100), 80), 8000);
}

TEST(MixerTest, SoundsAddUpAndFullScaleClipsInsteadOfWrapping)
{
    struct Case {
        int a, b, expected;
    };
    // Sums that leave the 16-bit range saturate: 30000 + 30000 = 60000 gives 32767. Sums inside it
    // pass through, as with 32767 + -32768 = -1.
    const Case cases[] = {{1000, -3000, -2000}, {30000, 30000, 32767}, {-30000, -30000, -32768}, {32767, -32768, -1}};
    for (const Case& c : cases) {
        AudioDevice device;
        auto first = StreamOf(device, MonoPcm(500, [&](int) { return c.a; }));
        auto second = StreamOf(device, MonoPcm(500, [&](int) { return c.b; }));
        first->Play();
        second->Play();
        const auto out = device.Render(200);
        EXPECT_EQ(Left(out, 150), c.expected) << c.a << " + " << c.b;
        EXPECT_EQ(Right(out, 150), c.expected) << c.a << " + " << c.b;
    }
}

TEST(MixerTest, MasterVolumeScalesTheWholeOutput)
{
    AudioDevice device;
    auto stream = StreamOf(device, MonoPcm(1000, [](int) { return 16000; }));
    stream->Play();
    // The master volume is set before any frame is rendered, so frame 150 shows 16000 * 0.25 =
    // 4000 with nothing to glide from.
    device.GetMixer()->SetMasterVolume(0.25f);
    EXPECT_EQ(Left(device.Render(200), 150), 4000);
    EXPECT_FLOAT_EQ(device.GetMixer()->GetMasterVolume(), 0.25f);
}

TEST(MixerTest, DestroyingAPlayingStreamTakesItOutWithoutAClick)
{
    AudioDevice device;
    auto stream = StreamOf(device, MonoPcm(1000, [](int) { return 16000; }));
    stream->Play();
    device.Render(100);
    // Dropping the only handle removes the stream from the mixer's count at once.
    stream.reset();
    EXPECT_EQ(device.GetMixer()->GetStreamCount(), 0);
    const auto out = device.Render(200);
    // The removed stream is still faded out over the next render: it starts above half of 16000
    // and is silent by frame 199.
    EXPECT_GT(Left(out, 0), 8000);
    EXPECT_EQ(Left(out, 199), 0);
}

TEST(MixerTest, MusicPausedAndResumedContinuesAtTheSameSample)
{
    const auto bytes = AudioFile::ReadBytes(SourcePath("tests/audio/fixtures/tone.ogg").string());
    ASSERT_TRUE(bytes);
    // One copy of the file's bytes is shared by both sources.
    const auto shared = std::make_shared<const AudioFile::Bytes>(*bytes);
    AudioDevice paused;
    AudioDevice reference;
    // One device gets paused and the other plays straight through as the reference.
    auto music = Mixer::CreateStream(paused.GetMixer(), AudioFile::OpenSource(shared));
    auto steady = Mixer::CreateStream(reference.GetMixer(), AudioFile::OpenSource(shared));
    ASSERT_TRUE(music && steady);
    music->Play();
    steady->Play();
    paused.Render(3000);
    reference.Render(3000);

    music->Stop();
    const std::int64_t at = music->GetPosition();
    // The position after 3000 rendered frames is 3000, so this file is read one source frame per
    // output frame.
    EXPECT_EQ(at, 3000);
    paused.Render(1500);
    // Unlike reaching the end, Stop keeps the position, so the stream resumes where it paused.
    EXPECT_EQ(music->GetPosition(), at);
    music->Play();
    const auto resumed = paused.Render(1000);
    const auto expected = reference.Render(1000);
    // Comparison starts at SETTLED because the resume ramp scales the earlier frames. Every 37th
    // frame is sampled on both sides.
    for (int frame = SETTLED; frame < 1000; frame += 37) {
        EXPECT_EQ(Left(resumed, frame), Left(expected, frame)) << frame;
        EXPECT_EQ(Right(resumed, frame), Right(expected, frame)) << frame;
    }
    EXPECT_EQ(music->GetPosition(), 4000);
}

}  // namespace
}  // namespace Zest
