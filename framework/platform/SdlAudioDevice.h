#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Zest {

// The sound card through SDL2's audio callback: signed 16-bit interleaved frames at the rate and
// channel count asked for, at most BUFFER_FRAMES frames per callback. Each callback asks `fill`
// for the frames on SDL's audio thread, so fill must only do quick work on in-memory data.
class SdlAudioDevice {
public:
    // 46 ms at 44.1 kHz: the mixing thread wakes about 22 times a second. Half the size woke it
    // twice as often, which cost about a fifth of what the idle game takes, for 23 ms less delay
    // before a sound, which few would hear.
    static constexpr int BUFFER_FRAMES = 2048;

    // Writes `frames` interleaved frames to out; called on SDL's audio thread.
    using Fill = std::function<void(std::int16_t* out, int frames)>;

    // A running device (rate in Hz, channels 1 or 2), or null when none can be opened (the reason
    // goes to SDL's log). fill is called from the first callback until the device is destroyed.
    static std::unique_ptr<SdlAudioDevice> Open(int rate, int channels, Fill fill);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Frames the device asks for per callback, as the driver granted them.
    int GetBufferFrames() const { return bufferFrames; }

private:
    SdlAudioDevice(int channels, Fill fill);
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    const int channels;
    const Fill fill;
    std::uint32_t deviceId = 0;
    int bufferFrames = 0;
};

}  // namespace Zest
