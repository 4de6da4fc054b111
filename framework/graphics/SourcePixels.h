#pragma once

#include "framework/graphics/MemoryImage.h"

#include <cstdint>
#include <cstring>

namespace Zest {

// Reads the pixels of a source image from whichever store holds them, so one drawing loop
// serves both: DirectPixels for a pixel array, PalettePixels for indices into a palette.
struct DirectPixels {
    const std::uint32_t* pixels;
    std::uint32_t operator[](std::size_t i) const { return pixels[i]; }
    void Copy(std::size_t i, int n, std::uint32_t* out) const { std::memcpy(out, pixels + i, sizeof(std::uint32_t) * n); }
};

struct PalettePixels {
    const std::uint8_t* indices;
    const std::uint32_t* palette;
    std::uint32_t operator[](std::size_t i) const { return palette[indices[i]]; }
    void Copy(std::size_t i, int n, std::uint32_t* out) const
    {
        for (int k = 0; k < n; ++k)
            out[k] = palette[indices[i + k]];
    }
};

// Calls f with DirectPixels or PalettePixels for source (materialising a blank one).
template <class F>
void WithSourcePixels(MemoryImage& source, F f)
{
    if (source.IsPalettized())
        f(PalettePixels{source.GetPaletteIndices(), source.GetPalette()});
    else
        f(DirectPixels{source.GetPixels()});
}

}  // namespace Zest
