/*
 * Decodes an AU byte image into 16-bit PCM. Parse checks the signature, reads the five big-endian
 * header fields after it through ByteReader, validates them, then converts each sample with
 * Decode, which picks the mu-law, A-law or linear expansion by encoding. BytesPerSample also
 * filters the supported encodings: any other encoding gives a width of 0 and is rejected.
 */
#include "framework/audio/AuFile.h"

#include "framework/audio/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace Zest {

namespace {

constexpr std::uint32_t UNKNOWN_SIZE = 0xffffffffu;
constexpr std::uint32_t MAX_RATE = 384000;

int BytesPerSample(std::uint32_t encoding)
{
    switch (encoding) {
    case 1:
    case 2:
    case 27:
        return 1;
    case 3:
        return 2;
    default:
        return 0;
    }
}

std::int16_t Decode(std::uint32_t encoding, const std::uint8_t* in)
{
    switch (encoding) {
    case 1:
        return AuFile::MuLawToLinear(in[0]);
    case 2:
        // Signed 8-bit is scaled to 16 bits: 0x80 gives -32768 and 0x7f gives 32512.
        return static_cast<std::int16_t>(static_cast<std::int8_t>(in[0]) * 256);
    case 27:
        return AuFile::ALawToLinear(in[0]);
    default:
        // 16-bit samples are read big-endian.
        return static_cast<std::int16_t>((in[0] << 8) | in[1]);
    }
}

}  // namespace

bool AuFile::HasSignature(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= 4 && std::memcmp(bytes.data(), ".snd", 4) == 0;
}

std::optional<PcmData> AuFile::Parse(std::span<const std::uint8_t> bytes)
{
    if (!HasSignature(bytes))
        return std::nullopt;
    ByteReader in(bytes, 4);
    const std::uint32_t offset = in.U32BE();
    std::uint32_t size = in.U32BE();
    const std::uint32_t encoding = in.U32BE();
    const std::uint32_t rate = in.U32BE();
    const std::uint32_t channels = in.U32BE();
    const int width = BytesPerSample(encoding);
    // The header is six 4-byte fields, so sample data may not start before byte 24 nor past the
    // end of the bytes.
    if (!in.Ok() || offset < 24 || offset > bytes.size() || width == 0 || rate == 0 || rate > MAX_RATE ||
        (channels != 1 && channels != 2))
        return std::nullopt;
    const std::size_t available = bytes.size() - offset;
    // An all-ones size means the data runs to the end of the file.
    if (size == UNKNOWN_SIZE)
        size = static_cast<std::uint32_t>(std::min<std::size_t>(available, UNKNOWN_SIZE - 1));
    if (size > available)
        return std::nullopt;
    PcmData pcm{static_cast<int>(channels), static_cast<int>(rate), {}};
    // A trailing partial frame is dropped: 10 bytes of 16-bit stereo give 2 frames, 4 samples and
    // 2 unread bytes.
    const std::size_t frames = size / (static_cast<std::size_t>(width) * channels);
    pcm.samples.resize(frames * channels);
    const std::uint8_t* data = bytes.data() + offset;
    for (std::size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = Decode(encoding, data + i * static_cast<std::size_t>(width));
    return pcm;
}

std::int16_t AuFile::MuLawToLinear(std::uint8_t code)
{
    const int u = ~code & 0xff;
    const int exponent = (u >> 4) & 7;
    // For code 0xff, u is 0, exponent 0 and magnitude 0x84 - 0x84 = 0, which is silence.
    const int magnitude = ((((u & 0x0f) << 3) + 0x84) << exponent) - 0x84;
    return static_cast<std::int16_t>((u & 0x80) ? -magnitude : magnitude);
}

std::int16_t AuFile::ALawToLinear(std::uint8_t code)
{
    const int a = code ^ 0x55;
    const int segment = (a & 0x70) >> 4;
    int magnitude = (a & 0x0f) << 4;
    // For code 0xd5, a is 0x80 and segment 0, so the magnitude is 8, and the set sign bit makes it
    // positive.
    if (segment == 0)
        magnitude += 8;
    else
        magnitude = (magnitude + 0x108) << (segment - 1);
    return static_cast<std::int16_t>((a & 0x80) ? magnitude : -magnitude);
}

}  // namespace Zest
