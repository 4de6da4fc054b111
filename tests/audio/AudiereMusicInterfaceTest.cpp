/*
 * Tests for AudiereMusicInterface, which plays songs, keyed by integer id, as streams on a shared
 * AudioDevice. Song volumes and fades change only when Update is called, while playback position
 * advances only as the device renders. The fixture loads the tone fixture as song 1. Output level
 * or position is checked after each play, pause, stop, fade, seek or loop. Other tests cover
 * reloads, unknown ids, concurrent loading and a missing device.
 */
#include "framework/audio/AudiereMusicInterface.h"

#include "framework/audio/AudioDevice.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace Zest {
namespace {

using namespace Zest::Test;

// Root-mean-square level of the left channel over the second half of the next frames (after
// any ramp): the fixture's tone is at half scale, so about 11585 at full volume.
int Level(AudioDevice& device, int frames = 4000)
{
    const auto out = device.Render(frames);
    double sum = 0;
    for (int i = frames / 2; i < frames; ++i)
        sum += static_cast<double>(Left(out, i)) * Left(out, i);
    // Dividing by the frame count of the second half gives the mean square, and its square root is
    // the RMS level.
    return static_cast<int>(std::lround(std::sqrt(sum / (frames / 2))));
}

class AudiereMusicInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(music.LoadMusic(1, SourcePath("tests/audio/fixtures/tone.ogg").string())); }

    std::shared_ptr<AudioDevice> device = std::make_shared<AudioDevice>();
    AudiereMusicInterface music{device};
};

TEST_F(AudiereMusicInterfaceTest, FadeInRisesFromZeroToTheCapInCapOverSpeedUpdates)
{
    // Song 2 is reloaded for each speed, so every round starts from a freshly loaded song.
    for (double speed : {0.01, 0.002, 0.004}) {
        ASSERT_TRUE(music.LoadMusic(2, SourcePath("tests/audio/fixtures/tone.ogg").string()));
        music.FadeIn(2, -1, speed, false);
        EXPECT_EQ(music.GetSongVolume(2), 0.0);
        EXPECT_TRUE(music.IsPlaying(2));
        // The volume rises by speed on each Update. At 0.01 that takes 100 updates: after 99 it is
        // still below 1, the 100th reaches exactly 1, and a further Update keeps it at the cap.
        const int updates = static_cast<int>(std::lround(1.0 / speed));
        for (int i = 0; i < updates - 1; ++i)
            music.Update();
        EXPECT_LT(music.GetSongVolume(2), 1.0) << speed;
        music.Update();
        EXPECT_EQ(music.GetSongVolume(2), 1.0) << speed;
        music.Update();
        EXPECT_EQ(music.GetSongVolume(2), 1.0) << speed;
    }
}

TEST_F(AudiereMusicInterfaceTest, PlayStartsAtTheCapAtOnce)
{
    music.PlayMusic(1);
    EXPECT_EQ(music.GetSongVolume(1), 1.0);
    EXPECT_NEAR(Level(*device), 11585, 300);
}

TEST_F(AudiereMusicInterfaceTest, FadeOutWithoutStopKeepsPlayingSilently)
{
    music.PlayMusic(1);
    // 250 updates of 0.004 add up to the full fall from 1 to 0.
    music.FadeOut(1, false, 0.004);
    for (int i = 0; i < 250; ++i)
        music.Update();
    EXPECT_EQ(music.GetSongVolume(1), 0.0);
    EXPECT_TRUE(music.IsPlaying(1));
    EXPECT_EQ(Level(*device), 0);
}

TEST_F(AudiereMusicInterfaceTest, FadeOutWithStopEndsStoppedAndRewound)
{
    music.PlayMusic(1);
    device->Render(5000);
    // At speed 0.1 the tenth Update reaches zero and the stop takes effect. After nine updates the
    // song is still playing.
    music.FadeOut(1, true, 0.1);
    for (int i = 0; i < 9; ++i)
        music.Update();
    EXPECT_TRUE(music.IsPlaying(1));
    music.Update();
    EXPECT_FALSE(music.IsPlaying(1));
    // Played again without an offset, it starts from the beginning at full volume.
    AudioDevice fresh;
    // The no-op deleter lets a shared_ptr point at the stack device without deleting it.
    AudiereMusicInterface reference(std::shared_ptr<AudioDevice>(&fresh, [](AudioDevice*) {}));
    reference.LoadMusic(1, SourcePath("tests/audio/fixtures/tone.ogg").string());
    reference.PlayMusic(1);
    music.PlayMusic(1);
    device->Render(300);  // let the stop's decay die away
    fresh.Render(300);
    const auto played = device->Render(100);
    const auto expected = fresh.Render(100);
    // Matching samples in both streams show that the restarted song is back at frame 0.
    for (int i = 0; i < 100; i += 9)
        EXPECT_EQ(Left(played, i), Left(expected, i)) << i;
}

TEST_F(AudiereMusicInterfaceTest, MasterVolumeScalesWithoutTouchingSongVolumes)
{
    music.PlayMusic(1);
    const int full = Level(*device);
    music.SetVolume(0.5);
    // The tolerance full / 50 allows a 2% error in the RMS level.
    EXPECT_NEAR(Level(*device), full / 2, full / 50);
    EXPECT_EQ(music.GetSongVolume(1), 1.0);
    music.SetVolume(1.0);
    EXPECT_NEAR(Level(*device), full, full / 50);
    music.SetSongVolume(1, 0.25);
    EXPECT_NEAR(Level(*device), full / 4, full / 50);
}

TEST_F(AudiereMusicInterfaceTest, PauseKeepsThePlaceAndStopRewinds)
{
    music.PlayMusic(1);
    device->Render(3000);
    music.PauseMusic(1);
    EXPECT_FALSE(music.IsPlaying(1));
    device->Render(3000);
    // Position counts rendered frames: the 3000 frames rendered while paused did not move it.
    EXPECT_EQ(music.GetSongPosition(1), 3000);
    music.ResumeMusic(1);
    device->Render(1000);
    EXPECT_EQ(music.GetSongPosition(1), 4000);
    music.PauseAllMusic();
    device->Render(1000);
    music.ResumeAllMusic();
    device->Render(1000);
    EXPECT_EQ(music.GetSongPosition(1), 5000);

    music.StopMusic(1);
    EXPECT_FALSE(music.IsPlaying(1));
    EXPECT_EQ(music.GetSongPosition(1), 0);
    music.PlayMusic(1, -1);
    device->Render(500);
    EXPECT_EQ(music.GetSongPosition(1), 500);
    music.PlayMusic(1, 20000);  // an offset moves the playing song
    device->Render(500);
    EXPECT_EQ(music.GetSongPosition(1), 20500);
}

TEST_F(AudiereMusicInterfaceTest, NoLoopSongEndsAndLoopingSongWraps)
{
    // With true as the third argument the song stops at its end. Starting at 40000 in a
    // 44100-frame tone, 5000 frames run past the end.
    music.PlayMusic(1, 40000, true);
    device->Render(5000);
    EXPECT_FALSE(music.IsPlaying(1));
    music.PlayMusic(1, 40000, false);
    device->Render(5000);
    EXPECT_TRUE(music.IsPlaying(1));
    // Looping instead wraps around: 40000 + 5000 - 44100 = 900.
    EXPECT_EQ(music.GetSongPosition(1), 900);
}

TEST_F(AudiereMusicInterfaceTest, LoadFailuresKeepTheOldSongAndUnknownIdsDoNothing)
{
    const auto folder = ScratchDir() / "music";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(SourcePath("tests/audio/fixtures/tone.ogg"), folder / "dat1.smf",
                               std::filesystem::copy_options::overwrite_existing);
    WriteFile(folder / "junk.smf", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6});
    EXPECT_TRUE(music.LoadMusic(2, (folder / "dat1.smf").string()));
    // A failed reload leaves the song already in id 2 in place, as the PlayMusic that follows
    // shows.
    EXPECT_FALSE(music.LoadMusic(2, (folder / "junk.smf").string()));
    EXPECT_FALSE(music.LoadMusic(3, (folder / "missing.smf").string()));
    music.PlayMusic(2);
    EXPECT_TRUE(music.IsPlaying(2));

    // Id 3 failed to load and id 99 was never loaded. Every call on them must do nothing and must
    // not throw.
    for (int id : {3, 99}) {
        music.PlayMusic(id);
        music.FadeIn(id);
        music.FadeOut(id);
        music.SetSongVolume(id, 0.5);
        music.PauseMusic(id);
        music.StopMusic(id);
        music.UnloadMusic(id);
        EXPECT_FALSE(music.IsPlaying(id));
    }
    music.UnloadMusic(2);
    EXPECT_FALSE(music.IsPlaying(2));
    // Each loaded song holds one mixer stream, so only song 1 is left.
    EXPECT_EQ(device->GetMixer()->GetStreamCount(), 1);
    music.UnloadAllMusic();
    EXPECT_EQ(device->GetMixer()->GetStreamCount(), 0);
}

// The game loads its music on the loading thread while the main thread fades what plays.
TEST_F(AudiereMusicInterfaceTest, SongsLoadOnAnotherThreadWhileFadesRun)
{
    std::atomic<bool> done = false;
    std::thread loader([&] {
        for (int round = 0; round < 20; ++round)
            for (int id = 2; id <= 6; ++id)
                music.LoadMusic(id, SourcePath("tests/audio/fixtures/tone.ogg").string());
        done = true;
    });
    music.FadeIn(1, -1, 0.001);
    while (!done) {
        music.Update();
        music.FadeOutAll(false, 0.0001);
        music.IsPlaying(4);
        device->Render(64);
    }
    loader.join();
    // Twenty reloads of ids 2 to 6 still leave one stream per id, 1 to 6, so a reload replaces the
    // old stream rather than adding one.
    EXPECT_EQ(device->GetMixer()->GetStreamCount(), 6);
}

TEST(AudiereMusicInterfaceSilentTest, WithoutADeviceNothingLoads)
{
    // With no device, loading fails but the other calls still return quietly.
    AudiereMusicInterface music(nullptr);
    EXPECT_FALSE(music.LoadMusic(1, SourcePath("tests/audio/fixtures/tone.ogg").string()));
    music.PlayMusic(1);
    music.Update();
    EXPECT_FALSE(music.IsPlaying(1));
}

}  // namespace
}  // namespace Zest
