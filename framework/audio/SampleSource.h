#pragma once

#include <cstdint>

namespace Zest {

// A readable run of sample frames: decoded memory or a decoder working as it is read.
// Used by one thread at a time (the mixer's, once a stream plays it).
class SampleSource {
public:
    virtual ~SampleSource() = default;

    virtual int GetChannels() const = 0;  // 1 or 2
    virtual int GetRate() const = 0;      // frames per second
    // Length in frames, or -1 when unknown.
    virtual std::int64_t GetLength() const = 0;
    // Reads up to `frames` frames as interleaved floats in [-1, 1) into `out`; returns the
    // number read, 0 at the end.
    virtual int Read(float* out, int frames) = 0;
    // Moves the read position to `frame`; false when it cannot.
    virtual bool Seek(std::int64_t frame) = 0;
    // How many frames a player takes at a time. A decoder does best with large reads: it then
    // works in a few long runs with its tables warm, rather than in many short ones.
    virtual int ReadFrames() const { return 1024; }
};

}  // namespace Zest
