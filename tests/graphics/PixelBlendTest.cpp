/*
 * Checks the PixelBlend pixel formulas against hand-worked numbers, and the BlendTables lookups
 * against those formulas for every pair of alphas. It also runs the PixelRows row kernels on
 * random rows of 1 to 23 pixels and, when SSE2 is available, the BilinearPixels vector routines
 * against BilinearOver and the clamped additive sum. The pixel formulas serve as the reference,
 * and every faster path must match them bit for bit, including the tail of a row whose length is
 * not a multiple of four.
 */
#include "framework/graphics/BilinearPixels.h"
#include "framework/graphics/BlendTables.h"
#include "framework/graphics/PixelBlend.h"
#include "framework/graphics/PixelRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace Zest {
namespace {

using namespace PixelBlend;

// The destination, the source, the alpha passed to BlendOver, and the expected pixel.
struct OverCase {
    std::uint32_t dest, source, alpha, expected;
};

// Worked by hand: outA = da + (255 - da) * a / 255, w = a * 255 / outA, each channel
// ((s * w) >> 8) + ((d * (256 - w)) >> 8) with both terms masked to the channel.
TEST(PixelBlendTest, BlendOverMatchesHandWorkedCases)
{
    // The source alpha comes from the alpha argument, not the source pixel, whose top byte is 0 in
    // every case. For example, outA 177 gives w = 100 * 255 / 177 = 144, and green becomes 255 *
    // 144 >> 8 = 143 (0x8F).
    const OverCase cases[] = {
        {0x00000000, 0x00FF0000, 128, 0x80FE0000},  // onto nothing: w = 255, red 255 -> 254
        {0xFFFFFFFF, 0x000000FF, 128, 0xFF7F7FFE},  // opaque white under half blue: w = 128
        {0x80000000, 0x0000FF00, 100, 0xB1008F00},  // outA 128 + 49 = 177, w = 144
        {0x80000000, 0x00FFFFFF, 128, 0xBFA9A9A9},  // outA 191, w = 170
        {0x00123456, 0x00FFFFFF, 0, 0x00123456},    // outA 0: left as it was
        {0x40102030, 0x00FFFFFF, 0, 0x40102030},    // alpha 0 onto some alpha: w = 0, unchanged
        {0x00000000, 0x00FFFFFF, 255, 0xFFFEFEFE},  // opaque onto nothing still goes through w
    };
    for (const OverCase& c : cases)
        EXPECT_EQ(BlendOver(c.dest, c.source, c.alpha), c.expected) << std::hex << c.dest << " " << c.source;
}

TEST(PixelBlendTest, OpaqueDestinationUsesSourceAlphaAsWeight)
{
    // The weight is the source alpha itself, 128, so red is 255 * 128 >> 8 = 127 and blue keeps
    // 255 * (256 - 128) >> 8 = 127; alpha stays opaque.
    EXPECT_EQ(BlendOntoOpaque(0xFF0000FF, 0x80FF0000), 0xFF7F007Fu);
    EXPECT_EQ(BlendOntoOpaque(0xFF000000, 0x01FFFFFF), 0xFF000000u);  // 255 * 1 >> 8 = 0
    EXPECT_EQ(BlendOntoOpaque(0xFFFFFFFF, 0xFE000000), 0xFF010101u);  // 255 * 2 >> 8 = 1 shows through
}

// The destination, the source, the tint colour, and the expected pixel from BlendTinted.
struct TintCase {
    std::uint32_t dest, source;
    Color tint;
    std::uint32_t expected;
};

TEST(PixelBlendTest, TintedBlendMatchesHandWorkedCases)
{
    const TintCase cases[] = {
        // w = 255; red ((0xFF0000 * 255 >> 8) * 128 >> 8) = 0x7F, green 0xFF00 * 255 * 255 >> 16 = 0xFD
        {0xFF000000, 0xFFFFFFFF, Color(128, 255, 0, 255), 0xFF7FFD00},
        // colour alpha 128 halves the source alpha: w = 128
        {0xFF00FF00, 0xFF0000FF, Color(255, 255, 255, 128), 0xFF007F7F},
        // scaled alpha 0 (source alpha 1 * 128 / 255) leaves the destination alone
        {0xFF123456, 0x01FFFFFF, Color(255, 255, 255, 128), 0xFF123456},
        // onto nothing: outA = a = 255 * 200 / 255 = 200, w = 255
        {0x00000000, 0xFF0000FF, Color(255, 255, 255, 200), 0xC80000FD},  // 255 * 255 * 255 >> 16 = 253
    };
    for (const TintCase& c : cases)
        EXPECT_EQ(BlendTinted(c.dest, c.source, c.tint), c.expected) << std::hex << c.dest << " " << c.source;
}

// With sourceAlpha set, the source channels are scaled by the source alpha before they are added.
struct AddCase {
    std::uint32_t dest, source;
    bool sourceAlpha;
    Color tint;
    std::uint32_t expected;
};

TEST(PixelBlendTest, AdditiveClampsAndKeepsDestinationAlpha)
{
    // The last case adds a zero source and leaves even a transparent destination untouched.
    const AddCase cases[] = {
        {0x80646464, 0xFFC8C8C8, false, Color::White, 0x80FFFFFF},       // 100 + 200 clamps at 255
        {0xFF640000, 0x80C80000, true, Color::White, 0xFFC80000},        // 100 + 200 * 128 / 256
        {0xFF640000, 0x80C80000, false, Color::White, 0xFFFF0000},       // alpha ignored without the flag
        {0xFF646464, 0xFFC8C8C8, false, Color(255, 0, 0, 128), 0xFFC86464},  // cr = 128: 100 + 100
        {0xFF646464, 0x80C8C8C8, true, Color(255, 0, 0, 128), 0xFF966464},   // (100 * 128) / 256 = 50
        {0x00010203, 0x00000000, false, Color::White, 0x00010203},
    };
    for (const AddCase& c : cases) {
        // White selects the untinted AddPixel; any other colour goes through AddPixelTinted with
        // the tint prepared by MakeAddTint.
        const std::uint32_t got = c.tint == Color::White ? AddPixel(c.dest, c.source, c.sourceAlpha)
                                                         : AddPixelTinted(c.dest, c.source, MakeAddTint(c.tint), c.sourceAlpha);
        EXPECT_EQ(got, c.expected) << std::hex << c.dest << " " << c.source;
    }
    // kAddClamp is indexed by a channel sum of up to 511: below 256 it returns the sum, and from
    // 256 it returns 255.
    EXPECT_EQ(kAddClamp[255], 255);
    EXPECT_EQ(kAddClamp[256], 255);
    EXPECT_EQ(kAddClamp[511], 255);
    EXPECT_EQ(kAddClamp[17], 17);
}

TEST(PixelBlendTest, BilinearResultByCoverage)
{
    // cov 0: untouched; from 251: opaque sums >> 8; below: k = ((256 - da) * ia) >> 8.
    EXPECT_EQ(BilinearOver(0x12345678, 0, 0, 0, 0), 0x12345678u);
    // Arguments are destination, coverage and the red, green and blue sums. Coverage 254 is
    // treated as opaque: 255 * 254 >> 8 = 253 (0xFD) and 128 * 254 >> 8 = 127 (0x7F).
    EXPECT_EQ(BilinearOver(0x00000000, 254, 255 * 254, 0, 128 * 254), 0xFFFD007Fu);
    // da 0, cov 128: ia 128, k 128, channel = sum / 128, alpha 127
    EXPECT_EQ(BilinearOver(0x00000000, 128, 200 * 128, 0, 0), 0x7FC80000u);
    // da 255, cov 100: ia 156, k 0, red ((200 * 255) >> 8) * 156 + 0 >> 8 = (199 * 156) / 256 = 121
    EXPECT_EQ(BilinearOver(0xFFC80000, 100, 0, 0, 0), 0xFF790000u);
}

TEST(PixelBlendTest, TablesEqualTheFormulasEverywhere)
{
    // outAlpha is indexed by da * 256 + a and weight by a * 256 + outA. The weight is only
    // compared where outA is nonzero, because SourceWeight divides by it.
    const BlendTables& t = BlendTables::Get();
    for (std::uint32_t da = 0; da < 256; ++da)
        for (std::uint32_t a = 0; a < 256; ++a) {
            const std::uint32_t outA = OutAlpha(da, a);
            ASSERT_EQ(t.outAlpha[da * 256 + a], outA);
            if (outA) {
                ASSERT_EQ(t.weight[a * 256 + outA], SourceWeight(a, outA));
            }
        }
}

}  // namespace
}  // namespace Zest

namespace Zest {
namespace {

// Every pair of destination and source alpha, four pixels at a time, through the vector path.
TEST(PixelRowsTest, EveryAlphaPairBlendsAsThePixelFormula)
{
    // Each pass fixes one destination alpha for the whole row while the source alpha rises from 0
    // to 255 along it, so the 256 passes cover every pair.
    std::vector<std::uint32_t> d(256), s(256), out(256);
    for (std::uint32_t da = 0; da < 256; ++da) {
        for (std::uint32_t a = 0; a < 256; ++a)
            d[a] = (da << 24) | 0x804020, s[a] = (a << 24) | 0x20C0FF;
        out = d;
        // The row kernel takes each pixel's alpha from its own top byte, which is why the
        // reference passes a explicitly.
        PixelRows::BlendOver(out.data(), s.data(), 256);
        for (std::uint32_t a = 0; a < 256; ++a)
            ASSERT_EQ(out[a], BlendOver(d[a], s[a], a)) << da << " " << a;
        out = d;
        PixelRows::BlendTinted(out.data(), s.data(), 256, Color(200, 100, 50, 77));
        for (std::uint32_t a = 0; a < 256; ++a)
            ASSERT_EQ(out[a], BlendTinted(d[a], s[a], Color(200, 100, 50, 77))) << da << " " << a;
    }
}

// The row kernels (vectorised where the machine allows) must agree with the pixel formulas on
// every pixel, including the odd tail of a row.
TEST(PixelRowsTest, RowKernelsMatchThePixelFormulas)
{
    // A fixed seed makes any failure repeat.
    std::mt19937 rng(7);
    const auto pixel = [&] {
        const std::uint32_t alphas[] = {0, 1, 127, 128, 254, 255};
        // Two times in three the alpha comes from the edge values, where rounding is most likely
        // to differ; otherwise it is any byte.
        const std::uint32_t a = rng() % 3 ? alphas[rng() % 6] : rng() & 0xFF;
        return (a << 24) | (rng() & 0xFFFFFF);
    };
    const Color tints[] = {Color(200, 150, 100, 255), Color(255, 255, 255, 128), Color(0, 255, 7, 3), Color(255, 0, 0, 0)};
    for (int round = 0; round < 200; ++round) {
        // Lengths of 1 to 23 give every tail length after groups of four.
        const int n = 1 + static_cast<int>(rng() % 23);
        std::vector<std::uint32_t> d(static_cast<std::size_t>(n)), s(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            d[static_cast<std::size_t>(i)] = pixel(), s[static_cast<std::size_t>(i)] = pixel();
        const Color tint = tints[round % 4];
        const PixelBlend::AddTint addTint = PixelBlend::MakeAddTint(tint);
        const std::uint32_t fill = pixel();
        // Runs the row kernel on a copy of d and compares each pixel with the one-pixel formula
        // applied to the original d and s.
        const auto check = [&](const char* name, auto row, auto one) {
            std::vector<std::uint32_t> out = d;
            row(out.data());
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(out[static_cast<std::size_t>(i)], one(d[static_cast<std::size_t>(i)], s[static_cast<std::size_t>(i)]))
                    << name << " pixel " << i << " of " << n << std::hex << " d " << d[static_cast<std::size_t>(i)] << " s "
                    << s[static_cast<std::size_t>(i)];
        };
        check("over", [&](std::uint32_t* o) { PixelRows::BlendOver(o, s.data(), n); },
              [](std::uint32_t dp, std::uint32_t sp) { return BlendOver(dp, sp, sp >> 24); });
        check("fill", [&](std::uint32_t* o) { PixelRows::FillOver(o, n, fill, fill >> 24); },
              [&](std::uint32_t dp, std::uint32_t) { return BlendOver(dp, fill, fill >> 24); });
        {
            // FillOverOpaque is given only opaque destinations, so alpha is forced to 0xFF before
            // both the run and the expected values.
            std::vector<std::uint32_t> opaque = d, expected(d.size());
            for (std::size_t i = 0; i < opaque.size(); ++i)
                opaque[i] |= 0xFF000000u, expected[i] = BlendOver(opaque[i], fill, fill >> 24);
            PixelRows::FillOverOpaque(opaque.data(), n, fill, fill >> 24);
            ASSERT_EQ(opaque, expected) << "fill over opaque";
        }
        {
            // BlendOpaqueOver is given an opaque source and must equal BlendOver at alpha 255.
            std::vector<std::uint32_t> opaque = s, out = d;
            for (std::uint32_t& p : opaque)
                p |= 0xFF000000u;
            PixelRows::BlendOpaqueOver(out.data(), opaque.data(), n);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(out[static_cast<std::size_t>(i)],
                          BlendOver(d[static_cast<std::size_t>(i)], opaque[static_cast<std::size_t>(i)], 255))
                    << "opaque over";
            // BlendTintedOntoOpaque is given only opaque destinations.
            out = opaque;  // an opaque row as the destination of a tint
            PixelRows::BlendTintedOntoOpaque(out.data(), s.data(), n, tint);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(out[static_cast<std::size_t>(i)],
                          BlendTinted(opaque[static_cast<std::size_t>(i)], s[static_cast<std::size_t>(i)], tint))
                    << "tinted onto opaque";
        }
        check("onto opaque", [&](std::uint32_t* o) { PixelRows::BlendOntoOpaque(o, s.data(), n); },
              [](std::uint32_t dp, std::uint32_t sp) { return BlendOntoOpaque(dp, sp); });
        check("tinted", [&](std::uint32_t* o) { PixelRows::BlendTinted(o, s.data(), n, tint); },
              [&](std::uint32_t dp, std::uint32_t sp) { return BlendTinted(dp, sp, tint); });
        // Each pass runs with and without source alpha; a null tint selects the untinted add.
        for (const bool alpha : {false, true}) {
            check("add", [&](std::uint32_t* o) { PixelRows::Add(o, s.data(), n, alpha, nullptr); },
                  [&](std::uint32_t dp, std::uint32_t sp) { return AddPixel(dp, sp, alpha); });
            check("add tinted", [&](std::uint32_t* o) { PixelRows::Add(o, s.data(), n, alpha, &addTint); },
                  [&](std::uint32_t dp, std::uint32_t sp) { return AddPixelTinted(dp, sp, addTint, alpha); });
        }
    }
}

#if defined(__SSE2__)
// The vector bilinear pixel against the pixel formulas: random neighbourhoods and positions, and
// for every destination alpha and coverage the largest and smallest sums a channel can have.
TEST(BilinearPixelsTest, MatchesThePixelFormulas)
{
    std::mt19937 rng(11);
    // Repeated entries make alphas 0 and 255 come up more often.
    const std::uint32_t alphas[] = {0, 0, 255, 255, 1, 128, 254};
    // One time in four, random bits are XORed into the alpha byte, so any alpha can appear.
    const auto pixel = [&]() -> std::uint32_t { return (alphas[rng() % 7] << 24 | (rng() & 0xFFFFFF)) ^ (rng() % 4 ? 0 : rng() & 0xFF000000); };
    const PixelBlend::AddTint tint = PixelBlend::MakeAddTint(Color(200, 100, 255, 180));
    // The tint sits in lanes 2, 1 and 0 as red, green and blue, lined up with the channel sums.
    const __m128i tintLanes = _mm_set_epi16(0, 0, 0, 0, 0, static_cast<short>(tint.red), static_cast<short>(tint.green),
                                            static_cast<short>(tint.blue));
    for (int round = 0; round < 200000; ++round) {
        const std::uint32_t p[4] = {pixel(), pixel(), pixel(), pixel()};
        // Masking with 0xFFFE and adding 1 gives odd fractions from 1 to 65535, so neither is ever
        // 0.
        const std::uint32_t fx = (rng() & 0xFFFE) + 1, fy = (rng() & 0xFFFE) + 1, d = pixel();
        // The neighbours are top-left, top-right, bottom-left and bottom-right, each weighted by
        // its share of fx and fy.
        const std::uint32_t fxw[4] = {0xFFFF - fx, fx, 0xFFFF - fx, fx}, fyw[4] = {0xFFFF - fy, 0xFFFF - fy, fy, fy};
        std::uint32_t cov = 0, sum[3] = {};
        for (int n = 0; n < 4; ++n) {
            // The weight of a neighbour is its 16.16 bilinear share times its alpha, shifted back
            // down. The weights sum to the coverage and weigh the channel sums.
            const std::uint32_t w = (((fxw[n] * fyw[n]) >> 16) * (p[n] >> 24)) >> 16;
            cov += w;
            for (int c = 0; c < 3; ++c)
                sum[c] += ((p[n] >> (16 - 8 * c)) & 0xFF) * w;
        }
        // Sums takes the top row (p0, p1) and the bottom row (p2, p3) in the low lanes of two
        // registers.
        const __m128i sums = BilinearPixels::Sums(_mm_set_epi32(0, 0, static_cast<int>(p[1]), static_cast<int>(p[0])),
                                                  _mm_set_epi32(0, 0, static_cast<int>(p[3]), static_cast<int>(p[2])), fx, fy);
        ASSERT_EQ(BilinearPixels::OverSums(d, sums), BilinearOver(d, cov, sum[0], sum[1], sum[2])) << round;
        // The expected additive pixel keeps the destination alpha, and adds each channel sum >> 8
        // scaled by the tint / 256 through kAddClamp.
        std::uint32_t added = d & kAlpha;
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t cc = c == 0 ? tint.red : c == 1 ? tint.green : tint.blue;
            added |= std::uint32_t{kAddClamp[((d >> (16 - 8 * c)) & 0xFF) + ((sum[c] >> 8) * cc) / 256]} << (16 - 8 * c);
        }
        ASSERT_EQ(BilinearPixels::AddSums(d, sums, false, tintLanes), added) << round;
    }
    // For every destination alpha and every coverage between the opaque and untouched cases, this
    // tries the largest possible channel sum, a random one and one in between, against destination
    // channels at both ends of the range.
    for (std::uint32_t da = 0; da < 256; ++da)
        for (std::uint32_t cov = 1; cov < 255; ++cov)
            for (const std::uint32_t dc : {0u, 1u, 254u, 255u}) {
                const std::uint32_t d = da << 24 | dc << 16 | (255 - dc) << 8 | dc;
                const std::uint32_t high = 255 * cov, low = rng() % (high + 1);
                // The last argument of _mm_set_epi16 is lane 0, so the lanes are blue, green, red
                // and coverage, from lane 0 upward.
                const __m128i sums = _mm_set_epi16(0, 0, 0, 0, static_cast<short>(cov), static_cast<short>(high),
                                                   static_cast<short>(low), static_cast<short>(high - low / 2));
                ASSERT_EQ(BilinearPixels::OverSums(d, sums), BilinearOver(d, cov, high, low, high - low / 2)) << da << " " << cov;
            }
}
#endif

}  // namespace
}  // namespace Zest
