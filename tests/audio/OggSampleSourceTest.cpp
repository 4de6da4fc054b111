/*
 * Checks the Ogg Vorbis sample source and AudioFile's format sniffing against a one-second stereo
 * tone fixture that Fixture loads from disk. The tests open the fixture and check its shape,
 * decode it fully and measure the left channel's level. They also compare a seek-and-read against
 * the same frames from a full read, feed broken or foreign bytes to Open, and let
 * AudioFile::OpenSource choose a decoder from the leading bytes or from a path.
 */
#include "framework/audio/OggSampleSource.h"

#include "framework/audio/AudioFile.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Zest {
namespace {

using namespace Zest::Test;

// Returns null when the fixture cannot be read, and callers that dereference it assume it is
// there.
std::shared_ptr<const Bytes> Fixture()
{
    auto bytes = AudioFile::ReadBytes(SourcePath("tests/audio/fixtures/tone.ogg").string());
    return bytes ? std::make_shared<const Bytes>(std::move(*bytes)) : nullptr;
}

// The fixture: one second of stereo at 44.1 kHz, 440 Hz left and 880 Hz right at half scale.
TEST(OggSampleSourceTest, DecodesTheWholeStreamWithItsShape)
{
    auto source = OggSampleSource::Open(Fixture());
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetChannels(), 2);
    EXPECT_EQ(source->GetRate(), 44100);
    EXPECT_EQ(source->GetLength(), 44100);
    const auto pcm = AudioFile::DecodeAll(*source);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->Frames(), 44100);
    // Accumulates the squared left-channel samples, index 2 * i of the interleaved pairs, scaled
    // to the range -1 to 1.
    double sum = 0;
    for (std::int64_t i = 0; i < pcm->Frames(); ++i)
        sum += std::pow(pcm->samples[static_cast<std::size_t>(2 * i)] / 32768.0, 2);
    // A sine of amplitude A has an RMS of A / √2, so half scale gives about 0.354, and 0.03 leaves
    // room for the lossy coding.
    EXPECT_NEAR(std::sqrt(sum / static_cast<double>(pcm->Frames())), 0.5 / std::sqrt(2.0), 0.03);
}

TEST(OggSampleSourceTest, SeeksToAnExactFrame)
{
    auto whole = OggSampleSource::Open(Fixture());
    // A separate source, so the seek starts from a freshly opened stream rather than from where
    // the other read ended.
    auto seeking = OggSampleSource::Open(Fixture());
    ASSERT_TRUE(whole && seeking);
    std::vector<float> all(44100 * 2);
    ASSERT_EQ(whole->Read(all.data(), 44100), 44100);
    ASSERT_TRUE(seeking->Seek(30000));
    std::vector<float> part(100 * 2);
    ASSERT_EQ(seeking->Read(part.data(), 100), 100);
    for (int i = 0; i < 200; ++i)
        EXPECT_NEAR(part[static_cast<std::size_t>(i)], all[static_cast<std::size_t>(60000 + i)], 1e-4) << i;
}

TEST(OggSampleSourceTest, RefusesWhatIsNotVorbis)
{
    const Bytes full = *Fixture();
    // Bare leading bytes with nothing after them, the first 100 bytes of a real file, a WAV image
    // and a null pointer must all fail to open.
    EXPECT_FALSE(OggSampleSource::Open(std::make_shared<const Bytes>(Bytes{'O', 'g', 'g', 'S', 0, 0})));
    EXPECT_FALSE(OggSampleSource::Open(std::make_shared<const Bytes>(Bytes(full.begin(), full.begin() + 100))));
    EXPECT_FALSE(OggSampleSource::Open(std::make_shared<const Bytes>(ConstantWav(10, 1))));
    EXPECT_FALSE(OggSampleSource::Open(nullptr));
    // Cut in the middle of the audio: what is there plays, then the stream ends.
    auto cut = OggSampleSource::Open(std::make_shared<const Bytes>(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(full.size() / 2))));
    // A file cut in half may or may not open. Only when it does must a read of the whole second
    // come back short.
    if (cut) {
        std::vector<float> out(44100 * 2);
        EXPECT_LT(cut->Read(out.data(), 44100), 44100);
    }
}

TEST(AudioFileTest, RecognisesFormatsByTheirFirstBytes)
{
    // A minimal AU image that the case table expects to open as one channel.
    Bytes au{'.', 's', 'n', 'd', 0, 0, 0, 24, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0x1f, 0x40, 0, 0, 0, 1, 0x10, 0x00};
    struct Case {
        const char* name;
        Bytes bytes;
        int channels;  // 0: refused
    };
    const Case cases[] = {
        {"wav", ConstantWav(10, 5), 1}, {"au", au, 1}, {"ogg", *Fixture(), 2},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, 0}, {"empty", {}, 0}, {"mp3 frame", Bytes{0xff, 0xfb, 0x90, 0x00}, 0},
    };
    for (const Case& c : cases) {
        auto source = AudioFile::OpenSource(std::make_shared<const Bytes>(c.bytes));
        // A refused input yields a null source, which is counted as 0 channels.
        EXPECT_EQ(source ? source->GetChannels() : 0, c.channels) << c.name;
    }
    // OpenSource also takes a path, and both a missing file and a directory give no source.
    EXPECT_FALSE(AudioFile::OpenSource(std::string("no/such/file.wav")));
    EXPECT_FALSE(AudioFile::OpenSource(ScratchDir().string()));
}

}  // namespace
}  // namespace Zest
