/*
 * Tests for DSoundManager, which loads a sound by trying WAV, then Ogg, then AU. It writes decoded
 * Ogg and AU audio to a cached WAV beside the source, reusing the cache until the source's file
 * time changes. Volume and pan go through hundredths of a decibel and pitch through semitone
 * frequency steps. Settled plays an instance, reads one frame and then stops it, so cases can run
 * one after another on the same device. Further tests cover a cache that does not fit on the disk
 * and behaviour with no device.
 */
#include "framework/audio/DSoundManager.h"

#include "framework/audio/AudioDevice.h"
#include "framework/audio/DSoundInstance.h"
#include "framework/audio/WavFile.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/ScratchMount.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>

namespace Zest {
namespace {

using namespace Zest::Test;
namespace fs = std::filesystem;

// Two frames of 16-bit mono AU at 8000 Hz.
Bytes TwoFrameAu()
{
    // The offset of 24 means no bytes follow the header, and the size of 4 holds two 16-bit
    // samples.
    return {'.', 's', 'n', 'd', 0, 0, 0, 24, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0x1f, 0x40, 0, 0, 0, 1, 0x40, 0x00, 0x40, 0x00};
}

class DSoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Removing the folder first means no cache left by an earlier run can satisfy a load.
        fs::remove_all(folder);
        fs::create_directories(folder);
        WriteFile(folder / "tone.wav", ConstantWav(100000, 16384, 22050));
        ASSERT_TRUE(manager.LoadSound(1, Path("tone")));
    }

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    MixMath::Gains Settled(SoundInstance* instance)
    {
        instance->Play(false, true);
        device->Render(200);
        const auto out = device->Render(1);
        instance->Stop();
        // Rendering after Stop lets the stop fade out, so the next Settled starts from silence.
        device->Render(200);
        return {static_cast<float>(Left(out, 0)), static_cast<float>(Right(out, 0))};
    }

    fs::path folder = ScratchDir() / "dsound";
    std::shared_ptr<AudioDevice> device = std::make_shared<AudioDevice>();
    // With true here, construction needs the fmod library, as the library binding death test
    // shows.
    DSoundManager manager{device, false};
};

TEST_F(DSoundManagerTest, CacheNameSitsBesideTheSource)
{
    EXPECT_EQ(DSoundManager::CacheFileName("media/SFX/swish"), "media/SFX/cached_swish.wav");
    EXPECT_EQ(DSoundManager::CacheFileName("swish"), "cached_swish.wav");
    EXPECT_EQ(DSoundManager::CacheFileName("media\\sfx/a\\b"), "media\\sfx/a\\cached_b.wav");
}

TEST_F(DSoundManagerTest, VolumeGoesThroughDecibelsAndPanAddsTheSlotPan)
{
    SoundInstance* instance = manager.GetSoundInstance(1);
    instance->SetVolume(0.5);  // -605 hundredths of a decibel
    MixMath::Gains level = Settled(instance);
    EXPECT_NEAR(level.left, 16384 * std::pow(10.0, -605 / 2000.0), 1);
    EXPECT_EQ(level.left, level.right);

    // The slot pan and the instance pan add up to 600, which attenuates the far left side by
    // 10^(-600/2000).
    manager.SetBasePan(1, 300);
    instance = manager.GetSoundInstance(1);
    instance->SetPan(300);  // 6 dB off the left
    level = Settled(instance);
    EXPECT_NEAR(level.left, 16384 * std::pow(10.0, -600 / 2000.0), 1);
    EXPECT_EQ(level.right, 16384);

    manager.SetVolume(0.0);
    // A volume of 0 maps to -10000, which DecibelsToGain turns into silence.
    EXPECT_EQ(Settled(manager.GetSoundInstance(1)).left, 0);
}

TEST_F(DSoundManagerTest, AdjustPitchMovesTheFrequencyBySemitones)
{
    auto* instance = static_cast<DSoundInstance*>(manager.GetSoundInstance(1));
    EXPECT_FALSE(instance->IsPlaying());  // before its first Play
    EXPECT_EQ(instance->GetFrequency(), 22050);
    instance->AdjustPitch(12);
    EXPECT_EQ(instance->GetFrequency(), 44100);
    instance->AdjustPitch(-300);
    // The frequency is clamped to 100..100000 Hz, which catches both of these extreme steps.
    EXPECT_EQ(instance->GetFrequency(), 100);
    instance->AdjustPitch(300);
    EXPECT_EQ(instance->GetFrequency(), 100000);
}

TEST_F(DSoundManagerTest, DecodedOggIsCachedUntilItsSourceChanges)
{
    const fs::path ogg = folder / "chime.ogg";
    const fs::path cache = folder / "cached_chime.wav";
    fs::copy_file(SourcePath("tests/audio/fixtures/tone.ogg"), ogg);
    ASSERT_TRUE(manager.LoadSound(2, Path("chime")));
    ASSERT_TRUE(fs::exists(cache));
    const std::string first = ReadFileBytes(cache);
    const auto cached = WavFile::Parse(Bytes(first.begin(), first.end()));
    ASSERT_TRUE(cached && cached->dependency);
    EXPECT_EQ(cached->dependency->name, Path("chime.ogg"));
    // The cache records the source's name and file time next to the decoded 44100 frames.
    EXPECT_EQ(cached->pcm.Frames(), 44100);

    // Same time, unreadable content: the cache is used, so the source is not decoded again.
    const auto time = fs::last_write_time(ogg);
    WriteFile(ogg, Bytes{'O', 'g', 'g', 'S', 0});
    fs::last_write_time(ogg, time);
    EXPECT_TRUE(manager.LoadSound(2, Path("chime")));

    // A new time makes the cache stale: the source is decoded again (and now fails).
    fs::last_write_time(ogg, time + std::chrono::seconds(10));
    EXPECT_FALSE(manager.LoadSound(2, Path("chime")));

    fs::copy_file(SourcePath("tests/audio/fixtures/tone.ogg"), ogg, fs::copy_options::overwrite_existing);
    fs::last_write_time(ogg, time + std::chrono::seconds(20));
    EXPECT_TRUE(manager.LoadSound(2, Path("chime")));
    const std::string image = ReadFileBytes(cache);
    const auto refreshed = WavFile::Parse(Bytes(image.begin(), image.end()));
    ASSERT_TRUE(refreshed && refreshed->dependency);
    EXPECT_NE(refreshed->dependency->fileTime, cached->dependency->fileTime);
}

TEST_F(DSoundManagerTest, TriesWavThenOggThenAu)
{
    WriteFile(folder / "beep.au", TwoFrameAu());
    ASSERT_TRUE(manager.LoadSound(3, Path("beep")));
    EXPECT_TRUE(fs::exists(folder / "cached_beep.wav"));
    EXPECT_EQ(Settled(manager.GetSoundInstance(3)).left, 0);  // two frames: over long before settling

    WriteFile(folder / "both.wav", ConstantWav(1000, 1000));
    fs::copy_file(SourcePath("tests/audio/fixtures/tone.ogg"), folder / "both.ogg");
    ASSERT_TRUE(manager.LoadSound(4, Path("both")));
    EXPECT_FALSE(fs::exists(folder / "cached_both.wav"));  // a plain WAV needs no cache
    // The WAV is found before the Ogg with the same name and is played directly.
    EXPECT_EQ(Settled(manager.GetSoundInstance(4)).left, 1000);

    EXPECT_FALSE(manager.LoadSound(5, Path("nothing")));
    EXPECT_FALSE(manager.LoadSound(256, Path("tone")));
    EXPECT_FALSE(manager.SetBaseVolume(256, 1.0));
}

// A cache that cannot be written is simply not there: never a cut-off cache nor a temporary left
// beside the sounds. A long sound runs out of room while it is written, a short one only when the
// written bytes are pushed to the disk.
TEST_F(DSoundManagerTest, ACacheThatDoesNotFitOnTheDiskLeavesNoFileBehind)
{
    ScratchMount disk(folder / "full", 256 * 1024);
    // Mounting a filesystem needs rights the test may not have, so without them the test is
    // skipped instead of failed.
    if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
    fs::copy_file(SourcePath("tests/audio/fixtures/tone.ogg"), disk.Folder() / "long.ogg");
    WriteFile(disk.Folder() / "short.au", TwoFrameAu());
    ASSERT_TRUE(disk.Fill());

    for (const char* name : {"long", "short"}) {
        // The load still succeeds: only the cache write fails.
        EXPECT_TRUE(manager.LoadSound(2, (disk.Folder() / name).string())) << name;
        EXPECT_FALSE(fs::exists(disk.Folder() / ("cached_" + std::string(name) + ".wav"))) << name;
        EXPECT_FALSE(fs::exists(disk.Folder() / ("cached_" + std::string(name) + ".wav.tmp"))) << name;
    }
}

TEST(DSoundManagerSilentTest, WithoutADeviceNothingLoadsButInstancesStillCome)
{
    DSoundManager manager(nullptr, false);
    EXPECT_FALSE(manager.Initialized());
    EXPECT_FALSE(manager.LoadSound(1, "anything"));
    SoundInstance* instance = manager.GetSoundInstance(1);
    ASSERT_TRUE(instance);
    EXPECT_FALSE(instance->Play(false, true));
}

}  // namespace
}  // namespace Zest
