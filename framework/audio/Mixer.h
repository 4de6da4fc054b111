#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Zest {

class OutputStream;
class SampleSource;

// Sums the playing output streams into 44.1 kHz stereo 16-bit frames. Mixing is a function of
// the streams' state: a device thread (or a test) pulls with Mix, nothing runs by itself.
//
// Threads: the streams' controls and Mix share one lock, which control calls hold only for a
// few assignments and never across file reads, so the mixing thread never waits long.
class Mixer {
public:
    static constexpr int RATE = 44100;
    static constexpr int CHANNELS = 2;
    // Frames over which a start, a stop or a change of volume or pan is spread.
    static constexpr int RAMP_FRAMES = 64;
    // Per-frame decay of what a stopped stream was playing, so a stop never jumps to zero.
    static constexpr float DECLICK_DECAY = 0.9f;

    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // A stream of `source` through `mixer`, stopped at the start. The stream keeps the mixer
    // alive; destroying the stream takes it out of the mix.
    static std::unique_ptr<OutputStream> CreateStream(const std::shared_ptr<Mixer>& mixer,
                                                      std::unique_ptr<SampleSource> source);

    // Writes `frames` interleaved stereo frames to `out`.
    void Mix(std::int16_t* out, int frames);
    // Gain 0.0-1.0 applied to the whole output (our stand-in for the desktop's wave volume).
    void SetMasterVolume(float volume);
    float GetMasterVolume() const;
    // Frames written by Mix since the mixer was made; read without taking the lock, so
    // polling it never holds up the mixing thread.
    std::uint64_t GetFramesMixed() const { return framesMixed.load(std::memory_order_acquire); }
    // Streams currently registered (playing or not).
    int GetStreamCount() const;

private:
    friend class OutputStream;
    void Add(OutputStream* stream);
    void Remove(OutputStream* stream);
    void MixBlock(std::int16_t* out, int frames);

    mutable std::mutex lock;
    std::vector<OutputStream*> streams;
    std::vector<float> accumulator;
    float masterVolume = 1.0f;
    float masterGain = 1.0f;
    float declick[CHANNELS] = {};
    std::atomic<std::uint64_t> framesMixed = 0;
};

}  // namespace Zest
