/*
 * Plays a shared PCM buffer from a frame position, converting its 16-bit samples to floats on each
 * Read.
 */
#include "framework/audio/MemorySampleSource.h"

#include <algorithm>

namespace Zest {

MemorySampleSource::MemorySampleSource(std::shared_ptr<const PcmData> pcm) : pcm(std::move(pcm)) {}

int MemorySampleSource::Read(float* out, int frames)
{
    // The count is clamped to the frames left: with 100 frames, position 90 and 32 asked for, it
    // gives 10, and at the end it gives 0.
    const std::int64_t count = std::clamp<std::int64_t>(pcm->Frames() - position, 0, frames);
    const std::int16_t* in = pcm->samples.data() + position * pcm->channels;
    const std::int64_t samples = count * pcm->channels;
    for (std::int64_t i = 0; i < samples; ++i)
        out[i] = static_cast<float>(in[i]) * (1.0f / 32768.0f);
    position += count;
    return static_cast<int>(count);
}

bool MemorySampleSource::Seek(std::int64_t frame)
{
    // Seeking to Frames() itself is allowed and leaves nothing to read.
    if (frame < 0 || frame > pcm->Frames())
        return false;
    position = frame;
    return true;
}

}  // namespace Zest
