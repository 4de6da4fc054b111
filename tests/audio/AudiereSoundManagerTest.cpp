/*
 * Tests for AudiereSoundManager, which loads sounds into numbered slots and hands out
 * SoundInstance channels from a bounded pool. Each instance mixes into a shared AudioDevice. The
 * fixture writes a short and a long constant WAV and loads them as slots 1 and 2. It also injects
 * a clock through `now`, so channel sweeps can be timed exactly. Tests check the channel limit,
 * sweeping, id bounds, the file name search, how volume, pan and pitch combine, and behaviour with
 * no device.
 */
#include "framework/audio/AudiereSoundManager.h"

#include "framework/audio/AudioDevice.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Zest {
namespace {

using namespace Zest::Test;

class AudiereSoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder);
        WriteFile(folder / "short.wav", ConstantWav(100, 16384));
        WriteFile(folder / "long.wav", ConstantWav(100000, 16384));
        ASSERT_TRUE(manager.LoadSound(1, Path("short")));
        ASSERT_TRUE(manager.LoadSound(2, Path("long")));
    }

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    // Level of the left channel once every start ramp is over.
    int SettledLeft()
    {
        // Rendering a full ramp first means the single frame read next is at its settled level.
        device->Render(Mixer::RAMP_FRAMES);
        return Left(device->Render(1), 0);
    }

    std::filesystem::path folder = ScratchDir() / "audiere";
    std::shared_ptr<AudioDevice> device = std::make_shared<AudioDevice>();
    // The manager reads this clock whenever it needs the time, so a test can step it by hand.
    std::uint32_t now = 5000;
    AudiereSoundManager manager{device, [this] { return now; }};
};

TEST_F(AudiereSoundManagerTest, ThirtyThirdSoundWaitsForAFinishedChannel)
{
    for (unsigned i = 0; i < SoundManager::MAX_CHANNELS - 1; ++i) {
        SoundInstance* instance = manager.GetSoundInstance(2);
        ASSERT_TRUE(instance) << i;
        instance->Play(false, true);
    }
    SoundInstance* brief = manager.GetSoundInstance(1);
    ASSERT_TRUE(brief);
    brief->Play(false, true);
    // All channels are taken, by long sounds and one short one, so no instance is left.
    EXPECT_EQ(manager.GetSoundInstance(2), nullptr);

    device->Render(300);  // the short sound ends and releases itself
    EXPECT_FALSE(brief->IsPlaying());
    EXPECT_NE(manager.GetSoundInstance(2), nullptr);
    // The freed channel was reused by the call before, so the pool is full again.
    EXPECT_EQ(manager.GetSoundInstance(2), nullptr);
}

TEST_F(AudiereSoundManagerTest, FinishedChannelsAreSweptOnceASecond)
{
    for (int i = 0; i < 5; ++i)
        manager.GetSoundInstance(1)->Play(false, true);
    device->Render(300);  // all five are over, their instances still held
    EXPECT_EQ(device->GetMixer()->GetStreamCount(), 5);
    now += 1000;
    // Exactly 1000 ms have passed, which is not yet more than a second. Only the first finished
    // channel is reused, by a long sound that keeps playing.
    manager.GetSoundInstance(2);  // no sweep yet: only the first channel is reused
    EXPECT_EQ(device->GetMixer()->GetStreamCount(), 5);
    now += 1;
    manager.GetSoundInstance(2);  // past a second: every finished channel is emptied
    // The sweep keeps the long sound from the call before and the new one, which gives two
    // streams.
    EXPECT_EQ(device->GetMixer()->GetStreamCount(), 2);

    manager.ReleaseChannels();
    EXPECT_EQ(device->GetMixer()->GetStreamCount(), 0);
    manager.ReleaseSounds();
    // ReleaseSounds empties slot 1, so it yields no instance.
    EXPECT_EQ(manager.GetSoundInstance(1), nullptr);
}

TEST_F(AudiereSoundManagerTest, IdsPastTheLastSlotAreRefused)
{
    EXPECT_FALSE(manager.SetBaseVolume(256, 0.5));
    EXPECT_FALSE(manager.SetBasePan(256, 100));
    EXPECT_FALSE(manager.SetBasePitch(256, 1.5f));
    EXPECT_FALSE(manager.LoadSound(256, Path("short")));
    EXPECT_EQ(manager.GetSoundInstance(256), nullptr);
    EXPECT_TRUE(manager.SetBaseVolume(255, 0.5));
    EXPECT_EQ(manager.GetSoundInstance(255), nullptr);  // nothing loaded there
}

TEST_F(AudiereSoundManagerTest, LoadTriesTheNameThenEachExtension)
{
    WriteFile(folder / "exact", ConstantWav(1000, 100));
    WriteFile(folder / "exact.wav", ConstantWav(1000, 200));
    WriteFile(folder / "broken.wav", Bytes{'R', 'I', 'F', 'F', 1, 2, 3});
    std::filesystem::copy_file(SourcePath("tests/audio/fixtures/tone.ogg"), folder / "broken.ogg");
    std::filesystem::copy_file(SourcePath("tests/audio/fixtures/tone.ogg"), folder / "music.smf");

    // The exact name is tried before any extension, so "exact" (level 100) wins over "exact.wav"
    // (level 200).
    EXPECT_TRUE(manager.LoadSound(3, Path("exact")));
    manager.GetSoundInstance(3)->Play(false, true);
    EXPECT_EQ(SettledLeft(), 100);
    EXPECT_TRUE(manager.LoadSound(4, Path("broken")));  // the WAV does not open, the Ogg does
    // A name that already exists is loaded as it is, so Ogg data opens even with this extension.
    EXPECT_TRUE(manager.LoadSound(5, Path("music.smf")));
    EXPECT_FALSE(manager.LoadSound(6, Path("missing")));
    EXPECT_EQ(manager.GetSoundInstance(6), nullptr);
}

TEST_F(AudiereSoundManagerTest, VolumeMultipliesMasterInstanceAndSlot)
{
    manager.SetVolume(0.5);
    manager.SetBaseVolume(2, 0.5);
    SoundInstance* instance = manager.GetSoundInstance(2);
    instance->SetVolume(0.5);
    instance->Play(false, true);
    // 16384 × 0.5 (master) × 0.5 (slot) × 0.5 (instance) = 2048.
    EXPECT_EQ(SettledLeft(), 2048);
    manager.SetVolume(1.0);  // a playing instance follows the master at once
    EXPECT_EQ(SettledLeft(), 4096);
    EXPECT_DOUBLE_EQ(instance->GetVolume(), 0.5);
    manager.SetMasterVolume(0.5);  // the output's own volume, shared with the music
    EXPECT_DOUBLE_EQ(manager.GetMasterVolume(), 0.5);
    EXPECT_EQ(SettledLeft(), 2048);
}

TEST_F(AudiereSoundManagerTest, PanNeedsASlotPanAndPitchStaysWithinTwoOctaves)
{
    SoundInstance* centred = manager.GetSoundInstance(2);
    // With a slot pan of 0 the instance pan is multiplied away, so the sound stays centred.
    centred->SetPan(-10000);
    centred->Play(false, true);
    device->Render(Mixer::RAMP_FRAMES);
    auto out = device->Render(1);
    EXPECT_EQ(Left(out, 0), Right(out, 0));
    centred->Stop();

    manager.SetBasePan(2, 10000);
    SoundInstance* panned = manager.GetSoundInstance(2);
    panned->SetPan(-5000);
    panned->Play(false, true);
    device->Render(200);
    out = device->Render(1);
    // AudierePan(-5000, 10000) gives -0.5: the left side stays at full 16384 and the right drops
    // to half.
    EXPECT_EQ(Left(out, 0), 16384);
    EXPECT_EQ(Right(out, 0), 8192);
    panned->Stop();

    WriteFile(folder / "ramp.wav", Riff({Chunk("fmt ", FmtBody(1, 1, 44100, 16)), Chunk("data", Samples16([] {
                                             std::vector<std::int16_t> s(4000);
                                             for (int i = 0; i < 4000; ++i)
                                                 s[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i * 8);
                                             return s;
                                         }()))}));
    ASSERT_TRUE(manager.LoadSound(7, Path("ramp")));
    struct Case {
        float basePitch;
        double pitch;
        int expectedAt100;
    };
    // The ramp holds i × 8, so frame 100 reads 800 × the step. That step is basePitch × pitch
    // clamped to 0.5..2: 1.5 gives 1200, 8 is clamped to 2 and gives 1600, and 0.1 is clamped to
    // 0.5 and gives 400.
    for (const Case& c : {Case{1.0f, 1.0, 800}, Case{2.0f, 0.75, 1200}, Case{1.0f, 8.0, 1600}, Case{0.1f, 1.0, 400}}) {
        manager.SetBasePitch(7, c.basePitch);
        SoundInstance* instance = manager.GetSoundInstance(7);
        instance->AdjustPitch(c.pitch);
        instance->Play(false, true);
        EXPECT_EQ(Left(device->Render(101), 100), c.expectedAt100) << c.basePitch << " x " << c.pitch;
        instance->Stop();
        // Rendering after Stop lets the stopped instance fade out before the next case starts.
        device->Render(200);
    }
}

TEST_F(AudiereSoundManagerTest, StopAllKeepsAutoReleaseSoChannelsComeBack)
{
    std::vector<SoundInstance*> playing;
    for (unsigned i = 0; i < SoundManager::MAX_CHANNELS; ++i) {
        playing.push_back(manager.GetSoundInstance(2));
        playing.back()->Play(true, true);
    }
    EXPECT_EQ(manager.GetSoundInstance(2), nullptr);
    manager.StopAllSounds();
    EXPECT_FALSE(playing.front()->IsPlaying());
    // After StopAllSounds an instance is available again, although every channel was taken before.
    EXPECT_NE(manager.GetSoundInstance(2), nullptr);
}

TEST_F(AudiereSoundManagerTest, ReleasingASlotLeavesItsPlayingInstancesAlone)
{
    SoundInstance* instance = manager.GetSoundInstance(2);
    instance->Play(false, false);
    manager.ReleaseSound(2);
    // The instance keeps playing at full level after its slot is released, while the slot itself
    // is empty.
    EXPECT_EQ(SettledLeft(), 16384);
    EXPECT_EQ(manager.GetSoundInstance(2), nullptr);
}

TEST(AudiereSoundManagerSilentTest, WithoutADeviceEverythingWorksAndNothingPlays)
{
    AudiereSoundManager manager(nullptr);
    EXPECT_FALSE(manager.Initialized());
    // With no device, loading reports success even for a missing path.
    EXPECT_TRUE(manager.LoadSound(1, "no/such/sound"));
    for (int i = 0; i < 100; ++i) {
        SoundInstance* instance = manager.GetSoundInstance(1);
        ASSERT_TRUE(instance) << i;  // silent instances are recycled like real ones
        EXPECT_FALSE(instance->Play(false, true));
        EXPECT_FALSE(instance->IsPlaying());
    }
    manager.SetMasterVolume(0.3);
    EXPECT_DOUBLE_EQ(manager.GetMasterVolume(), 0.3);
}

}  // namespace
}  // namespace Zest
