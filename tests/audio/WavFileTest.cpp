/*
 * Checks WavFile::Parse against RIFF images built with the Riff, Chunk, FmtBody and Samples16
 * helpers, and checks that Serialize writes a cache image that parses back with its dependency
 * record. The cases cover 8-bit to 16-bit conversion, mono and stereo at various rates, unknown
 * chunks with or without a pad byte, the defaults when there is no fmt chunk, and a list of inputs
 * that must be refused. The byte size of the serialized image is checked against a breakdown of
 * its chunks.
 */
#include "framework/audio/WavFile.h"

#include "tests/audio/AudioTestSupport.h"

#include <gtest/gtest.h>

namespace Zest {
namespace {

using namespace Zest::Test;

TEST(WavFileTest, ReadsEightAndSixteenBitMonoAndStereoAtAnyRate)
{
    const Bytes eightBit = Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 8)), Chunk("data", {0, 128, 255})});
    std::optional<WavFile> wav = WavFile::Parse(eightBit);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->pcm.channels, 1);
    EXPECT_EQ(wav->pcm.rate, 8000);
    // Unsigned 8-bit samples become (b - 128) * 256: 0 gives -32768, 128 gives 0 and 255 gives 127
    // * 256 = 32512.
    EXPECT_EQ(wav->pcm.samples, (std::vector<std::int16_t>{-32768, 0, 32512}));

    const Bytes stereo = Riff({Chunk("fmt ", FmtBody(1, 2, 48000, 16)), Chunk("data", Samples16({1, -2, 32767, -32768}))});
    wav = WavFile::Parse(stereo);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->pcm.channels, 2);
    EXPECT_EQ(wav->pcm.rate, 48000);
    // Four interleaved samples on two channels make two frames.
    EXPECT_EQ(wav->pcm.Frames(), 2);
    EXPECT_EQ(wav->pcm.samples, (std::vector<std::int16_t>{1, -2, 32767, -32768}));
}

TEST(WavFileTest, SkipsUnknownChunksPaddedOrNotAndUsesDefaultsWithoutFormat)
{
    // The LIST chunk has an odd size and is followed by a pad byte, while the junk chunk has an
    // odd size and no pad byte. The data must be found either way.
    const Bytes withJunk = Riff({Chunk("LIST", {1, 2, 3}), Bytes{0}, Chunk("fmt ", FmtBody(1, 1, 11025, 16)),
                                 Chunk("junk", {9, 9, 9}), Chunk("data", Samples16({7, 8}))});
    std::optional<WavFile> wav = WavFile::Parse(withJunk);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->pcm.rate, 11025);
    EXPECT_EQ(wav->pcm.samples, (std::vector<std::int16_t>{7, 8}));

    // With no fmt chunk the parser assumes mono 16-bit at 22050 Hz, so three samples are three
    // frames.
    wav = WavFile::Parse(Riff({Chunk("data", Samples16({5, 6, 7}))}));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->pcm.channels, 1);
    EXPECT_EQ(wav->pcm.rate, 22050);
    EXPECT_EQ(wav->pcm.Frames(), 3);
}

TEST(WavFileTest, RefusesWhatItCannotPlayOrWhatIsCutShort)
{
    const Bytes good = Riff({Chunk("fmt ", FmtBody(1, 2, 44100, 16)), Chunk("data", Samples16({1, 2, 3, 4}))});
    const std::vector<std::pair<const char*, Bytes>> bad = {
        {"empty", {}},
        {"not riff", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"no data chunk", Riff({Chunk("fmt ", FmtBody(1, 1, 44100, 16))})},
        {"float format", Riff({Chunk("fmt ", FmtBody(3, 1, 44100, 32)), Chunk("data", {0, 0, 0, 0})})},
        {"24-bit", Riff({Chunk("fmt ", FmtBody(1, 1, 44100, 24)), Chunk("data", {0, 0, 0})})},
        {"six channels", Riff({Chunk("fmt ", FmtBody(1, 6, 44100, 16)), Chunk("data", Bytes(12))})},
        {"rate zero", Riff({Chunk("fmt ", FmtBody(1, 1, 0, 16)), Chunk("data", {0, 0})})},
        {"short fmt", Riff({Chunk("fmt ", {1, 0, 1, 0}), Chunk("data", {0, 0})})},
        {"truncated data", Bytes(good.begin(), good.end() - 3)},
    };
    for (const auto& [name, bytes] : bad)
        EXPECT_FALSE(WavFile::Parse(bytes)) << name;
}

TEST(WavFileTest, CacheImageRoundTripsWithItsDependency)
{
    // Two channels and six samples, so three frames.
    const PcmData pcm{2, 22050, {100, -100, 2000, -2000, 3, 4}};
    const WavDependency dependency{"media/SFX/odd.ogg", 0x01d9'1234'5678'9abcull};
    const Bytes image = WavFile::Serialize(pcm, &dependency);
    // RIFF size counts everything after it: 4 + 24 + (8 + name + 10) + (8 + data).
    const std::uint32_t riffSize = image[4] | (image[5] << 8) | (image[6] << 16) | (image[7] << 24);
    // The name is 17 characters and the data is six 16-bit samples, 12 bytes, which makes 4 + 24 +
    // 35 + 20 = 83.
    EXPECT_EQ(riffSize, 4u + 24u + (8u + 17u + 10u) + (8u + 12u));
    // The 8 extra bytes are the RIFF tag and the size field itself, which the size does not count.
    EXPECT_EQ(image.size(), riffSize + 8u);

    const std::optional<WavFile> wav = WavFile::Parse(image);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->pcm.samples, pcm.samples);
    EXPECT_EQ(wav->pcm.rate, 22050);
    // The dependency record written by Serialize is read back with its name and file time intact.
    ASSERT_TRUE(wav->dependency);
    EXPECT_EQ(wav->dependency->name, dependency.name);
    EXPECT_EQ(wav->dependency->fileTime, dependency.fileTime);
}

}  // namespace
}  // namespace Zest
