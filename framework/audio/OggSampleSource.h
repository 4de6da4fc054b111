#pragma once

#include "framework/audio/SampleSource.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Zest {

// Decodes Ogg Vorbis as it is read, from the file's bytes held in memory, so a music stream
// never touches the disk on the mixing thread. Mono and stereo streams only.
class OggSampleSource : public SampleSource {
public:
    using Bytes = std::vector<std::uint8_t>;

    // "OggS" at the start.
    static bool HasSignature(std::span<const std::uint8_t> bytes);
    // Null when the bytes are not a mono or stereo Vorbis stream.
    static std::unique_ptr<OggSampleSource> Open(std::shared_ptr<const Bytes> bytes);
    ~OggSampleSource() override;

    int GetChannels() const override { return channels; }
    int GetRate() const override { return rate; }
    std::int64_t GetLength() const override { return length; }
    int Read(float* out, int frames) override;
    bool Seek(std::int64_t frame) override;
    // About a third of a second of the game's music per read.
    int ReadFrames() const override { return 16384; }

private:
    struct Decoder;
    OggSampleSource(std::shared_ptr<const Bytes> bytes, std::unique_ptr<Decoder> decoder);

    std::shared_ptr<const Bytes> bytes;
    std::unique_ptr<Decoder> decoder;
    int channels = 0;
    int rate = 0;
    std::int64_t length = -1;
};

}  // namespace Zest
