#pragma once

#include "framework/types/Color.h"

#include <array>
#include <cstdint>

// The exact blending arithmetic of in-memory images, as small pure functions of ARGB pixels
// (not premultiplied). Channels stay masked in place (red 0xFF0000, green 0xFF00, blue 0xFF)
// and each term is masked to its channel before terms are added, so no channel spills into
// the next. Divisions are floor divisions of non-negative values.
namespace Zest::PixelBlend {

inline constexpr std::uint32_t kRed = 0x00FF0000u;
inline constexpr std::uint32_t kGreen = 0x0000FF00u;
inline constexpr std::uint32_t kBlue = 0x000000FFu;
inline constexpr std::uint32_t kAlpha = 0xFF000000u;

constexpr std::uint32_t AlphaOf(std::uint32_t p)
{
    return p >> 24;
}

// Alpha after laying source alpha a over destination alpha da: da + (255 - da) * a / 255.
constexpr std::uint32_t OutAlpha(std::uint32_t da, std::uint32_t a)
{
    return da + (255 - da) * a / 255;
}

// Weight of the source, out of 256, once the result alpha is known: a * 255 / outA (outA > 0).
constexpr std::uint32_t SourceWeight(std::uint32_t a, std::uint32_t outA)
{
    return a * 255 / outA;
}

// ((s_c * w) >> 8) + ((d_c * (256 - w)) >> 8) per channel, colour bits only.
constexpr std::uint32_t MixChannels(std::uint32_t d, std::uint32_t s, std::uint32_t w)
{
    const std::uint32_t iw = 256 - w;
    return ((((s & kRed) * w) >> 8) & kRed) + ((((d & kRed) * iw) >> 8) & kRed) +
           ((((s & kGreen) * w) >> 8) & kGreen) + ((((d & kGreen) * iw) >> 8) & kGreen) +
           ((((s & kBlue) * w) >> 8) & kBlue) + ((((d & kBlue) * iw) >> 8) & kBlue);
}

// Source colour s with alpha a over destination d (a translucent fill, or a white blit onto a
// destination that has transparency). A pixel whose result alpha would be 0 stays as it was.
constexpr std::uint32_t BlendOver(std::uint32_t d, std::uint32_t s, std::uint32_t a)
{
    const std::uint32_t outA = OutAlpha(AlphaOf(d), a);
    if (outA == 0)
        return d;
    return (outA << 24) | MixChannels(d, s, SourceWeight(a, outA));
}

// A partly transparent source pixel over an opaque destination: weights out of 256 straight
// from the source alpha, result opaque.
constexpr std::uint32_t BlendOntoOpaque(std::uint32_t d, std::uint32_t s)
{
    return kAlpha | MixChannels(d, s, AlphaOf(s));
}

// A source pixel tinted by colour (r, g, b, alpha) over d. Source alpha is scaled by the
// colour's alpha first; a pixel whose scaled alpha is 0 leaves d alone.
constexpr std::uint32_t BlendTinted(std::uint32_t d, std::uint32_t s, const Color& tint)
{
    const std::uint32_t a = AlphaOf(s) * static_cast<std::uint32_t>(tint.alpha) / 255;
    if (a == 0)
        return d;
    const std::uint32_t outA = OutAlpha(AlphaOf(d), a);
    const std::uint32_t w = SourceWeight(a, outA);
    const std::uint32_t iw = 256 - w;
    const std::uint32_t r = static_cast<std::uint32_t>(tint.red);
    const std::uint32_t g = static_cast<std::uint32_t>(tint.green);
    const std::uint32_t b = static_cast<std::uint32_t>(tint.blue);
    const std::uint32_t red = (((((s & kRed) * w) >> 8) * r) >> 8 & kRed) + ((((d & kRed) * iw) >> 8) & kRed);
    const std::uint32_t green = ((((s & kGreen) * w * g) >> 16) & kGreen) + ((((d & kGreen) * iw) >> 8) & kGreen);
    const std::uint32_t blue = ((((s & kBlue) * w * b) >> 16) & kBlue) + ((((d & kBlue) * iw) >> 8) & kBlue);
    return (outA << 24) | red | green | blue;
}

// Sums clamp at 255 through a table of 512 entries: i for i < 256, 255 above.
inline constexpr std::array<std::uint8_t, 512> kAddClamp = [] {
    std::array<std::uint8_t, 512> table{};
    for (int i = 0; i < 512; ++i)
        table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i < 256 ? i : 255);
    return table;
}();

// Applies f(destChannel, sourceChannel) to the three colour channels; alpha of d is kept.
template <class F>
constexpr std::uint32_t PerChannel(std::uint32_t d, std::uint32_t s, F f)
{
    std::uint32_t out = d & kAlpha;
    for (int shift = 0; shift <= 16; shift += 8)
        out |= static_cast<std::uint32_t>(f((d >> shift) & 0xFF, (s >> shift) & 0xFF)) << shift;
    return out;
}

// Additive, white colour: clamp(d + s), or clamp(d + s * a / 256) when the source has alpha.
constexpr std::uint32_t AddPixel(std::uint32_t d, std::uint32_t s, bool sourceHasAlpha)
{
    const std::uint32_t a = AlphaOf(s);
    return PerChannel(d, s, [&](std::uint32_t dc, std::uint32_t sc) {
        return kAddClamp[dc + (sourceHasAlpha ? sc * a / 256 : sc)];
    });
}

// The colour of an additive tint, scaled by its alpha once: c * alpha / 255 per channel.
struct AddTint {
    std::uint32_t red = 255;
    std::uint32_t green = 255;
    std::uint32_t blue = 255;
};

constexpr AddTint MakeAddTint(const Color& c)
{
    const auto scale = [&](int v) { return static_cast<std::uint32_t>(v * c.alpha / 255); };
    return AddTint{scale(c.red), scale(c.green), scale(c.blue)};
}

// Additive fill of one pixel: clamp(d + cc) per channel with the pre-scaled colour; alpha kept.
constexpr std::uint32_t AddFillPixel(std::uint32_t d, const AddTint& t)
{
    const std::uint32_t s = (t.red << 16) | (t.green << 8) | t.blue;
    return PerChannel(d, s, [](std::uint32_t dc, std::uint32_t sc) { return kAddClamp[dc + sc]; });
}

// Additive, tinted: clamp(d + s * cc / 256), or clamp(d + ((s * cc / 256) * a) / 256).
constexpr std::uint32_t AddPixelTinted(std::uint32_t d, std::uint32_t s, const AddTint& t, bool sourceHasAlpha)
{
    const std::uint32_t a = AlphaOf(s);
    const auto term = [&](std::uint32_t sc, std::uint32_t cc) {
        const std::uint32_t v = sc * cc / 256;
        return sourceHasAlpha ? v * a / 256 : v;
    };
    std::uint32_t out = d & kAlpha;
    out |= static_cast<std::uint32_t>(kAddClamp[(d & 0xFF) + term(s & 0xFF, t.blue)]);
    out |= static_cast<std::uint32_t>(kAddClamp[((d >> 8) & 0xFF) + term((s >> 8) & 0xFF, t.green)]) << 8;
    out |= static_cast<std::uint32_t>(kAddClamp[((d >> 16) & 0xFF) + term((s >> 16) & 0xFF, t.red)]) << 16;
    return out;
}

// Bilinear result of a rotated blit in normal mode: cov is the summed neighbour weight (0-255)
// and sums the weighted channel sums (red, green, blue). cov 0 leaves d alone; from 251 up the
// result is opaque; below, the destination shows through by its own alpha.
constexpr std::uint32_t BilinearOver(std::uint32_t d, std::uint32_t cov, std::uint32_t sumR, std::uint32_t sumG,
                                     std::uint32_t sumB)
{
    if (cov == 0)
        return d;
    if (cov >= 251)
        return kAlpha | ((sumR >> 8) << 16) | ((sumG >> 8) << 8) | (sumB >> 8);
    const std::uint32_t da = AlphaOf(d);
    const std::uint32_t ia = 256 - cov;
    const std::uint32_t k = ((256 - da) * ia) >> 8;
    const std::uint32_t div = 256 - k;
    const auto channel = [&](std::uint32_t dc, std::uint32_t sum) {
        const std::uint32_t v = (((dc * da) >> 8) * ia + sum) / div;
        return v > 255 ? 255u : v;
    };
    return ((255 - k) << 24) | (channel((d >> 16) & 0xFF, sumR) << 16) | (channel((d >> 8) & 0xFF, sumG) << 8) |
           channel(d & 0xFF, sumB);
}

}  // namespace Zest::PixelBlend
