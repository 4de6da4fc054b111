// Stretched and rotated blits of in-memory images.
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/BilinearPixels.h"
#include "framework/graphics/PixelBlend.h"
#include "framework/graphics/PixelRows.h"
#include "framework/graphics/SourcePixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>


namespace Zest {

using namespace PixelBlend;

namespace {

// The source pixels under one destination pixel along one axis: count taps from first, each
// weighted by the fraction of it that is covered, in 256ths that add up to exactly 256.
struct Taps {
    int first = 0;
    // BoxTaps always leaves at least one weight here, so back() is safe, and the weights total 256
    // even where the interval runs past the limits.
    std::vector<std::uint32_t> weight;
};

// Taps of the interval [start, start + step), source pixels limited to [lo, hi).
Taps BoxTaps(double start, double step, int lo, int hi)
{
    // A worked case: start 1.5 and step 2 cover pixels 1, 2 and 3. Half of pixel 1 gives 64, all
    // of pixel 2 gives 128, and half of pixel 3 gives 64, for a total of 256.
    const double end = start + step;
    Taps t;
    // Clamping keeps the taps inside [lo, hi). An interval lying wholly outside collapses onto the
    // nearest edge pixel.
    const int first = std::clamp(static_cast<int>(std::floor(start)), lo, hi - 1);
    // last is never below first, so the loop below runs at least once.
    const int last = std::clamp(static_cast<int>(std::ceil(end)) - 1, first, hi - 1);
    t.first = first;
    std::uint32_t given = 0;
    for (int p = first; p <= last; ++p) {
        // Coverage can be zero after clamping. For start 10, step 1 and hi 8, only pixel 7 is
        // kept, it covers nothing, and the leftover line gives it all 256.
        const double covered = std::max(0.0, std::min(end, p + 1.0) - std::max(start, static_cast<double>(p)));
        const auto w = static_cast<std::uint32_t>(covered / step * 256.0 + 0.5);
        // The cap stops the running total from passing 256 when several weights round up.
        t.weight.push_back(std::min(w, 256 - given));
        given += t.weight.back();
    }
    t.weight.back() += 256 - given;  // rounding leftovers go to the last pixel
    return t;
}

// floor(p / a) for p < 65536 and a in 1..255, by multiplication: ceil(2^24 / a).
const std::array<std::uint32_t, 256>& Reciprocals()
{
    // The table is built once, on first use; later calls return the same array.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> r{};
        // Entry 0 stays 0. AveragePixel returns before it would index it. For a = 3 the entry is
        // (2^24 + 2) / 3 = 5592406.
        for (std::uint32_t a = 1; a < 256; ++a)
            r[a] = ((1u << 24) + a - 1) / a;
        return r;
    }();
    return table;
}

struct StretchArea {
    Rect dest;          // clipped destination
    double srcX, srcY;  // source position of the clipped destination's top left
    // Source pixels advanced per destination pixel on each axis; above 1 shrinks, below 1
    // enlarges.
    double stepX, stepY;
    Rect bounds;        // source pixels that may be read
};

template <class Source>
void StretchFast(std::uint32_t* dst, int dstW, Source src, int srcW, const StretchArea& s)
{
    // Every row maps destination columns to the same source columns, so they are worked out once.
    // The cast truncates, which gives nearest-neighbour sampling.
    std::vector<int> columns(static_cast<std::size_t>(s.dest.width));
    for (int i = 0; i < s.dest.width; ++i)
        columns[static_cast<std::size_t>(i)] =
            std::clamp(static_cast<int>(s.srcX + i * s.stepX), s.bounds.x, s.bounds.Right() - 1);
    // Source pixels are gathered into a contiguous row so the row blend reads them in order,
    // whatever the source layout.
    std::vector<std::uint32_t> row(static_cast<std::size_t>(s.dest.width));
    for (int j = 0; j < s.dest.height; ++j) {
        const int sy = std::clamp(static_cast<int>(s.srcY + j * s.stepY), s.bounds.y, s.bounds.Bottom() - 1);
        const std::size_t srow = static_cast<std::size_t>(sy) * srcW;
        for (int i = 0; i < s.dest.width; ++i)
            row[static_cast<std::size_t>(i)] = src[srow + static_cast<std::size_t>(columns[static_cast<std::size_t>(i)])];
        PixelRows::BlendOver(dst + static_cast<std::size_t>(s.dest.y + j) * dstW + s.dest.x, row.data(), s.dest.width);
    }
}

// Alpha-weighted sums of one source column under the current destination row.
struct ColumnSum {
    // Premultiplied: a holds weight times alpha, and each colour holds weight times alpha times
    // that channel. For weights totalling 256 and full values, r stays under 2^24.
    std::uint32_t a = 0, r = 0, g = 0, b = 0;
};

template <class Source>
void SumColumns(Source src, int srcW, const Taps& rows, int colLo, std::vector<ColumnSum>& sums)
{
    // The sums are cleared for each destination row because they belong to that row's source rows
    // only.
    std::fill(sums.begin(), sums.end(), ColumnSum{});
    for (std::size_t k = 0; k < rows.weight.size(); ++k) {
        // Slot c of sums holds source column colLo + c.
        const std::size_t srow = static_cast<std::size_t>(rows.first + static_cast<int>(k)) * srcW + colLo;
        const std::uint32_t w = rows.weight[k];
        for (std::size_t c = 0; c < sums.size(); ++c) {
            const std::uint32_t p = src[srow + c];
            const std::uint32_t wa = w * (p >> 24);
            sums[c].a += wa;
            sums[c].r += wa * ((p >> 16) & 0xFF);
            sums[c].g += wa * ((p >> 8) & 0xFF);
            sums[c].b += wa * (p & 0xFF);
        }
    }
}

// The average of the area under a destination pixel, as an ARGB pixel (weights total 65536).
std::uint32_t AveragePixel(const Taps& col, const std::vector<ColumnSum>& sums, int colLo)
{
    // Row and column weights each total 256, so the combined weights total 65536, and a >> 16 is
    // at most 255.
    std::uint32_t a = 0, r = 0, g = 0, b = 0;
    for (std::size_t k = 0; k < col.weight.size(); ++k) {
        const ColumnSum& c = sums[static_cast<std::size_t>(col.first - colLo) + k];
        const std::uint32_t w = col.weight[k];
        a += w * c.a, r += w * c.r, g += w * c.g, b += w * c.b;
    }
    const std::uint32_t alpha = a >> 16;
    if (alpha == 0)
        return 0;
    // Example: one fully covered pixel with alpha 128 and red 200 gives r >> 16 = 25600. The
    // reciprocal for 128 is 131072, and 25600 * 131072 >> 24 = 200.
    const std::uint64_t inverse = Reciprocals()[alpha];
    const auto channel = [&](std::uint32_t sum) {
        // The min keeps rounding from lifting a channel past 255.
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(((sum >> 16) * inverse) >> 24, 255));
    };
    return (alpha << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

// Scales each pixel's alpha by fade (0-255), as a colour's alpha fades a tinted blit.
void FadeRow(std::uint32_t* row, int n, std::uint32_t fade)
{
    // Example: alpha 200 with fade 128 gives 200 * 128 / 255 = 100. Red, green and blue are kept.
    for (int i = 0; i < n; ++i)
        row[i] = ((row[i] >> 24) * fade / 255) << 24 | (row[i] & 0x00FFFFFFu);
}

// fade: the drawing colour's alpha; the colour's red, green and blue do not tint the picture.
template <class Source>
void StretchFiltered(std::uint32_t* dst, int dstW, Source src, int srcW, const StretchArea& s, std::uint32_t fade)
{
    // Column taps are the same for every destination row, so they are built once and reused.
    std::vector<Taps> columns;
    for (int i = 0; i < s.dest.width; ++i)
        columns.push_back(BoxTaps(s.srcX + i * s.stepX, s.stepX, s.bounds.x, s.bounds.Right()));
    // Steps are positive and the taps are clamped, so the first column's taps start lowest and the
    // last column's taps end highest.
    const int colLo = columns.front().first;
    const int colHi = columns.back().first + static_cast<int>(columns.back().weight.size());
    std::vector<ColumnSum> sums(static_cast<std::size_t>(colHi - colLo));
    std::vector<std::uint32_t> row(static_cast<std::size_t>(s.dest.width));
    // This holds when no destination column spans more than one source column, as when enlarging
    // by a whole factor.
    const bool columnsSingle = std::all_of(columns.begin(), columns.end(), [](const Taps& t) { return t.weight.size() == 1; });
    for (int j = 0; j < s.dest.height; ++j) {
        const Taps rows = BoxTaps(s.srcY + j * s.stepY, s.stepY, s.bounds.y, s.bounds.Bottom());
        if (rows.weight.size() == 1 && columnsSingle) {
            // One source pixel under each destination pixel: its average is the pixel itself.
            const std::size_t srow = static_cast<std::size_t>(rows.first) * srcW;
            for (int i = 0; i < s.dest.width; ++i)
                row[static_cast<std::size_t>(i)] = src[srow + static_cast<std::size_t>(columns[static_cast<std::size_t>(i)].first)];
        } else {
            // Columns are summed over the row taps once, then shared by every destination pixel
            // whose column taps overlap them.
            SumColumns(src, srcW, rows, colLo, sums);
            for (int i = 0; i < s.dest.width; ++i)
                row[static_cast<std::size_t>(i)] = AveragePixel(columns[static_cast<std::size_t>(i)], sums, colLo);
        }
        // At 255, FadeRow would return every alpha unchanged, so it is skipped.
        if (fade < 255)
            FadeRow(row.data(), s.dest.width, fade);
        PixelRows::BlendOver(dst + static_cast<std::size_t>(s.dest.y + j) * dstW + s.dest.x, row.data(), s.dest.width);
    }
}

}  // namespace

void MemoryImage::BlitImageStretched(Image* image, const Rect& destRect, const Rect& sourceRect, const Rect& clipRect,
                                     const Color& color, int, bool fastStretch)
{
    auto* source = dynamic_cast<MemoryImage*>(image);
    // The fast path has no way to fade or tint, so a coloured fast stretch draws nothing. The draw
    // mode argument is ignored.
    if (!source || destRect.width <= 0 || destRect.height <= 0 || (fastStretch && color != Color::White))
        return;
    StretchArea s;
    s.dest = destRect.Intersection(clipRect).Intersection(Rect(0, 0, width, height));
    // Source reads are held to the part of sourceRect that lies inside the source.
    s.bounds = sourceRect.Intersection(Rect(0, 0, source->GetWidth(), source->GetHeight()));
    if (s.dest.width <= 0 || s.dest.height <= 0 || s.bounds.width <= 0 || s.bounds.height <= 0)
        return;
    // Steps come from the unclipped rectangles, so clipping never changes the scale. With
    // sourceRect 100 wide and destRect 50 wide the step is 2. A dest cut 10 pixels in from
    // destRect.x starts 20 source pixels in.
    s.stepX = static_cast<double>(sourceRect.width) / destRect.width;
    s.stepY = static_cast<double>(sourceRect.height) / destRect.height;
    s.srcX = sourceRect.x + (s.dest.x - destRect.x) * s.stepX;
    s.srcY = sourceRect.y + (s.dest.y - destRect.y) * s.stepY;
    // This returns when a step is zero or negative.
    if (s.dest.width * s.stepX <= 0 || s.dest.height * s.stepY <= 0)
        return;
    std::uint32_t* dst = GetPixels();
    // Opacity is read before any pixel is written.
    const bool wasOpaque = KnownOpaque();
    // The generic lambda is instantiated once for each kind of source pixels.
    WithSourcePixels(*source, [&](auto src) {
        if (fastStretch)
            StretchFast(dst, width, src, source->GetWidth(), s);
        else
            StretchFiltered(dst, width, src, source->GetWidth(), s, static_cast<std::uint32_t>(std::clamp(color.alpha, 0, 255)));
    });
    MarkChangedKeepingOpaque(wasOpaque);
}

namespace {

// Narrows [lo, hi) to the steps k with 0 <= start + k * step < limit (all 16.16). A float
// estimate of each end, then whole-number checks make it exact without dividing.
void NarrowSpan(std::int64_t start, std::int64_t step, std::int64_t limit, std::int64_t& lo, std::int64_t& hi)
{
    const auto inside = [&](std::int64_t k) {
        const std::int64_t at = start + k * step;
        return at >= 0 && at < limit;
    };
    // With no step the position never moves, so either every k is inside or none is.
    if (step == 0) {
        if (!inside(0))
            hi = lo;
        return;
    }
    // The position runs from 0 to limit - 1 for k between these two, in one order or the other.
    const double atZero = -static_cast<double>(start) / static_cast<double>(step);
    const double atLimit = static_cast<double>(limit - 1 - start) / static_cast<double>(step);
    auto first = static_cast<std::int64_t>(std::ceil(std::min(atZero, atLimit)));
    auto last = static_cast<std::int64_t>(std::floor(std::max(atZero, atLimit)));
    // These loops correct the rounded float ends. They drop outside ends and extend ends the
    // estimate cut short. Example: start 1.5, step -1 and limit 3 (in 16.16) give k from -1 to 1.
    while (first <= last && !inside(first))
        ++first;
    while (inside(first - 1))
        --first;
    while (last >= first && !inside(last))
        --last;
    while (inside(last + 1))
        ++last;
    // The span is only ever narrowed, so calling this once per axis keeps the k that are inside on
    // both.
    lo = std::max(lo, first);
    hi = std::min(hi, last + 1);
}

struct RotateSetup {
    int srcX, srcY, srcW, srcH;  // source rectangle (inside the source)
    double cosA, sinA;
    double originX, originY;  // destination position of the source rectangle's centre
    // Position of the rotation centre measured from the top left of the clipped source rectangle.
    double centerX, centerY;
};

#if defined(__SSE2__)
// Two horizontally neighbouring source pixels in the low half of a register.
inline __m128i PixelPair(DirectPixels src, std::size_t i)
{
    // This reads 8 bytes, pixels i and i + 1, into the low half of the register.
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src.pixels + i));
}
inline __m128i PixelPair(PalettePixels src, std::size_t i)
{
    // Palette sources look up each pixel and pack the two results in the same order as the direct
    // load.
    return _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(src[i])), _mm_cvtsi32_si128(static_cast<int>(src[i + 1])));
}
#endif

// Op(dest pixel, source, index of the top left neighbour, fx, fy) gives the new dest pixel.
template <class Source, class PixelOp>
void RotateRows(std::uint32_t* dst, int dstW, Source src, int srcStride, const RotateSetup& r, int x0, int x1, int y0,
                int y1, PixelOp op)
{
    // These are the 16.16 source steps for one destination pixel to the right.
    const auto du = static_cast<std::int64_t>(std::llround(r.cosA * 65536.0));
    const auto dv = static_cast<std::int64_t>(std::llround(r.sinA * 65536.0));
    // Columns of 64 pixels at a time: a rotated row walks across many source rows, and a narrow
    // strip keeps those within the cache for the rows that follow.
    constexpr int kStrip = 64;
    for (int strip = x0; strip < x1; strip += kStrip)
    for (int j = y0; j < y1; ++j) {
        const double dx = strip - r.originX, dy = j - r.originY;
        // Inverse rotation maps the strip's first pixel on this row back to source coordinates in
        // 16.16.
        const auto u0 = static_cast<std::int64_t>(std::llround((dx * r.cosA - dy * r.sinA + r.centerX) * 65536.0));
        const auto v0 = static_cast<std::int64_t>(std::llround((dx * r.sinA + dy * r.cosA + r.centerY) * 65536.0));
        std::int64_t lo = 0, hi = std::min(kStrip, x1 - strip);
        // Limits of (size - 1) keep u >> 16 and v >> 16 at most size - 2. The right and lower
        // neighbours then stay inside the source rectangle, which is why narrower than 2 pixels
        // draws nothing.
        NarrowSpan(u0, du, static_cast<std::int64_t>(r.srcW - 1) << 16, lo, hi);
        NarrowSpan(v0, dv, static_cast<std::int64_t>(r.srcH - 1) << 16, lo, hi);
        if (lo >= hi)
            continue;
        std::uint32_t* d = dst + static_cast<std::size_t>(j) * dstW + strip;
        const std::size_t origin = static_cast<std::size_t>(r.srcY) * srcStride + static_cast<std::size_t>(r.srcX);
        // Narrowing makes u and v non-negative for every k in [lo, hi).
        auto u = static_cast<std::uint32_t>(u0 + lo * du), v = static_cast<std::uint32_t>(v0 + lo * dv);
        for (std::int64_t k = lo; k < hi; ++k, u += static_cast<std::uint32_t>(du), v += static_cast<std::uint32_t>(dv)) {
            const std::size_t i00 = origin + static_cast<std::size_t>(v >> 16) * srcStride + (u >> 16);
            // Clearing the fraction's low bit and adding 1 gives odd weights from 1 to 0xFFFF. So
            // 0xFFFF - fx never goes below 0. A fraction of 0x8000, for example, gives 0x8001.
            d[k] = op(d[k], src, i00, (u & 0xFFFE) + 1, (v & 0xFFFE) + 1);
        }
    }
}

#if !defined(__SSE2__)
// The neighbourhood sums one channel at a time: op(d, cov, red, green, blue).
template <class Source, class SumOp>
std::uint32_t BilinearScalar(std::uint32_t d, Source src, std::size_t i00, int stride, std::uint32_t fx, std::uint32_t fy,
                             SumOp op)
{
    // The four pixels are top left, top right, bottom left and bottom right.
    const std::uint32_t p[4] = {src[i00], src[i00 + 1], src[i00 + stride], src[i00 + stride + 1]};
    const std::uint32_t fxw[4] = {0xFFFF - fx, fx, 0xFFFF - fx, fx};
    const std::uint32_t fyw[4] = {0xFFFF - fy, 0xFFFF - fy, fy, fy};
    std::uint32_t cov = 0, red = 0, green = 0, blue = 0;
    for (int n = 0; n < 4; ++n) {
        // Each bilinear weight (about 16 bits) is scaled by the pixel's alpha. cov is therefore
        // the covered alpha, at most about 255, and each colour sum is premultiplied.
        const std::uint32_t w = (((fxw[n] * fyw[n]) >> 16) * (p[n] >> 24)) >> 16;
        cov += w, red += ((p[n] >> 16) & 0xFF) * w, green += ((p[n] >> 8) & 0xFF) * w, blue += (p[n] & 0xFF) * w;
    }
    return op(d, cov, red, green, blue);
}
#endif

}  // namespace

void MemoryImage::BlitImageAtFloat(Image* source, float x, float y, const Rect& sourceRect, const Rect& clipRect,
                                   const Color& color, int drawMode)
{
    // With angle 0 and centre 0, the rotated path gives a bilinear blit at a fractional position,
    // with the same rules on colour and mode.
    BlitImageRotated(source, x, y, sourceRect, clipRect, color, drawMode, 0.0, 0, 0);
}

void MemoryImage::BlitImageRotated(Image* image, float x, float y, const Rect& sourceRect, const Rect& clipRect,
                                   const Color& color, int drawMode, double angle, int centerX, int centerY)
{
    auto* source = dynamic_cast<MemoryImage*>(image);
    const bool white = color == Color::White;
    // Normal drawing takes no tint, and only normal and additive modes are drawn.
    if (!source || (drawMode == DRAW_MODE_NORMAL && !white) || (drawMode != DRAW_MODE_NORMAL && drawMode != DRAW_MODE_ADDITIVE))
        return;
    const Rect sr = sourceRect.Intersection(Rect(0, 0, source->GetWidth(), source->GetHeight()));
    if (sr.width < 2 || sr.height < 2)
        return;
    const double c = std::cos(angle), s = std::sin(angle);
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    // Corners of the unclipped source rectangle, rotated forward about the centre, give the
    // destination bounding box.
    const std::pair<int, int> corners[4] = {{0, 0}, {sourceRect.width, 0}, {0, sourceRect.height}, {sourceRect.width, sourceRect.height}};
    for (const auto& [px, py] : corners) {
        const double ex = (px - centerX) * c + (py - centerY) * s + centerX + x;
        const double ey = (py - centerY) * c - (px - centerX) * s + centerY + y;
        minX = std::min(minX, ex), maxX = std::max(maxX, ex), minY = std::min(minY, ey), maxY = std::max(maxY, ey);
    }
    const Rect area = clipRect.Intersection(Rect(0, 0, width, height));
    // The box is widened to whole pixels and then cut to the clip and the image.
    const int x0 = std::max(area.x, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(area.Right(), static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(area.y, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(area.Bottom(), static_cast<int>(std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1)
        return;
    // The centre is shifted by however much clipping moved the source rectangle's corner.
    const RotateSetup setup{sr.x, sr.y, sr.width, sr.height, c, s, static_cast<double>(centerX) + x,
                            static_cast<double>(centerY) + y, static_cast<double>(centerX + sourceRect.x - sr.x),
                            static_cast<double>(centerY + sourceRect.y - sr.y)};
    const bool wasOpaque = KnownOpaque();
    std::uint32_t* dst = GetPixels();
    const AddTint tint = MakeAddTint(color);
    WithSourcePixels(*source, [&](auto src) {
        // The stride is the full source width, because rows are indexed within the whole source.
        const int stride = source->GetWidth();
        const auto rows = [&](auto op) { RotateRows(dst, width, src, stride, setup, x0, x1, y0, y1, op); };
#if defined(__SSE2__)
        // Both neighbour pairs of a pixel, or none when all four are transparent.
        const auto sums = [stride](auto pixels, std::size_t i00, std::uint32_t fx, std::uint32_t fy, __m128i& out) {
            const __m128i top = PixelPair(pixels, i00), bottom = PixelPair(pixels, i00 + stride);
            // The mask keeps only the alpha bytes of the two pairs. Zero means all four neighbours
            // are transparent, so the destination stays as it is.
            if ((_mm_cvtsi128_si64(_mm_or_si128(top, bottom)) & 0xFF000000FF000000ll) == 0)
                return false;
            out = BilinearPixels::Sums(top, bottom, fx, fy);
            return true;
        };
        if (drawMode == DRAW_MODE_NORMAL) {
            rows([&](std::uint32_t d, auto pixels, std::size_t i00, std::uint32_t fx, std::uint32_t fy) {
                __m128i s;
                return sums(pixels, i00, fx, fy, s) ? BilinearPixels::OverSums(d, s) : d;
            });
            return;
        }
        // _mm_set_epi16 lists lanes from high to low, so blue, green and red land in lanes 0, 1
        // and 2. This matches the byte order of an unpacked pixel.
        const __m128i tintLanes = _mm_set_epi16(0, 0, 0, 0, 0, static_cast<short>(tint.red), static_cast<short>(tint.green),
                                                static_cast<short>(tint.blue));
        rows([&](std::uint32_t d, auto pixels, std::size_t i00, std::uint32_t fx, std::uint32_t fy) {
            __m128i s;
            // white lets the additive sums skip the tint.
            return sums(pixels, i00, fx, fy, s) ? BilinearPixels::AddSums(d, s, white, tintLanes) : d;
        });
#else
        if (drawMode == DRAW_MODE_NORMAL) {
            rows([&](std::uint32_t d, auto pixels, std::size_t i00, std::uint32_t fx, std::uint32_t fy) {
                return BilinearScalar(d, pixels, i00, stride, fx, fy, BilinearOver);
            });
            return;
        }
        // The additive path keeps the destination alpha, and covered alpha is not used.
        rows([&](std::uint32_t d, auto pixels, std::size_t i00, std::uint32_t fx, std::uint32_t fy) {
            return BilinearScalar(d, pixels, i00, stride, fx, fy,
                                  [&](std::uint32_t dp, std::uint32_t, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
                                      const auto add = [&](std::uint32_t dc, std::uint32_t sum, std::uint32_t cc) {
                                          // The sums are premultiplied and weighted, so dropping 8
                                          // bits brings them near channel scale before the tint
                                          // scales them in 256ths.
                                          const std::uint32_t v = white ? sum >> 8 : ((sum >> 8) * cc) / 256;
                                          return static_cast<std::uint32_t>(kAddClamp[dc + v]);
                                      };
                                      return (dp & kAlpha) | add((dp >> 16) & 0xFF, r, tint.red) << 16 |
                                             add((dp >> 8) & 0xFF, g, tint.green) << 8 | add(dp & 0xFF, b, tint.blue);
                                  });
        });
#endif
    });
    // The opacity captured before drawing is passed on.
    MarkChangedKeepingOpaque(wasOpaque);
}

}  // namespace Zest
