// Any byte string handed to the WAV reader is either refused or gives PCM whose every sample
// can be read; the cache writer re-reads what it writes.
#include "framework/audio/WavFile.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<Zest::WavFile> wav = Zest::WavFile::Parse(std::span<const std::uint8_t>(data, size));
    if (!wav)
        return 0;
    if (wav->pcm.channels < 1 || wav->pcm.channels > 2 || wav->pcm.rate <= 0 ||
        wav->pcm.samples.size() % static_cast<std::size_t>(wav->pcm.channels) != 0)
        std::abort();
    const std::vector<std::uint8_t> image = Zest::WavFile::Serialize(wav->pcm, wav->dependency ? &*wav->dependency : nullptr);
    const std::optional<Zest::WavFile> again = Zest::WavFile::Parse(image);
    if (!again || again->pcm.samples != wav->pcm.samples)
        std::abort();
    return 0;
}
