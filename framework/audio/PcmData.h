#pragma once

#include <cstdint>
#include <vector>

namespace Zest {

// Decoded sound in memory: signed 16-bit samples, interleaved, 1 or 2 channels.
struct PcmData {
    int channels = 1;
    int rate = 22050;  // frames per second
    std::vector<std::int16_t> samples;

    std::int64_t Frames() const { return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0; }
};

}  // namespace Zest
