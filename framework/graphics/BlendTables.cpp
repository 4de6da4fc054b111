#include "framework/graphics/BlendTables.h"

#include "framework/graphics/PixelBlend.h"

namespace Zest {

BlendTables::BlendTables()
{
    for (std::uint32_t i = 0; i < 256; ++i) {
        for (std::uint32_t j = 0; j < 256; ++j) {
            outAlpha[i * 256 + j] = static_cast<std::uint8_t>(PixelBlend::OutAlpha(i, j));
            weight[i * 256 + j] = static_cast<std::uint8_t>(j == 0 || j < i ? 0 : PixelBlend::SourceWeight(i, j));
        }
    }
}

const BlendTables& BlendTables::Get()
{
    static const BlendTables tables;
    return tables;
}

}  // namespace Zest
