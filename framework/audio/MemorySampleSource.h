#pragma once

#include "framework/audio/PcmData.h"
#include "framework/audio/SampleSource.h"

#include <memory>

namespace Zest {

// Reads decoded PCM held in memory. The data is shared, so every playing copy of an effect
// reads the one decoded buffer.
class MemorySampleSource : public SampleSource {
public:
    explicit MemorySampleSource(std::shared_ptr<const PcmData> pcm);

    int GetChannels() const override { return pcm->channels; }
    int GetRate() const override { return pcm->rate; }
    std::int64_t GetLength() const override { return pcm->Frames(); }
    int Read(float* out, int frames) override;
    bool Seek(std::int64_t frame) override;

private:
    std::shared_ptr<const PcmData> pcm;
    std::int64_t position = 0;
};

}  // namespace Zest
