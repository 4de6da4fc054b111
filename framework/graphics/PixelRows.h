#pragma once

#include "framework/graphics/PixelBlend.h"

#include <cstdint>

// Row kernels of the blending arithmetic in PixelBlend.h: the same results, bit for bit, a row
// of pixels at a time (SSE2 where the machine has it). d is the destination row, s the source.
namespace Zest::PixelRows {

// BlendOver(d[i], s[i], alpha of s[i]) for each pixel.
void BlendOver(std::uint32_t* d, const std::uint32_t* s, int n);
// BlendOver(d[i], s[i], 255) for source pixels that are all opaque. The result does not depend
// on d: every non-zero colour channel of s less one, alpha 255.
void BlendOpaqueOver(std::uint32_t* d, const std::uint32_t* s, int n);
// BlendOver(d[i], colour, alpha) for each pixel: a translucent fill.
void FillOver(std::uint32_t* d, int n, std::uint32_t colour, std::uint32_t alpha);
// The same over a row known to be opaque (every d[i] has alpha 255).
void FillOverOpaque(std::uint32_t* d, int n, std::uint32_t colour, std::uint32_t alpha);
// BlendOntoOpaque(d[i], s[i]).
void BlendOntoOpaque(std::uint32_t* d, const std::uint32_t* s, int n);
// BlendTinted(d[i], s[i], tint).
void BlendTinted(std::uint32_t* d, const std::uint32_t* s, int n, const Color& tint);
// The same onto a row known to be opaque: the weight is the scaled source alpha itself.
void BlendTintedOntoOpaque(std::uint32_t* d, const std::uint32_t* s, int n, const Color& tint);
// AddPixel / AddPixelTinted; tint null means white.
void Add(std::uint32_t* d, const std::uint32_t* s, int n, bool sourceHasAlpha, const PixelBlend::AddTint* tint);

}  // namespace Zest::PixelRows
