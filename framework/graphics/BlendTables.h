#pragma once

#include <cstdint>

namespace Zest {

// Lookup tables equal to PixelBlend::OutAlpha and PixelBlend::SourceWeight, so the per-pixel
// loops carry no division. Built once, on first use; 64 KiB each.
class BlendTables {
public:
    static const BlendTables& Get();

    // da + (255 - da) * a / 255, indexed [da * 256 + a].
    std::uint8_t outAlpha[256 * 256];
    // a * 255 / outA (0 when outA is 0), indexed [a * 256 + outA].
    std::uint8_t weight[256 * 256];
    // Both at once, indexed [da * 256 + a]: weight in the low byte, outA in the high byte.
    std::uint16_t weightAndAlpha[256 * 256];

private:
    BlendTables();
};

}  // namespace Zest
