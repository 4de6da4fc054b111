#pragma once

#include "framework/graphics/NativeDisplay.h"
#include "framework/types/Color.h"

#include <cstdint>

// The arithmetic of drawing onto a display surface in the screen's own 16- or 32-bit layout
// (masks and bit counts of a NativeDisplay), as pure functions of one surface pixel. Bits of a
// pixel outside the three colour masks (a 32-bit surface's alpha byte) are kept as they were.
namespace Zest::SurfaceBlend {

namespace Detail {
inline std::uint32_t Rest(std::uint32_t p, const NativeDisplay& d)
{
    return p & ~(d.redMask | d.greenMask | d.blueMask);
}
inline std::uint64_t Masked(std::uint32_t p, std::uint32_t mask)
{
    return p & mask;
}
}  // namespace Detail

// Fill of one pixel on a 16-bit surface with colour (r, g, b, a).
inline std::uint32_t Fill16(std::uint32_t p, const Color& c, const NativeDisplay& d)
{
    using Detail::Masked;
    const auto channel = [&](std::uint32_t mask, int v) -> std::uint32_t {
        const std::uint64_t cv = static_cast<std::uint64_t>(v), a = static_cast<std::uint64_t>(c.alpha);
        if (c.alpha == 255)
            return static_cast<std::uint32_t>((((cv + 1) * mask) >> 8) & mask);
        const std::uint64_t keep = ((Masked(p, mask) * (256 - a) + mask) >> 8) & mask;
        const std::uint64_t add = (((((cv * a + 0x80) >> 8) + 1) * mask) >> 8) & mask;
        return static_cast<std::uint32_t>(keep + add);
    };
    return Detail::Rest(p, d) | channel(d.redMask, c.red) | channel(d.greenMask, c.green) | channel(d.blueMask, c.blue);
}

// Fill of one pixel on a 32-bit surface: opaque 255 comes out as 254 in an 8-bit channel.
inline std::uint32_t Fill32(std::uint32_t p, const Color& c, const NativeDisplay& d)
{
    using Detail::Masked;
    const auto channel = [&](std::uint32_t mask, int v) -> std::uint32_t {
        const std::uint64_t cv = static_cast<std::uint64_t>(v), a = static_cast<std::uint64_t>(c.alpha);
        if (c.alpha == 255)
            return static_cast<std::uint32_t>(((cv * mask) >> 8) & mask);
        const std::uint64_t keep = ((Masked(p, mask) * (256 - a)) >> 8) & mask;
        const std::uint64_t add = (((((cv * a + 0x7F) >> 8) + 1) * mask) >> 8) & mask;
        return static_cast<std::uint32_t>(keep + add);
    };
    return Detail::Rest(p, d) | channel(d.redMask, c.red) | channel(d.greenMask, c.green) | channel(d.blueMask, c.blue);
}

// Additive fill: c * a / 255 cut to the channel's bits, added with saturation.
inline std::uint32_t FillAdditive(std::uint32_t p, const Color& c, const NativeDisplay& d)
{
    const auto channel = [&](std::uint32_t mask, int bits, int shift, int v) -> std::uint32_t {
        const std::uint32_t add = static_cast<std::uint32_t>(v * c.alpha / 255) >> (8 - bits);
        const std::uint32_t max = mask >> shift;
        const std::uint32_t sum = ((p & mask) >> shift) + add;
        return (sum > max ? max : sum) << shift;
    };
    return Detail::Rest(p, d) | channel(d.redMask, d.redBits, d.redShift, c.red) |
           channel(d.greenMask, d.greenBits, d.greenShift, c.green) | channel(d.blueMask, d.blueBits, d.blueShift, c.blue);
}

// One source pixel of a white normal blit: source is the premultiplied native value and alpha
// its alpha (0-255). Alpha 255 copies, 0 leaves the pixel, others add to the dimmed pixel.
inline std::uint32_t BlitWhite(std::uint32_t p, std::uint32_t source, std::uint32_t alpha, const NativeDisplay& d)
{
    if (alpha == 255)
        return Detail::Rest(p, d) | (source & (d.redMask | d.greenMask | d.blueMask));
    if (alpha == 0)
        return p;
    const auto channel = [&](std::uint32_t mask) {
        return static_cast<std::uint32_t>(((Detail::Masked(p, mask) * (256 - alpha)) >> 8) & mask) + (source & mask);
    };
    return Detail::Rest(p, d) | channel(d.redMask) | channel(d.greenMask) | channel(d.blueMask);
}

// One source pixel of a blit with colour (r, g, b, alpha): every pixel is mixed.
inline std::uint32_t BlitColored(std::uint32_t p, std::uint32_t source, std::uint32_t alpha, const Color& c,
                                 const NativeDisplay& d)
{
    const std::uint64_t ia = 256 - alpha * static_cast<std::uint32_t>(c.alpha) / 255;
    const auto channel = [&](std::uint32_t mask, int v) {
        const std::uint64_t cc = static_cast<std::uint64_t>(v * c.alpha / 255);
        return static_cast<std::uint32_t>(((Detail::Masked(p, mask) * ia + Detail::Masked(source, mask) * cc) >> 8) & mask);
    };
    return Detail::Rest(p, d) | channel(d.redMask, c.red) | channel(d.greenMask, c.green) | channel(d.blueMask, c.blue);
}

}  // namespace Zest::SurfaceBlend
