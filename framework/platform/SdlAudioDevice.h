#pragma once

#include "framework/audio/AudioDevice.h"

#include <cstdint>
#include <memory>

namespace Zest {

// The sound card through SDL2's audio callback: 44.1 kHz, stereo, 16-bit, at most 1024 frames
// per callback. The callback only mixes in-memory data under the mixer's short lock.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int BUFFER_FRAMES = 1024;

    // The process's one output device, shared by sound effects and music (SDL drivers such as
    // "disk" write one file, so two devices would trample each other). Opened on first use and
    // closed when the last holder lets go. Null when no audio output can be opened; the caller
    // then runs silent.
    static std::shared_ptr<AudioDevice> OpenShared();
    // A device of its own, or null when none can be opened.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

    int GetBufferFrames() const override { return bufferFrames; }

private:
    SdlAudioDevice() = default;
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t deviceId = 0;
    int bufferFrames = 0;
};

}  // namespace Zest
