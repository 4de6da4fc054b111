/*
 * Gives each device its own mixer and lets callers pull mixed interleaved frames from it on
 * demand.
 */
#include "framework/audio/AudioDevice.h"

#include "framework/audio/Mixer.h"

namespace Zest {

AudioDevice::AudioDevice() : mixer(std::make_shared<Mixer>()) {}

AudioDevice::~AudioDevice() = default;

std::vector<std::int16_t> AudioDevice::Render(int frames)
{
    // Zero-filled room for frames × CHANNELS interleaved samples, which Mix fills in place.
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames * Mixer::CHANNELS));
    mixer->Mix(out.data(), frames);
    return out;
}

}  // namespace Zest
