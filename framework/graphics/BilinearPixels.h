#pragma once

#include "framework/graphics/PixelBlend.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>

// The bilinear pixel of a rotated blit with SSE2: the same results as the arithmetic in
// PixelBlend.h, bit for bit. Pixels are ARGB, two horizontal neighbours to a register half.
namespace Zest::BilinearPixels {

using PixelBlend::AlphaOf;
using PixelBlend::kAlpha;

// The alpha lane of each of two pixels (16-bit lanes) spread over its four lanes.
inline __m128i Alphas(__m128i p16)
{
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p16, 0xFF), 0xFF);
}

// The weighted sums of a 2 x 2 neighbourhood (top pair, bottom pair): blue, green and red sums
// in 16-bit lanes 0-2 and the coverage in lane 3. Each weight is ((fx' * fy') >> 16) * alpha
// >> 16, the high half of two 16-bit products. The weights add up to less than 255, so no sum
// passes 255 * 255.
inline __m128i Sums(__m128i top, __m128i bottom, std::uint32_t fx, std::uint32_t fy)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i t16 = _mm_unpacklo_epi8(top, zero), b16 = _mm_unpacklo_epi8(bottom, zero);
    const __m128i fxv = _mm_xor_si128(_mm_set1_epi16(static_cast<short>(fx)), _mm_set_epi16(0, 0, 0, 0, -1, -1, -1, -1));
    const __m128i wt = _mm_mulhi_epu16(_mm_mulhi_epu16(fxv, _mm_set1_epi16(static_cast<short>(fy ^ 0xFFFF))), Alphas(t16));
    const __m128i wb = _mm_mulhi_epu16(_mm_mulhi_epu16(fxv, _mm_set1_epi16(static_cast<short>(fy))), Alphas(b16));
    // Alpha lanes become 1, so their weighted sum is the coverage.
    const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1), one = _mm_set_epi16(1, 0, 0, 0, 1, 0, 0, 0);
    const __m128i sums = _mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(_mm_and_si128(t16, colour), one), wt),
                                       _mm_mullo_epi16(_mm_or_si128(_mm_and_si128(b16, colour), one), wb));
    return _mm_add_epi16(sums, _mm_shuffle_epi32(sums, _MM_SHUFFLE(1, 0, 3, 2)));
}

// PixelBlend::BilinearOver on the sums of Sums. The quotient by 256 - k comes from a float division:
// a numerator below 2^17 is exact, and a true quotient below 256 moves by less than 2^-16 in
// rounding while lying at least 1 / 256 short of the next whole number, so it truncates to the
// exact floor; from 256 up it stays at or above 256 and is clamped to 255 all the same.
inline std::uint32_t OverSums(std::uint32_t d, __m128i sums)
{
    const auto cov = static_cast<std::uint32_t>(_mm_extract_epi16(sums, 3));
    const __m128i zero = _mm_setzero_si128();
    if (cov == 0)
        return d;
    if (cov >= 251)
        return kAlpha | static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_srli_epi16(sums, 8), zero)));
    const std::uint32_t da = AlphaOf(d);
    const std::uint32_t ia = 256 - cov;
    const std::uint32_t k = ((256 - da) * ia) >> 8;
    const __m128i d16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d)), zero);
    const __m128i shown = _mm_mullo_epi16(_mm_srli_epi16(_mm_mullo_epi16(d16, _mm_set1_epi16(static_cast<short>(da))), 8),
                                          _mm_set1_epi16(static_cast<short>(ia)));
    const __m128i num = _mm_add_epi32(_mm_unpacklo_epi16(shown, zero), _mm_unpacklo_epi16(sums, zero));
    const __m128i q = _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(num), _mm_set1_ps(static_cast<float>(256 - k))));
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(q, zero), zero);
    return ((255 - k) << 24) | (static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes)) & ~kAlpha);
}

// The additive result: each channel sum >> 8, tinted by the pre-scaled colour (lanes blue,
// green, red, 0) unless white, added with clamping; the destination alpha is kept.
inline std::uint32_t AddSums(std::uint32_t d, __m128i sums, bool white, __m128i tint)
{
    __m128i v = _mm_srli_epi16(sums, 8);
    if (!white)
        v = _mm_srli_epi16(_mm_mullo_epi16(v, tint), 8);
    const __m128i add = _mm_and_si128(_mm_packus_epi16(v, _mm_setzero_si128()), _mm_cvtsi32_si128(0x00FFFFFF));
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_adds_epu8(_mm_cvtsi32_si128(static_cast<int>(d)), add)));
}

}  // namespace Zest::BilinearPixels

#endif
