/*
 * Tests the application's sound controls against real effects and music objects that play into one
 * shared AudioDevice, which the test renders by hand. SoundApp writes a constant-level WAV, loads
 * it as sample 1 and loads an Ogg tone as song 1. Level renders past the start ramp and reads the
 * left and right sample of the next frame. The tests check effect panning and volume, mute and
 * unmute, music fades advanced by UpdateApp, shutdown stopping the music, and the silent fallback
 * used when noSound is set.
 */
#include "framework/app/ZestAppBase.h"

#include "framework/audio/AudiereMusicInterface.h"
#include "framework/audio/AudiereSoundManager.h"
#include "framework/audio/AudioDevice.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <typeinfo>

namespace Zest {
namespace {

using namespace Zest::Test;

// An application whose sound objects play into a device the test pulls from by hand.
class SoundApp : public ZestAppBase {
public:
    SoundApp()
    {
        std::filesystem::create_directories(ScratchDir() / "app");
        // At full effects volume this sample gives level 16384, as the expected levels below show.
        WriteFile(ScratchDir() / "app" / "beep.wav", ConstantWav(2000, 16384));
        auto sounds = std::make_unique<AudiereSoundManager>(device);
        // The sample is loaded by its path without the .wav extension.
        sounds->LoadSound(1, (ScratchDir() / "app" / "beep").string());
        sounds->SetBasePan(1, 10000);
        soundManager = std::move(sounds);
        musicInterface = std::make_unique<AudiereMusicInterface>(device);
        musicInterface->LoadMusic(1, SourcePath("tests/audio/fixtures/tone.ogg").string());
    }

    // Left and right level of the effects once the start ramp is over.
    std::pair<int, int> Level()
    {
        // Renders past the fade-in ramp, so the frame read next is at the steady level.
        device->Render(Mixer::RAMP_FRAMES);
        const auto out = device->Render(1);
        return {Left(out, 0), Right(out, 0)};
    }

    std::shared_ptr<AudioDevice> device = std::make_shared<AudioDevice>();
};

TEST(AppSoundTest, PlaySampleHonoursPanAndFollowsTheEffectsVolume)
{
    SoundApp app;
    app.SetSfxVolume(0.5);
    app.PlaySample(1, -5000);
    // With the effects volume at 0.5, 16384 becomes 8192 on the left. A pan of -5000 halves the
    // right channel to 4096, and a centred play gives 8192 on both sides.
    EXPECT_EQ(app.Level(), std::make_pair(8192, 4096));
    app.device->Render(3000);  // over, and released: no channel is held
    app.PlaySample(1);
    EXPECT_EQ(app.Level(), std::make_pair(8192, 8192));
}

TEST(AppSoundTest, MuteSilencesBothAndUnmuteRestoresTheStoredVolumes)
{
    SoundApp app;
    app.SetSfxVolume(1.0);
    app.SetMusicVolume(0.5);
    app.Mute(false);
    app.PlaySample(1);
    EXPECT_EQ(app.Level(), std::make_pair(0, 0));
    app.SetSfxVolume(0.25);  // stored while muted, applied on unmute
    EXPECT_TRUE(app.IsMuted());
    app.Unmute(false);
    EXPECT_FALSE(app.IsMuted());
    EXPECT_DOUBLE_EQ(app.GetSfxVolume(), 0.25);
    // Unmuting applies the volume stored during the mute: 16384 × 0.25 = 4096 on each side.
    EXPECT_EQ(app.Level(), std::make_pair(4096, 4096));
}

// As the expectations show, each UpdateApp raises the song's volume by 0.25: three updates reach
// 0.75 and the fourth reaches 1.0, where the song keeps playing.
TEST(AppSoundTest, EachUpdateAdvancesMusicFadesAndShutdownStopsTheMusic)
{
    SoundApp app;
    app.musicInterface->FadeIn(1, -1, 0.25, false);
    // The constructor installed an AudiereMusicInterface, which makes this cast valid.
    auto& music = static_cast<AudiereMusicInterface&>(*app.musicInterface);
    for (int i = 0; i < 3; ++i)
        app.UpdateApp();
    EXPECT_DOUBLE_EQ(music.GetSongVolume(1), 0.75);
    app.UpdateApp();
    EXPECT_DOUBLE_EQ(music.GetSongVolume(1), 1.0);
    EXPECT_TRUE(music.IsPlaying(1));
    app.Shutdown();
    EXPECT_FALSE(music.IsPlaying(1));
}

// With noSound set, CreateMusicInterface returns a plain MusicInterface and not a subclass. With
// no sound manager installed, PlaySample, mute and unmute do nothing harmful, and the effects
// volume is still stored and returned.
TEST(AppSoundTest, WithoutSoundTheMusicIsSilentAndPlaySampleIsHarmless)
{
    ZestAppBase app;
    app.noSound = true;
    const std::unique_ptr<MusicInterface> music = app.CreateMusicInterface(nullptr);
    ASSERT_TRUE(music);
    EXPECT_EQ(typeid(*music), typeid(MusicInterface));
    app.PlaySample(1);
    app.PlaySample(1, 100);
    app.SetSfxVolume(0.3);
    app.Mute(true);
    app.Unmute(true);
    EXPECT_DOUBLE_EQ(app.GetSfxVolume(), 0.3);
}

}  // namespace
}  // namespace Zest
