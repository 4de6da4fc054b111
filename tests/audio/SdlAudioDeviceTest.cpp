/*
 * Exercises the SDL audio device and the sound and music managers, with SDL's driver chosen
 * through environment variables. AudioDriver sets SDL_AUDIODRIVER, and for the disk driver its
 * output file, before a device is acquired, and puts the dummy driver back afterwards. One test
 * plays a sawtooth WAV through AudiereSoundManager onto the disk driver and compares the captured
 * frames with the source. Another makes acquisition fail and checks the managers still answer but
 * stay silent, and the last checks that AcquireAudioDevice hands out one shared device with a
 * bounded buffer.
 */
#include "framework/platform/SdlAudioDevice.h"

#include "framework/app/PlatformBackends.h"
#include "framework/audio/AudiereMusicInterface.h"
#include "framework/audio/AudiereSoundManager.h"
#include "framework/audio/Mixer.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace Zest {
namespace {

using namespace Zest::Test;

// Points SDL's audio at a driver for the life of one test.
class AudioDriver {
public:
    // Must be constructed before AcquireAudioDevice, because SDL reads these variables when the
    // device opens.
    explicit AudioDriver(const char* driver, const std::filesystem::path& file = {})
    {
        setenv("SDL_AUDIODRIVER", driver, 1);
        if (!file.empty())
            setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~AudioDriver()
    {
        // Resets to the silent dummy driver rather than restoring the earlier value, so later
        // tests never open a real card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }
};

std::int16_t Saw(int i)
{
    // The wave repeats every 200 frames and runs from -100 * 150 = -15000 up to 99 * 150 = 14850.
    return static_cast<std::int16_t>((i % 200 - 100) * 150);
}

// The whole chain on a real SDL device: the "disk" driver writes what the device was handed to
// a file, which must hold the effect sample for sample once its start ramp is over.
TEST(SdlAudioDeviceTest, DiskDriverCapturesWhatTheManagerPlayed)
{
    const auto capture = ScratchDir() / "device.raw";
    AudioDriver driver("disk", capture);
    constexpr int FRAMES = 8820;  // 0.2 s
    std::vector<std::int16_t> samples(FRAMES);
    for (int i = 0; i < FRAMES; ++i)
        samples[static_cast<std::size_t>(i)] = Saw(i);
    // A mono 16-bit WAV at 44100 Hz holding the sawtooth, loaded below by its path without the
    // extension.
    WriteFile(ScratchDir() / "saw.wav", Riff({Chunk("fmt ", FmtBody(1, 1, 44100, 16)), Chunk("data", Samples16(samples))}));
    {
        // The scope holds the only references, so the device closes at its closing brace.
        const std::shared_ptr<AudioDevice> device = AcquireAudioDevice();
        AudiereSoundManager manager(device);
        ASSERT_TRUE(manager.Initialized());
        ASSERT_TRUE(manager.LoadSound(1, (ScratchDir() / "saw").string()));
        // Some silence first: wait for the card's first callbacks (late on a busy machine).
        const auto silenceDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Wait, for at most five seconds, until 2048 silent frames have been mixed, so the capture
        // starts with zeros that mark where the effect begins.
        while (device->GetMixer()->GetFramesMixed() < 2048 && std::chrono::steady_clock::now() < silenceDeadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        SoundInstance* instance = manager.GetSoundInstance(1);
        ASSERT_TRUE(instance);
        ASSERT_TRUE(instance->Play(false, true));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Poll until the one-shot has ended or five seconds have passed.
        while (instance->IsPlaying() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(instance->IsPlaying());
    }  // the device closes with its last holder, flushing the file

    const std::string raw = ReadFileBytes(capture);
    // Each captured stereo frame is two 16-bit samples, 4 bytes, so a full capture of the effect
    // needs at least FRAMES * 4 bytes.
    ASSERT_GE(raw.size(), static_cast<std::size_t>(FRAMES * 4));
    const auto* frames = reinterpret_cast<const std::int16_t*>(raw.data());
    const std::size_t count = raw.size() / 4;
    // Skip the leading all-zero frames. start becomes the first frame where either side is
    // non-zero.
    std::size_t start = 0;
    while (start < count && frames[2 * start] == 0 && frames[2 * start + 1] == 0)
        ++start;
    ASSERT_GT(start, 0u);  // silence came first
    ASSERT_LE(start + FRAMES, count);
    int mismatches = 0;
    // Frames inside the start ramp are scaled, so exact matching begins at RAMP_FRAMES, and the
    // mono source must appear unchanged on both sides.
    for (int i = Mixer::RAMP_FRAMES; i < FRAMES; ++i) {
        const std::size_t at = start + static_cast<std::size_t>(i);
        mismatches += frames[2 * at] != Saw(i) || frames[2 * at + 1] != Saw(i);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(SdlAudioDeviceTest, WithoutAnyDeviceTheSoundObjectsRunSilent)
{
    AudioDriver driver("no-such-driver");
    // With the driver name set to one that does not exist, no device is opened.
    EXPECT_EQ(AcquireAudioDevice(), nullptr);
    AudiereSoundManager sounds(AcquireAudioDevice());
    AudiereMusicInterface music(AcquireAudioDevice());
    EXPECT_FALSE(sounds.Initialized());
    // Sounds still load and hand out instances without a device, but playing one reports failure.
    EXPECT_TRUE(sounds.LoadSound(1, "media/SFX/whatever"));
    ASSERT_TRUE(sounds.GetSoundInstance(1));
    EXPECT_FALSE(sounds.GetSoundInstance(1)->Play(false, true));
    EXPECT_FALSE(music.LoadMusic(1, SourcePath("tests/audio/fixtures/tone.ogg").string()));
    // Fading in and updating music that never loaded are still called, and nothing ends up
    // playing.
    music.FadeIn(1);
    music.Update();
    EXPECT_FALSE(music.IsPlaying(1));
}

TEST(SdlAudioDeviceTest, SoundAndMusicShareOneDevice)
{
    AudioDriver driver("dummy");
    const std::shared_ptr<AudioDevice> first = AcquireAudioDevice();
    ASSERT_TRUE(first);
    // A second acquire returns the same device, so sound and music mix into one output.
    EXPECT_EQ(AcquireAudioDevice(), first);
    EXPECT_LE(first->GetBufferFrames(), SdlAudioDevice::BUFFER_FRAMES);
    EXPECT_GT(first->GetBufferFrames(), 0);
}

}  // namespace
}  // namespace Zest
