#pragma once

#include "AudioBuffer.h"

#include <cstdint>
#include <vector>

namespace MediaGen {

// Encodes a buffer as an Ogg Vorbis stream (quality -0.1 to 1). The stream serial number is
// given, so the bytes are the same on every run; the exact sample count is kept, so a player
// that loops the stream loops it exactly.
std::vector<uint8_t> EncodeOggVorbis(const AudioBuffer& buffer, float quality, int serial);

}  // namespace MediaGen
