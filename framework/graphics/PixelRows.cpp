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
        std::uint32_t w[4], outA[4];
        for (int k = 0; k < 4; ++k) {
            const Weight wt = WeightOf(d[i + k] >> 24, s[i + k] >> 24, t);
            w[k] = wt.w, outA[k] = wt.outA;
        }
        Store(d + i, Mix4(Load(d + i), Load(s + i), w, outA));
    }
#endif
    for (; i < n; ++i) {
        const Weight wt = WeightOf(d[i] >> 24, s[i] >> 24, t);
        d[i] = wt.outA == 0 ? d[i] : (wt.outA << 24) | MixChannels(d[i], s[i], wt.w);
    }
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

void BlendTinted(std::uint32_t* d, const std::uint32_t* s, int n, const Color& tint)
{
    const BlendTables& t = BlendTables::Get();
    const auto tintAlpha = static_cast<std::uint32_t>(tint.alpha);
    int i = 0;
#if defined(__SSE2__)
    // Every channel is (s * w * c) >> 16: s * w fits 16 bits, the high half of the product by c
    // is the shift.
    const __m128i colour = _mm_set_epi16(0, static_cast<short>(tint.red), static_cast<short>(tint.green),
                                         static_cast<short>(tint.blue), 0, static_cast<short>(tint.red),
                                         static_cast<short>(tint.green), static_cast<short>(tint.blue));
    const auto source = [&](__m128i s16, __m128i w) { return _mm_mulhi_epu16(_mm_mullo_epi16(s16, w), colour); };
    for (; i + 4 <= n; i += 4) {
        std::uint32_t w[4], outA[4];
        for (int k = 0; k < 4; ++k) {
            const Weight wt = WeightOf(d[i + k] >> 24, (s[i + k] >> 24) * tintAlpha / 255, t);
            w[k] = wt.w, outA[k] = wt.outA;
        }
        const __m128i dv = Load(d + i), sv = Load(s + i);
        const auto half = [&](__m128i d16, __m128i s16, __m128i wv) {
            const __m128i iw = _mm_sub_epi16(_mm_set1_epi16(256), wv);
            return _mm_add_epi16(source(s16, wv), _mm_srli_epi16(_mm_mullo_epi16(d16, iw), 8));
        };
        const __m128i mixed = _mm_packus_epi16(half(Lo(dv), Lo(sv), Pair(w[0], w[1])), half(Hi(dv), Hi(sv), Pair(w[2], w[3])));
        // A pixel whose scaled alpha is 0 keeps its destination whole (w is 0 there already).
        Store(d + i, _mm_or_si128(_mm_and_si128(mixed, kColourBits), Alphas(outA)));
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
