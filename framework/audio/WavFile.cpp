/*
 * Reads and writes the RIFF WAVE files used for sound data, including a 'dep ' chunk that holds a
 * name and a 64-bit file time. Parse walks the chunks after the 12-byte header, keeping the latest
 * 'fmt ' values and any 'dep ' chunk. At the first 'data' chunk it checks for 8- or 16-bit integer
 * PCM, mono or stereo, at a rate of 1-384000. It then converts the samples to 16-bit PcmData and
 * returns. Serialize writes a header, a 16-byte fmt chunk, an optional dep chunk and the data,
 * always as 16-bit samples and without pad bytes.
 */
#include "framework/audio/WavFile.h"

#include "framework/audio/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace Zest {

namespace {

constexpr int MAX_RATE = 384000;

struct Format {
    int tag = 1;
    int channels = 1;
    int rate = 22050;
    int bits = 16;
};

bool TagIs(std::span<const std::uint8_t> tag, const char* text)
{
    return tag.size() == 4 && std::memcmp(tag.data(), text, 4) == 0;
}

bool ReadFormat(std::span<const std::uint8_t> body, Format& format)
{
    ByteReader in(body);
    format.tag = in.U16LE();
    format.channels = in.U16LE();
    // Holding the rate to MAX_RATE + 1 stops a huge value from turning negative as an int, while
    // FormatUsable still rejects it.
    format.rate = static_cast<int>(std::min<std::uint32_t>(in.U32LE(), MAX_RATE + 1));
    in.Skip(6);  // average bytes per second, block align: derived from the rest
    format.bits = in.U16LE();
    return in.Ok();
}

bool FormatUsable(const Format& format)
{
    // Format tag 1 is plain integer PCM; any other tag is refused.
    return format.tag == 1 && (format.channels == 1 || format.channels == 2) &&
           (format.bits == 8 || format.bits == 16) && format.rate > 0 && format.rate <= MAX_RATE;
}

WavDependency ReadDependency(std::span<const std::uint8_t> body, bool& ok)
{
    ByteReader in(body);
    // The body is a 16-bit name length, the name, then a 64-bit file time; the name is cut to 255
    // bytes, as Serialize cuts it.
    const std::size_t length = in.U16LE();
    const std::span<const std::uint8_t> name = in.Span(length);
    WavDependency dependency{std::string(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(name.size(), 255))),
                             in.U64LE()};
    ok = in.Ok();
    return dependency;
}

PcmData ConvertData(std::span<const std::uint8_t> body, const Format& format)
{
    PcmData pcm{format.channels, format.rate, {}};
    // Bytes short of a whole frame are dropped: 7 bytes of 16-bit stereo, at 4 bytes a frame, give
    // one frame.
    const std::size_t bytesPerFrame = static_cast<std::size_t>(format.channels * format.bits / 8);
    const std::size_t frames = body.size() / bytesPerFrame;
    pcm.samples.resize(frames * static_cast<std::size_t>(format.channels));
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        if (format.bits == 8)
            pcm.samples[i] = static_cast<std::int16_t>((body[i] - 128) * 256);
        else
            pcm.samples[i] = static_cast<std::int16_t>(body[2 * i] | (body[2 * i + 1] << 8));
    }
    return pcm;
}

}  // namespace

bool WavFile::HasSignature(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= 12 && TagIs(bytes.first(4), "RIFF") && TagIs(bytes.subspan(8, 4), "WAVE");
}

std::optional<WavFile> WavFile::Parse(std::span<const std::uint8_t> bytes)
{
    if (!HasSignature(bytes))
        return std::nullopt;
    // Chunks begin after 'RIFF', its size and 'WAVE'; the RIFF size field is not checked.
    ByteReader in(bytes, 12);
    Format format;
    WavFile file;
    // A chunk header takes 8 bytes; a file that ends without a data chunk leaves the loop and
    // gives nullopt.
    while (in.Remaining() >= 8) {
        const std::span<const std::uint8_t> tag = in.Span(4);
        const std::uint32_t size = in.U32LE();
        const std::span<const std::uint8_t> body = in.Span(size);
        if (!in.Ok())
            return std::nullopt;  // a chunk running past the end: the file is truncated
        // Without a 'fmt ' chunk ahead of 'data', the defaults of 16-bit mono PCM at 22050 apply.
        if (TagIs(tag, "fmt ") && !ReadFormat(body, format))
            return std::nullopt;
        if (TagIs(tag, "dep ")) {
            bool ok = false;
            file.dependency = ReadDependency(body, ok);
            if (!ok)
                return std::nullopt;
        }
        if (TagIs(tag, "data")) {
            if (!FormatUsable(format))
                return std::nullopt;
            file.pcm = ConvertData(body, format);
            return file;
        }
        // Writers that follow RIFF pad odd chunks with a zero byte; our cache files do not,
        // and a tag never starts with a zero byte, so a zero here can only be padding.
        if (size % 2 == 1 && in.Remaining() > 0 && bytes[in.Offset()] == 0)
            in.Skip(1);
    }
    return std::nullopt;
}

namespace {

void PutTag(std::vector<std::uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

void PutLE(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> WavFile::Serialize(const PcmData& pcm, const WavDependency* dependency)
{
    // Samples are always written as 16-bit, so a frame takes 2 bytes per channel.
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(pcm.channels * 2);
    const std::uint32_t dataSize = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    const std::string name = dependency ? dependency->name.substr(0, 255) : std::string();
    // The name is framed by its 2-byte length and the 8-byte file time.
    const std::uint32_t depSize = static_cast<std::uint32_t>(name.size() + 10);
    // 4 for 'WAVE', 24 for the fmt chunk with its header, the dep chunk with its header, and 8
    // plus the samples for data: mono with 100 samples and no dependency gives 4 + 24 + 8 + 200 =
    // 236.
    const std::uint32_t riffSize = 4 + 24 + (dependency ? 8 + depSize : 0) + 8 + dataSize;
    std::vector<std::uint8_t> out;
    out.reserve(riffSize + 8);
    PutTag(out, "RIFF");
    PutLE(out, riffSize, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // A 16-byte fmt body with format tag 1, integer PCM.
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);
    PutLE(out, static_cast<std::uint64_t>(pcm.channels), 2);
    PutLE(out, static_cast<std::uint64_t>(pcm.rate), 4);
    PutLE(out, static_cast<std::uint64_t>(pcm.rate) * blockAlign, 4);
    PutLE(out, blockAlign, 2);
    PutLE(out, 16, 2);
    if (dependency) {
        PutTag(out, "dep ");
        PutLE(out, depSize, 4);
        PutLE(out, name.size(), 2);
        for (const char c : name)
            out.push_back(static_cast<std::uint8_t>(c));
        // An odd dep chunk gets no pad byte; Parse still finds the next tag, because a tag never
        // starts with zero.
        PutLE(out, dependency->fileTime, 8);
    }
    PutTag(out, "data");
    PutLE(out, dataSize, 4);
    for (const std::int16_t sample : pcm.samples)
        PutLE(out, static_cast<std::uint16_t>(sample), 2);
    return out;
}

}  // namespace Zest
