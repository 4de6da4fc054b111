// Any byte string handed to the AU reader is either refused or gives whole frames of PCM.
#include "framework/audio/AuFile.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<Zest::PcmData> pcm = Zest::AuFile::Parse(std::span<const std::uint8_t>(data, size));
    if (!pcm)
        return 0;
    if (pcm->channels < 1 || pcm->channels > 2 || pcm->rate <= 0 ||
        pcm->samples.size() % static_cast<std::size_t>(pcm->channels) != 0 || pcm->samples.size() > size)
        std::abort();
    return 0;
}
