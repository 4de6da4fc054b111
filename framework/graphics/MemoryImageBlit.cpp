// Fills and unscaled blits of in-memory images. Each operation clips once, then runs a row loop
// whose per-pixel work is decided before the loop starts.
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/BlendTables.h"
#include "framework/graphics/PixelBlend.h"
#include "framework/graphics/PixelRows.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Zest {

using namespace PixelBlend;

namespace {

Color Clamped(const Color& c)
{
    const auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return Color(clamp(c.red), clamp(c.green), clamp(c.blue), clamp(c.alpha));
}

struct BlitArea {
    int destX = 0;
    int destY = 0;
    int srcX = 0;
    int srcY = 0;
    int width = 0;
    int height = 0;
};

// Clips the source rectangle to the source and the placed result to the destination.
bool ClipBlit(int x, int y, const Rect& sourceRect, int srcW, int srcH, int dstW, int dstH, BlitArea& out)
{
    Rect s = sourceRect.Intersection(Rect(0, 0, srcW, srcH));
    x += s.x - sourceRect.x;
    y += s.y - sourceRect.y;
    const Rect d = Rect(x, y, s.width, s.height).Intersection(Rect(0, 0, dstW, dstH));
    out = BlitArea{d.x, d.y, s.x + d.x - x, s.y + d.y - y, d.width, d.height};
    return d.width > 0 && d.height > 0;
}

// Source rows as plain pixels: straight from the pixel array, or expanded from the palette.
class SourceRows {
public:
    SourceRows(MemoryImage& source, int width) : image(source)
    {
        if (source.IsPalettized())
            scratch.resize(static_cast<std::size_t>(width));
        else
            pixels = source.GetPixels();
    }
    const std::uint32_t* Row(int x, int y, int n)
    {
        const std::size_t at = static_cast<std::size_t>(y) * image.GetWidth() + static_cast<std::size_t>(x);
        if (pixels)
            return pixels + at;
        const std::uint8_t* indices = image.GetPaletteIndices() + at;
        const std::uint32_t* palette = image.GetPalette();
        for (int i = 0; i < n; ++i)
            scratch[static_cast<std::size_t>(i)] = palette[indices[i]];
        return scratch.data();
    }

private:
    MemoryImage& image;
    const std::uint32_t* pixels = nullptr;
    std::vector<std::uint32_t> scratch;
};

enum class Path { OntoOpaque, Over, Tinted, TintedOntoOpaque, Add };

// Tinted rows: only transparent runs are worth a break, the kernel takes everything else in one go.
void TintedRow(Path path, std::uint32_t* d, const std::uint32_t* s, const std::uint8_t* runs, int n, const Color& color)
{
    for (int i = 0; i < n;) {
        int end = i;
        while (end < n && (s[end] >> 24) != 0)
            end += std::min<int>(runs[end], n - end);
        if (end > i && path == Path::TintedOntoOpaque)
            PixelRows::BlendTintedOntoOpaque(d + i, s + i, end - i, color);
        else if (end > i)
            PixelRows::BlendTinted(d + i, s + i, end - i, color);
        i = end < n ? end + std::min<int>(runs[end], n - end) : n;
    }
}

// BlendOver with the weight and result alpha looked up rather than divided out.
inline std::uint32_t BlendOverByTable(std::uint32_t d, std::uint32_t s, const BlendTables& tables)
{
    const std::uint32_t both = tables.weightAndAlpha[(d >> 24) * 256 + (s >> 24)];
    return both < 256 ? d : ((both >> 8) << 24) | MixChannels(d, s, both & 0xFF);
}

// PixelBlend::BlendOntoOpaque, the channels side by side in 16-bit lanes.
inline std::uint32_t BlendOntoOpaqueOne(std::uint32_t d, std::uint32_t s)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i s16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(s)), zero);
    const __m128i d16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d)), zero);
    const __m128i w = _mm_shufflelo_epi16(s16, 0xFF);
    const __m128i iw = _mm_sub_epi16(_mm_set1_epi16(256), w);
    const __m128i mixed = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, w), 8), _mm_srli_epi16(_mm_mullo_epi16(d16, iw), 8));
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero))) | kAlpha;
#else
    return PixelBlend::BlendOntoOpaque(d, s);
#endif
}

// Rows onto an opaque destination: transparent runs are skipped, opaque ones copied.
void OntoOpaqueRow(std::uint32_t* d, const std::uint32_t* s, const std::uint8_t* runs, int n)
{
    for (int i = 0; i < n;) {
        const int len = std::min<int>(runs[i], n - i);
        const std::uint32_t a = s[i] >> 24;
        if (a == 255 && len <= 8)
            for (int k = i; k < i + len; ++k)
                d[k] = s[k];  // short runs: cheaper than a call
        else if (a == 255)
            std::memcpy(d + i, s + i, sizeof(std::uint32_t) * static_cast<std::size_t>(len));
        else if (a != 0 && len < 4)
            for (int k = i; k < i + len; ++k)
                d[k] = BlendOntoOpaqueOne(d[k], s[k]);
        else if (a != 0)
            PixelRows::BlendOntoOpaque(d + i, s + i, len);
        i += len;
    }
}

// Rows onto a destination with transparency: opaque runs need no weights, the rest do.
void OverRow(std::uint32_t* d, const std::uint32_t* s, const std::uint8_t* runs, int n, const BlendTables& tables)
{
    for (int i = 0; i < n;) {
        const int len = std::min<int>(runs[i], n - i);
        const std::uint32_t a = s[i] >> 24;
        if (a == 255)
            PixelRows::BlendOpaqueOver(d + i, s + i, len);
        else if (a != 0 && len < 4)
            for (int k = i; k < i + len; ++k)
                d[k] = BlendOverByTable(d[k], s[k], tables);  // edge pixels come one or two at a time
        else if (a != 0)
            PixelRows::BlendOver(d + i, s + i, len);
        i += len;
    }
}

// One row of the chosen path.
void BlitRow(Path path, std::uint32_t* d, const std::uint32_t* s, const std::uint8_t* runs, int n, const Color& color,
             bool sourceAlpha, const AddTint* tint, const BlendTables& tables)
{
    switch (path) {
    case Path::Add:
        PixelRows::Add(d, s, n, sourceAlpha, tint);
        break;
    case Path::Tinted:
    case Path::TintedOntoOpaque:
        TintedRow(path, d, s, runs, n, color);
        break;
    case Path::OntoOpaque:
        OntoOpaqueRow(d, s, runs, n);
        break;
    case Path::Over:
        OverRow(d, s, runs, n, tables);
        break;
    }
}

// Over an opaque destination the tint needs no division; flags forced by the owner may not
// tell the truth about the pixels, so only counted opacity takes that path.
Path ChoosePath(int drawMode, const Color& color, bool destOpaque, bool destCountedOpaque)
{
    if (drawMode == DRAW_MODE_ADDITIVE)
        return Path::Add;
    if (color != Color::White)
        return destCountedOpaque ? Path::TintedOntoOpaque : Path::Tinted;
    return destOpaque ? Path::OntoOpaque : Path::Over;
}

}  // namespace

void MemoryImage::FillRect(const Rect& rect, const Color& color, int)
{
    const Rect r = rect.Intersection(Rect(0, 0, width, height));
    if (r.width <= 0 || r.height <= 0)
        return;
    const Color c = Clamped(color);
    const bool wasOpaque = KnownOpaque();
    std::uint32_t* p = GetPixels();
    const std::uint32_t s = c.ToPacked();
    const std::uint32_t a = static_cast<std::uint32_t>(c.alpha);
    for (int y = r.y; y < r.Bottom(); ++y) {
        std::uint32_t* row = p + static_cast<std::size_t>(y) * width + r.x;
        if (a == 255)
            std::fill(row, row + r.width, s);
        else if (wasOpaque)
            PixelRows::FillOverOpaque(row, r.width, s, a);
        else
            PixelRows::FillOver(row, r.width, s, a);
    }
    MarkChangedKeepingOpaque(wasOpaque);
}

// Adding light never changes alpha, so an opaque image stays opaque.
void MemoryImage::FillAdditive(const Rect& rect, const Color& color)
{
    const Rect r = rect.Intersection(Rect(0, 0, width, height));
    if (r.width <= 0 || r.height <= 0)
        return;
    const bool wasOpaque = KnownOpaque();
    std::uint32_t* p = GetPixels();
    const AddTint tint = MakeAddTint(Clamped(color));
    for (int y = r.y; y < r.Bottom(); ++y) {
        std::uint32_t* row = p + static_cast<std::size_t>(y) * width + r.x;
        for (int x = 0; x < r.width; ++x)
            row[x] = AddFillPixel(row[x], tint);
    }
    MarkChangedKeepingOpaque(wasOpaque);
}

void MemoryImage::ClearRect(const Rect& rect)
{
    const Rect r = rect.Intersection(Rect(0, 0, width, height));
    if (r.width <= 0 || r.height <= 0)
        return;
    std::uint32_t* p = GetPixels();
    for (int y = r.y; y < r.Bottom(); ++y)
        std::fill_n(p + static_cast<std::size_t>(y) * width + r.x, r.width, 0u);
    MarkPixelsChanged();
}

void MemoryImage::BlitImage(Image* image, int x, int y, const Rect& sourceRect, const Color& color, int drawMode)
{
    auto* source = dynamic_cast<MemoryImage*>(image);
    BlitArea b;
    if (!source || (drawMode != DRAW_MODE_NORMAL && drawMode != DRAW_MODE_ADDITIVE) ||
        !ClipBlit(x, y, sourceRect, source->GetWidth(), source->GetHeight(), width, height, b))
        return;
    const Color c = Clamped(color);
    const bool wasOpaque = KnownOpaque();
    std::uint32_t* dst = GetPixels();
    const Path path = ChoosePath(drawMode, c, wasOpaque, wasOpaque && !forcedFlags);
    const std::uint8_t* runs = path == Path::Add ? nullptr : source->GetAlphaRunLengths();
    const bool sourceAlpha = source->HasAlpha();
    const AddTint tint = MakeAddTint(c);
    SourceRows rows(*source, b.width);
    const BlendTables& tables = BlendTables::Get();
    for (int j = 0; j < b.height; ++j) {
        const std::size_t srcAt = static_cast<std::size_t>(b.srcY + j) * source->GetWidth() + b.srcX;
        BlitRow(path, dst + static_cast<std::size_t>(b.destY + j) * width + b.destX, rows.Row(b.srcX, b.srcY + j, b.width),
                runs ? runs + srcAt : nullptr, b.width, c, sourceAlpha, c == Color::White ? nullptr : &tint, tables);
    }
    MarkChangedKeepingOpaque(wasOpaque);
}

}  // namespace Zest
