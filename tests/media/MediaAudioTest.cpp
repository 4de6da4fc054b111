// The generated sounds and music: valid 16-bit WAV effects, Ogg Vorbis tracks of at least a
// minute, and the looping ones (the intro and every track) without a click at the loop point.
#include "tests/media/MediaFiles.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Vantro::Test {
namespace {

struct Pcm {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;  // interleaved
    size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

uint32_t Le(const std::string& b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

// A plain PCM WAV as mediagen writes it: RIFF, a 16-byte fmt chunk, then data.
Pcm ReadWav(const std::string& b)
{
    Pcm pcm;
    if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE") || b.compare(36, 4, "data"))
        return pcm;
    if (Le(b, 20, 2) != 1 || Le(b, 34, 2) != 16)
        return pcm;
    pcm.channels = static_cast<int>(Le(b, 22, 2));
    pcm.rate = static_cast<int>(Le(b, 24, 4));
    const size_t bytes = std::min<size_t>(Le(b, 40, 4), b.size() - 44);
    for (size_t i = 0; i + 1 < bytes; i += 2)
        pcm.samples.push_back(static_cast<int16_t>(Le(b, 44 + i, 2)) / 32768.0f);
    return pcm;
}

Pcm DecodeOgg(const std::filesystem::path& file)
{
    Pcm pcm;
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0)
        return pcm;
    const vorbis_info* info = ov_info(&vf, -1);
    pcm.channels = info->channels;
    pcm.rate = static_cast<int>(info->rate);
    int section = 0;
    for (;;) {
        float** planes = nullptr;
        const long n = ov_read_float(&vf, &planes, 4096, &section);
        if (n <= 0)
            break;
        for (long i = 0; i < n; ++i)
            for (int ch = 0; ch < pcm.channels; ++ch)
                pcm.samples.push_back(planes[ch][i]);
    }
    ov_clear(&vf);
    return pcm;
}

// The largest step between neighbouring samples of one channel over the whole sound, and the
// step from the last sample back to the first. A seamless loop's wrap step is no larger than
// the steps the sound makes anyway.
void ExpectSeamless(const Pcm& pcm, const std::string& what)
{
    ASSERT_GT(pcm.Frames(), 2u) << what;
    for (int ch = 0; ch < pcm.channels; ++ch) {
        float largest = 0.0f;
        for (size_t i = 1; i < pcm.Frames(); ++i)
            largest = std::max(largest, std::fabs(pcm.samples[i * pcm.channels + ch] -
                                                  pcm.samples[(i - 1) * pcm.channels + ch]));
        const float wrap = std::fabs(pcm.samples[ch] - pcm.samples[(pcm.Frames() - 1) * pcm.channels + ch]);
        EXPECT_LE(wrap, largest * 0.5f) << what << " clicks at its loop point (channel " << ch << ")";
    }
}

const char* const kEffects[] = {"123sound.wav", "go.wav", "swish.wav", "rollover.wav", "rev.wav",
                                "lapwon.wav", "phoo.wav", "FIREWRK3.WAV", "FIREWRK5.WAV", "Intro.wav"};

TEST(MediaAudioTest, EffectsAreSixteenBitWavesThatEndQuietly)
{
    for (const char* name : kEffects) {
        const Pcm pcm = ReadWav(Zest::Test::ReadFileBytes(MediaDir() / "SFX" / name));
        ASSERT_GT(pcm.Frames(), 0u) << name << " is not a 16-bit PCM WAV";
        EXPECT_GE(pcm.rate, 22050) << name;
        float peak = 0.0f;
        for (float s : pcm.samples)
            peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.2f) << name << " is nearly silent";
        EXPECT_LT(peak, 0.99f) << name << " clips";
        if (std::string(name) != "Intro.wav") {
            EXPECT_LT(std::fabs(pcm.samples.back()), 0.01f) << name << " ends in a click";
        }
    }
}

TEST(MediaAudioTest, IntroLoopsWithoutASeam)
{
    ExpectSeamless(ReadWav(Zest::Test::ReadFileBytes(MediaDir() / "SFX/Intro.wav")), "Intro.wav");
}

TEST(MediaAudioTest, MusicTracksAreOggVorbisOfAMinuteThatLoopWithoutASeam)
{
    for (int track = 1; track <= 6; ++track) {
        const std::string name = "dat" + std::to_string(track) + ".smf";
        const Pcm pcm = DecodeOgg(MediaDir() / "music" / name);
        ASSERT_EQ(pcm.channels, 2) << name << " does not decode as stereo Ogg Vorbis";
        EXPECT_GE(static_cast<double>(pcm.Frames()) / pcm.rate, 60.0) << name;
        ExpectSeamless(pcm, name);
    }
}

}  // namespace
}  // namespace Vantro::Test
