#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace MediaGen {

// Float samples (nominally -1..1), one or two channels, at one sample rate. A looped buffer
// wraps every write past its end round to the start, so notes that ring over the loop point
// sound again at the beginning and the loop has no seam.
class AudioBuffer {
public:
    AudioBuffer(int channels, int rate, int64_t frames, bool looped);

    int Channels() const { return channels; }
    int Rate() const { return rate; }
    int64_t Frames() const { return frames; }
    bool Looped() const { return looped; }

    // Adds a sample at frame (wrapped when looped, dropped past the end otherwise); pan -1..1.
    void Add(int64_t frame, float value, float pan = 0.0f);
    // Adds a stereo pair at frame (wrapped or dropped as above); mono buffers take the mean.
    void AddPair(int64_t frame, float left, float right);
    float Get(int64_t frame, int channel) const { return data[static_cast<size_t>(frame) * channels + channel]; }
    void Set(int64_t frame, int channel, float value) { data[static_cast<size_t>(frame) * channels + channel] = value; }

    // Rounds off peaks (tanh of drive x sample) so the whole sits louder without clipping.
    void Saturate(float drive);
    // Scales so the loudest sample reaches peak.
    void Normalise(float peak);
    // Interleaved 16-bit samples, clipped.
    std::vector<int16_t> ToPcm16() const;
    // A RIFF WAVE file of the 16-bit samples.
    std::vector<uint8_t> ToWav() const;

private:
    int channels;
    int rate;
    int64_t frames;
    bool looped;
    std::vector<float> data;
};

}  // namespace MediaGen
