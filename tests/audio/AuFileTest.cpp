/*
 * Tests for AuFile::Parse, which turns AU bytes into 16-bit PcmData or refuses them. The Au helper
 * writes a big-endian header, pads it with zeros up to the data offset and appends the data. Each
 * test parses that image and then compares the samples or expects an empty result. The tests cover
 * four encodings, a size of all ones that reads whole frames to the end, and a table of malformed
 * headers.
 */
#include "framework/audio/AuFile.h"

#include "tests/audio/AudioTestSupport.h"

#include <gtest/gtest.h>

namespace Zest {
namespace {

using namespace Zest::Test;

// Builds an AU image in memory. The default size 0xfffffffe means "use data.size()", so a test can
// still pass 0xffffffff or a wrong size on purpose. The default offset 28 leaves four zero bytes
// between the six header words and the data.
Bytes Au(std::uint32_t encoding, std::uint32_t rate, std::uint32_t channels, const Bytes& data,
         std::uint32_t size = 0xfffffffe, std::uint32_t offset = 28)
{
    Bytes out{'.', 's', 'n', 'd'};
    PutBE(out, offset);
    PutBE(out, size == 0xfffffffe ? static_cast<std::uint32_t>(data.size()) : size);
    PutBE(out, encoding);
    PutBE(out, rate);
    PutBE(out, channels);
    // Resizing to the offset pads with zeros. A smaller offset, such as the 16 used below, cuts
    // off the header words already written.
    out.resize(offset, 0);  // annotation field
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(AuFileTest, DecodesEachEncodingToSixteenBits)
{
    struct Case {
        std::uint32_t encoding;
        Bytes data;
        std::vector<std::int16_t> expected;
    };
    // Encoding 3 reads big-endian pairs, so 0x12 0x34 becomes 0x1234. Encoding 2 moves each byte
    // into the high half, so 0x7f becomes 32512 (0x7f00) and 0x80 becomes -32768.
    const Case cases[] = {
        {3, {0x12, 0x34, 0x80, 0x00}, {0x1234, -32768}},
        {2, {0x7f, 0x80, 0x00}, {32512, -32768, 0}},
        {1, {0xff, 0x7f, 0x00, 0x80}, {0, 0, -32124, 32124}},
        {27, {0xd5, 0x55, 0x2a, 0xaa}, {8, -8, -32256, 32256}},
    };
    for (const Case& c : cases) {
        const std::optional<PcmData> pcm = AuFile::Parse(Au(c.encoding, 8000, 1, c.data));
        ASSERT_TRUE(pcm) << c.encoding;
        EXPECT_EQ(pcm->rate, 8000);
        EXPECT_EQ(pcm->samples, c.expected) << c.encoding;
    }
}

TEST(AuFileTest, UnknownSizeReadsToTheEndInWholeFrames)
{
    // The size field 0xffffffff makes the parser read to the end. Nine data bytes hold two stereo
    // 16-bit frames of four bytes each, so the trailing 9 is dropped.
    const std::optional<PcmData> pcm = AuFile::Parse(Au(3, 22050, 2, {0, 1, 0, 2, 0, 3, 0, 4, 9}, 0xffffffff));
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->samples, (std::vector<std::int16_t>{1, 2, 3, 4}));
}

TEST(AuFileTest, RefusesBadHeadersAndTruncatedData)
{
    const std::vector<std::pair<const char*, Bytes>> bad = {
        {"no magic", Bytes{'.', 's', 'n', 'x', 0, 0, 0, 24}},
        {"header cut", Bytes{'.', 's', 'n', 'd', 0, 0, 0, 24, 0, 0}},
        {"offset inside header", Au(3, 8000, 1, {0, 0}, 2, 16)},
        {"offset past end", Au(3, 8000, 1, {}, 0, 28)},
        {"float encoding", Au(6, 8000, 1, {0, 0, 0, 0})},
        {"no channels", Au(3, 8000, 0, {0, 0})},
        {"rate zero", Au(3, 0, 1, {0, 0})},
        {"data cut short", Au(3, 8000, 1, {0, 0}, 100)},
    };
    for (const auto& [name, bytes] : bad) {
        Bytes input = bytes;
        // Au cannot build this case, because it pads the image out to whatever offset it is given.
        // Instead the low byte of the big-endian offset word is patched to 200, which lies past
        // the 28 bytes present.
        if (std::string(name) == "offset past end")
            input[7] = 200;
        EXPECT_FALSE(AuFile::Parse(input)) << name;
    }
}

}  // namespace
}  // namespace Zest
