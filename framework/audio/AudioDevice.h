#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Zest {

class Mixer;

// An output device and the mixer it plays. This base class mixes only when asked (Render), so
// tests and benchmarks drive it by hand; the sound-card device the application opens derives from
// it and pulls from the same mixer on the card's own thread.
class AudioDevice {
public:
    AudioDevice();
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Shared with every stream made on this device; never null.
    const std::shared_ptr<Mixer>& GetMixer() const { return mixer; }
    // Frames the device asks the mixer for at a time; 0 when nothing pulls by itself.
    virtual int GetBufferFrames() const { return 0; }
    // Mixes `frames` stereo frames on the calling thread.
    std::vector<std::int16_t> Render(int frames);

private:
    std::shared_ptr<Mixer> mixer;
};

}  // namespace Zest
