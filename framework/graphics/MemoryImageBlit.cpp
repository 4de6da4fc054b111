// Fills and unscaled blits of in-memory images. Each operation clips once, then runs a row loop
// whose per-pixel work is decided before the loop starts.
#include "framework/graphics/BlendTables.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PixelBlend.h"
#include "framework/graphics/SourcePixels.h"

#include <algorithm>
#include <cstring>

namespace Zest {

using namespace PixelBlend;

namespace {

Color Clamped(const Color& c)
{
    const auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return Color(clamp(c.red), clamp(c.green), clamp(c.blue), clamp(c.alpha));
}

// Pixel s with weight table lookups in place of PixelBlend::BlendOver's divisions.
inline std::uint32_t BlendOverFast(std::uint32_t d, std::uint32_t s, std::uint32_t a, const BlendTables& t)
{
    const std::uint32_t outA = t.outAlpha[(d >> 24) * 256 + a];
    if (outA == 0)
        return d;
    return (outA << 24) | MixChannels(d, s, t.weight[a * 256 + outA]);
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

template <class Source>
void BlitOntoOpaque(std::uint32_t* dst, int dstW, Source src, int srcW, const std::uint8_t* runs, const BlitArea& b)
{
    for (int j = 0; j < b.height; ++j) {
        const std::size_t srow = static_cast<std::size_t>(b.srcY + j) * srcW + b.srcX;
        std::uint32_t* d = dst + static_cast<std::size_t>(b.destY + j) * dstW + b.destX;
        const std::uint8_t* r = runs + srow;
        for (int i = 0; i < b.width;) {
            const int n = std::min<int>(r[i], b.width - i);
            const std::uint32_t a = src[srow + i] >> 24;
            if (a == 255)
                src.Copy(srow + i, n, d + i);
            else if (a != 0)
                for (int k = i; k < i + n; ++k)
                    d[k] = BlendOntoOpaque(d[k], src[srow + k]);
            i += n;
        }
    }
}

template <class Source>
void BlitOver(std::uint32_t* dst, int dstW, Source src, int srcW, const std::uint8_t* runs, const BlitArea& b)
{
    const BlendTables& t = BlendTables::Get();
    for (int j = 0; j < b.height; ++j) {
        const std::size_t srow = static_cast<std::size_t>(b.srcY + j) * srcW + b.srcX;
        std::uint32_t* d = dst + static_cast<std::size_t>(b.destY + j) * dstW + b.destX;
        const std::uint8_t* r = runs + srow;
        for (int i = 0; i < b.width;) {
            const int n = std::min<int>(r[i], b.width - i);
            if ((src[srow + i] >> 24) != 0)
                for (int k = i; k < i + n; ++k) {
                    const std::uint32_t s = src[srow + k];
                    d[k] = BlendOverFast(d[k], s, s >> 24, t);
                }
            i += n;
        }
    }
}

template <class Source, class PixelOp>
void BlitEach(std::uint32_t* dst, int dstW, Source src, int srcW, const BlitArea& b, PixelOp op)
{
    for (int j = 0; j < b.height; ++j) {
        const std::size_t srow = static_cast<std::size_t>(b.srcY + j) * srcW + b.srcX;
        std::uint32_t* d = dst + static_cast<std::size_t>(b.destY + j) * dstW + b.destX;
        for (int i = 0; i < b.width; ++i)
            d[i] = op(d[i], src[srow + i]);
    }
}

template <class Source>
void BlitNormal(std::uint32_t* dst, int dstW, bool destOpaque, Source src, MemoryImage& source, const Color& color,
                const BlitArea& b)
{
    const int srcW = source.GetWidth();
    if (color == Color::White && destOpaque)
        BlitOntoOpaque(dst, dstW, src, srcW, source.GetAlphaRunLengths(), b);
    else if (color != Color::White)
        BlitEach(dst, dstW, src, srcW, b, [&](std::uint32_t d, std::uint32_t s) { return BlendTinted(d, s, color); });
    else
        BlitOver(dst, dstW, src, srcW, source.GetAlphaRunLengths(), b);
}

template <class Source>
void BlitAdditive(std::uint32_t* dst, int dstW, Source src, MemoryImage& source, const Color& color, const BlitArea& b)
{
    const bool sourceAlpha = source.HasAlpha();
    const int srcW = source.GetWidth();
    if (color == Color::White) {
        BlitEach(dst, dstW, src, srcW, b, [&](std::uint32_t d, std::uint32_t s) { return AddPixel(d, s, sourceAlpha); });
        return;
    }
    const AddTint tint = MakeAddTint(color);
    BlitEach(dst, dstW, src, srcW, b,
             [&](std::uint32_t d, std::uint32_t s) { return AddPixelTinted(d, s, tint, sourceAlpha); });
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
    const BlendTables& t = BlendTables::Get();
    for (int y = r.y; y < r.Bottom(); ++y) {
        std::uint32_t* row = p + static_cast<std::size_t>(y) * width + r.x;
        if (a == 255)
            std::fill(row, row + r.width, s);
        else
            for (int i = 0; i < r.width; ++i)
                row[i] = BlendOverFast(row[i], s, a, t);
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
    WithSourcePixels(*source, [&](auto src) {
        if (drawMode == DRAW_MODE_NORMAL)
            BlitNormal(dst, width, wasOpaque, src, *source, c, b);
        else
            BlitAdditive(dst, width, src, *source, c, b);
    });
    MarkChangedKeepingOpaque(wasOpaque);
}

}  // namespace Zest
