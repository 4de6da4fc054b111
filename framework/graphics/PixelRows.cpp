#include "framework/graphics/PixelRows.h"

#include "framework/graphics/BlendTables.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Zest::PixelRows {

using namespace PixelBlend;

namespace {

// Source weight and result alpha of one pixel, by table.
struct Weight {
    std::uint32_t w;
    std::uint32_t outA;
};

inline Weight WeightOf(std::uint32_t da, std::uint32_t a, const BlendTables& t)
{
    const std::uint32_t both = t.weightAndAlpha[da * 256 + a];
    return Weight{both & 0xFF, both >> 8};
}

#if defined(__SSE2__)

// Two pixels widened to 16-bit lanes: B, G, R, A of the first, then of the second.
inline __m128i Lo(__m128i v)
{
    return _mm_unpacklo_epi8(v, _mm_setzero_si128());
}
inline __m128i Hi(__m128i v)
{
    return _mm_unpackhi_epi8(v, _mm_setzero_si128());
}
// Weights of two pixels, each repeated over its four lanes.
inline __m128i Pair(std::uint32_t w0, std::uint32_t w1)
{
    constexpr std::uint64_t kLanes = 0x0001000100010001ull;
    return _mm_set_epi64x(static_cast<long long>(w1 * kLanes), static_cast<long long>(w0 * kLanes));
}
// ((s * w) >> 8) + ((d * (256 - w)) >> 8) per lane: every product fits 16 bits.
inline __m128i Mix(__m128i d16, __m128i s16, __m128i w)
{
    const __m128i iw = _mm_sub_epi16(_mm_set1_epi16(256), w);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, w), 8), _mm_srli_epi16(_mm_mullo_epi16(d16, iw), 8));
}
inline __m128i Load(const std::uint32_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store(std::uint32_t* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
inline __m128i Alphas(const std::uint32_t* outA)
{
    return _mm_set_epi32(static_cast<int>(outA[3] << 24), static_cast<int>(outA[2] << 24),
                         static_cast<int>(outA[1] << 24), static_cast<int>(outA[0] << 24));
}
const __m128i kColourBits = _mm_set1_epi32(0x00FFFFFF);

// x / 255 for 0 <= x <= 65025, in 32-bit lanes.
inline __m128i Div255(__m128i x)
{
    return _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(x, _mm_set1_epi32(1)), _mm_srli_epi32(x, 8)), 8);
}

// Result alpha and source weight of four pixels (32-bit lanes), as OutAlpha and SourceWeight.
// The float quotient of a * 255 by outA truncates to the exact floor: the true quotient is at
// most 255, so rounding moves it by less than 2^-16, and short of a whole number it is at
// least 1 / 255 away from the next one.
inline void Weights4(__m128i da, __m128i a, __m128i& outA, __m128i& w)
{
    outA = _mm_add_epi32(da, Div255(_mm_mullo_epi16(_mm_sub_epi32(_mm_set1_epi32(255), da), a)));
    const __m128 num = _mm_cvtepi32_ps(_mm_mullo_epi16(a, _mm_set1_epi32(255)));
    const __m128 den = _mm_max_ps(_mm_cvtepi32_ps(outA), _mm_set1_ps(1.0f));
    w = _mm_cvttps_epi32(_mm_div_ps(num, den));  // outA 0 only with a 0: w is 0 there
}

// Spreads four 32-bit weights over the 16-bit lanes of their pixels: (w0 x4, w1 x4), (w2 x4, w3 x4).
inline void SpreadWeights(__m128i w, __m128i& lo, __m128i& hi)
{
    const __m128i pairs = _mm_unpacklo_epi16(_mm_packs_epi32(w, w), _mm_packs_epi32(w, w));
    lo = _mm_unpacklo_epi32(pairs, pairs);
    hi = _mm_unpackhi_epi32(pairs, pairs);
}

// Four pixels mixed with weights w[0..3]; alpha bytes from outA[0..3].
inline __m128i Mix4(__m128i d, __m128i s, const std::uint32_t* w, const std::uint32_t* outA)
{
    const __m128i lo = Mix(Lo(d), Lo(s), Pair(w[0], w[1]));
    const __m128i hi = Mix(Hi(d), Hi(s), Pair(w[2], w[3]));
    return _mm_or_si128(_mm_and_si128(_mm_packus_epi16(lo, hi), kColourBits), Alphas(outA));
}

#endif

}  // namespace

void BlendOver(std::uint32_t* d, const std::uint32_t* s, int n)
{
    const BlendTables& t = BlendTables::Get();
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        const __m128i dv = Load(d + i), sv = Load(s + i);
        __m128i outA, w, wl, wh;
        Weights4(_mm_srli_epi32(dv, 24), _mm_srli_epi32(sv, 24), outA, w);
        SpreadWeights(w, wl, wh);
        const __m128i mixed = _mm_packus_epi16(Mix(Lo(dv), Lo(sv), wl), Mix(Hi(dv), Hi(sv), wh));
        Store(d + i, _mm_or_si128(_mm_and_si128(mixed, kColourBits), _mm_slli_epi32(outA, 24)));
    }
#endif
    for (; i < n; ++i) {
        const Weight wt = WeightOf(d[i] >> 24, s[i] >> 24, t);
        d[i] = wt.outA == 0 ? d[i] : (wt.outA << 24) | MixChannels(d[i], s[i], wt.w);
    }
}

void BlendOpaqueOver(std::uint32_t* d, const std::uint32_t* s, int n)
{
    // With source alpha 255 the result alpha is 255 and the weight 255 for any destination:
    // (c * 255) >> 8 is c - 1 for c > 0, and the destination's share (d * 1) >> 8 is 0.
    int i = 0;
#if defined(__SSE2__)
    const __m128i one = _mm_set1_epi32(0x00010101);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4)
        Store(d + i, _mm_or_si128(_mm_subs_epu8(Load(s + i), one), opaque));
    for (; i < n; ++i)
        d[i] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_subs_epu8(_mm_cvtsi32_si128(static_cast<int>(s[i])), one))) |
               kAlpha;
#endif
    for (; i < n; ++i)
        d[i] = kAlpha | MixChannels(0, s[i], 255);
}

void FillOverOpaque(std::uint32_t* d, int n, std::uint32_t colour, std::uint32_t alpha)
{
    int i = 0;
#if defined(__SSE2__)
    // Over an opaque pixel outA is 255 and the weight is the alpha itself: the colour's share is
    // the same for every pixel.
    const __m128i w = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i iw = _mm_set1_epi16(static_cast<short>(256 - alpha));
    const __m128i share = _mm_srli_epi16(_mm_mullo_epi16(Lo(_mm_set1_epi32(static_cast<int>(colour))), w), 8);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i dv = Load(d + i);
        const __m128i lo = _mm_add_epi16(share, _mm_srli_epi16(_mm_mullo_epi16(Lo(dv), iw), 8));
        const __m128i hi = _mm_add_epi16(share, _mm_srli_epi16(_mm_mullo_epi16(Hi(dv), iw), 8));
        Store(d + i, _mm_or_si128(_mm_and_si128(_mm_packus_epi16(lo, hi), kColourBits), opaque));
    }
#endif
    for (; i < n; ++i)
        d[i] = PixelBlend::BlendOver(d[i], colour, alpha);
}

void FillOver(std::uint32_t* d, int n, std::uint32_t colour, std::uint32_t alpha)
{
    const BlendTables& t = BlendTables::Get();
    int i = 0;
#if defined(__SSE2__)
    const __m128i s = _mm_set1_epi32(static_cast<int>(colour));
    for (; i + 4 <= n; i += 4) {
        std::uint32_t w[4], outA[4];
        for (int k = 0; k < 4; ++k) {
            const Weight wt = WeightOf(d[i + k] >> 24, alpha, t);
            w[k] = wt.w, outA[k] = wt.outA;
        }
        Store(d + i, Mix4(Load(d + i), s, w, outA));
    }
#endif
    for (; i < n; ++i) {
        const Weight wt = WeightOf(d[i] >> 24, alpha, t);
        d[i] = wt.outA == 0 ? d[i] : (wt.outA << 24) | MixChannels(d[i], colour, wt.w);
    }
}

void BlendOntoOpaque(std::uint32_t* d, const std::uint32_t* s, int n)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Load(s + i), dv = Load(d + i);
        const __m128i sl = Lo(sv), sh = Hi(sv);
        const __m128i wl = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sl, 0xFF), 0xFF);
        const __m128i wh = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sh, 0xFF), 0xFF);
        const __m128i mixed = _mm_packus_epi16(Mix(Lo(dv), sl, wl), Mix(Hi(dv), sh, wh));
        Store(d + i, _mm_or_si128(_mm_and_si128(mixed, kColourBits), opaque));
    }
#endif
    for (; i < n; ++i)
        d[i] = PixelBlend::BlendOntoOpaque(d[i], s[i]);
}

namespace {

#if defined(__SSE2__)
// Four tinted pixels: weights w (32-bit lanes) and result alphas outA (32-bit lanes) given.
// Every channel is (s * w * c) >> 16: s * w fits 16 bits, the high half of the product by c
// is the shift.
inline __m128i Tinted4(__m128i dv, __m128i sv, __m128i w, __m128i outA, __m128i colour)
{
    __m128i wl, wh;
    SpreadWeights(w, wl, wh);
    const auto half = [&](__m128i d16, __m128i s16, __m128i wv) {
        const __m128i iw = _mm_sub_epi16(_mm_set1_epi16(256), wv);
        return _mm_add_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(s16, wv), colour), _mm_srli_epi16(_mm_mullo_epi16(d16, iw), 8));
    };
    const __m128i mixed = _mm_packus_epi16(half(Lo(dv), Lo(sv), wl), half(Hi(dv), Hi(sv), wh));
    // A pixel whose scaled alpha is 0 keeps its destination whole (w is 0 there already).
    return _mm_or_si128(_mm_and_si128(mixed, kColourBits), _mm_slli_epi32(outA, 24));
}

inline __m128i TintColour(const Color& tint)
{
    return _mm_set_epi16(0, static_cast<short>(tint.red), static_cast<short>(tint.green), static_cast<short>(tint.blue), 0,
                         static_cast<short>(tint.red), static_cast<short>(tint.green), static_cast<short>(tint.blue));
}
#endif

}  // namespace

void BlendTinted(std::uint32_t* d, const std::uint32_t* s, int n, const Color& tint)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i colour = TintColour(tint);
    const __m128i tintA = _mm_set1_epi32(tint.alpha);
    for (; i + 4 <= n; i += 4) {
        const __m128i dv = Load(d + i), sv = Load(s + i);
        __m128i outA, w;
        Weights4(_mm_srli_epi32(dv, 24), Div255(_mm_mullo_epi16(_mm_srli_epi32(sv, 24), tintA)), outA, w);
        Store(d + i, Tinted4(dv, sv, w, outA, colour));
    }
#endif
    for (; i < n; ++i)
        d[i] = PixelBlend::BlendTinted(d[i], s[i], tint);
}

void BlendTintedOntoOpaque(std::uint32_t* d, const std::uint32_t* s, int n, const Color& tint)
{
    // Over alpha 255 the result alpha stays 255 and a * 255 / 255 leaves the weight equal to a.
    int i = 0;
#if defined(__SSE2__)
    const __m128i colour = TintColour(tint);
    const __m128i tintA = _mm_set1_epi32(tint.alpha);
    const __m128i opaque = _mm_set1_epi32(255);
    for (; i + 4 <= n; i += 4) {
        const __m128i dv = Load(d + i), sv = Load(s + i);
        Store(d + i, Tinted4(dv, sv, Div255(_mm_mullo_epi16(_mm_srli_epi32(sv, 24), tintA)), opaque, colour));
    }
#endif
    for (; i < n; ++i)
        d[i] = PixelBlend::BlendTinted(d[i], s[i], tint);
}

void Add(std::uint32_t* d, const std::uint32_t* s, int n, bool sourceHasAlpha, const AddTint* tint)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i colour = tint ? _mm_set_epi16(0, static_cast<short>(tint->red), static_cast<short>(tint->green),
                                                static_cast<short>(tint->blue), 0, static_cast<short>(tint->red),
                                                static_cast<short>(tint->green), static_cast<short>(tint->blue))
                                : _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Load(s + i);
        __m128i add = _mm_and_si128(sv, kColourBits);
        if (tint || sourceHasAlpha) {
            // The alpha lane must survive the tint for the alpha product: keep it apart.
            const __m128i alphaOnly = _mm_andnot_si128(kColourBits, sv);
            const auto lane = [&](__m128i s16, __m128i a16) {
                __m128i v = tint ? _mm_srli_epi16(_mm_mullo_epi16(s16, colour), 8) : s16;
                if (sourceHasAlpha)
                    v = _mm_srli_epi16(_mm_mullo_epi16(v, _mm_shufflehi_epi16(_mm_shufflelo_epi16(a16, 0xFF), 0xFF)), 8);
                return v;
            };
            add = _mm_and_si128(_mm_packus_epi16(lane(Lo(add), Lo(alphaOnly)), lane(Hi(add), Hi(alphaOnly))), kColourBits);
        }
        Store(d + i, _mm_adds_epu8(Load(d + i), add));
    }
#endif
    for (; i < n; ++i)
        d[i] = tint ? AddPixelTinted(d[i], s[i], *tint, sourceHasAlpha) : AddPixel(d[i], s[i], sourceHasAlpha);
}

}  // namespace Zest::PixelRows
