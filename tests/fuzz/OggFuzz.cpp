// Any byte string handed to the Ogg Vorbis music reader is either refused or decodes to samples
// within -1..1, never more frames than were asked for, and stays readable after a seek to the
// start, the middle, past the end or before the start.
#include "framework/audio/OggSampleSource.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kFrames = 512;
// A long valid stream is only sampled: this many reads reach every packet kind of the corpus.
constexpr int kReads = 64;

void ReadChecked(Zest::OggSampleSource& source, std::vector<float>& out, int& got)
{
    got = source.Read(out.data(), kFrames);
    if (got < 0 || got > kFrames)
        std::abort();
    for (int i = 0; i < got * source.GetChannels(); ++i)
        if (!(out[i] >= -1.0f && out[i] <= 1.0f))
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto bytes = std::make_shared<const Zest::OggSampleSource::Bytes>(data, data + size);
    const std::unique_ptr<Zest::OggSampleSource> source = Zest::OggSampleSource::Open(bytes);
    if (!source)
        return 0;
    if ((source->GetChannels() != 1 && source->GetChannels() != 2) || source->GetRate() <= 0)
        std::abort();
    std::vector<float> out(2 * kFrames);
    int got = 0;
    for (int read = 0; read < kReads; ++read) {
        ReadChecked(*source, out, got);
        if (got == 0)
            break;
    }
    const std::int64_t length = source->GetLength();
    for (const std::int64_t frame : {std::int64_t{0}, length / 2, length + 1000, std::int64_t{-5}}) {
        source->Seek(frame);
        ReadChecked(*source, out, got);
    }
    return 0;
}
