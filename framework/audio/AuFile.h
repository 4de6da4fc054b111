#pragma once

#include "framework/audio/PcmData.h"

#include <cstdint>
#include <optional>
#include <span>

namespace Zest {

// A Sun/NeXT ".snd" (AU) file: big-endian header, then 8-bit mu-law (encoding 1), 8-bit
// linear (2), 16-bit linear (3) or 8-bit A-law (27) samples, 1 or 2 channels.
class AuFile {
public:
    static bool HasSignature(std::span<const std::uint8_t> bytes);
    // None for another encoding, a bad header or sample data running past the end.
    static std::optional<PcmData> Parse(std::span<const std::uint8_t> bytes);

    // G.711 expansions to 16-bit linear.
    static std::int16_t MuLawToLinear(std::uint8_t code);
    static std::int16_t ALawToLinear(std::uint8_t code);
};

}  // namespace Zest
