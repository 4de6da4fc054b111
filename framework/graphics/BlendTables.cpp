/*
 * Builds the three 64 KiB blend tables from PixelBlend's formulas once, inside the function-local
 * static that Get returns on every call. weightAndAlpha is filled last because it reads both other
 * tables.
 */
#include "framework/graphics/BlendTables.h"

#include "framework/graphics/PixelBlend.h"

namespace Zest {

BlendTables::BlendTables()
{
    for (std::uint32_t i = 0; i < 256; ++i) {
        for (std::uint32_t j = 0; j < 256; ++j) {
            outAlpha[i * 256 + j] = static_cast<std::uint8_t>(PixelBlend::OutAlpha(i, j));
            // Entries with outA 0 or below a are stored as 0 without calling SourceWeight.
            weight[i * 256 + j] = static_cast<std::uint8_t>(j == 0 || j < i ? 0 : PixelBlend::SourceWeight(i, j));
        }
    }
    for (std::uint32_t da = 0; da < 256; ++da)
        for (std::uint32_t a = 0; a < 256; ++a) {
            const std::uint32_t outA = outAlpha[da * 256 + a];
            weightAndAlpha[da * 256 + a] = static_cast<std::uint16_t>(weight[a * 256 + outA] | (outA << 8));
        }
}

const BlendTables& BlendTables::Get()
{
    static const BlendTables tables;
    return tables;
}

}  // namespace Zest
