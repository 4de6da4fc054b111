// Lines and mirrored blits of in-memory images: rare drawing that reuses the fill and blit
// arithmetic rather than carrying loops of its own.
#include "framework/graphics/ChangedRegion.h"
#include "framework/graphics/LinePixels.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>

namespace Zest {

namespace {

// A copy of sourceRect of the source with left and right swapped, keeping the source's alpha
// flags; empty when the source is not an in-memory image or the rectangle leaves it.
bool MirroredCopy(Image* source, const Rect& sourceRect, MemoryImage& out)
{
    auto* memory = dynamic_cast<MemoryImage*>(source);
    if (!memory || sourceRect.width <= 0 || sourceRect.height <= 0 ||
        !Contains(Rect(0, 0, memory->GetWidth(), memory->GetHeight()), sourceRect))
        return false;
    std::vector<std::uint32_t> flipped(static_cast<std::size_t>(sourceRect.width) * static_cast<std::size_t>(sourceRect.height));
    for (int y = 0; y < sourceRect.height; ++y) {
        for (int x = 0; x < sourceRect.width; ++x) {
            flipped[static_cast<std::size_t>(y) * static_cast<std::size_t>(sourceRect.width) + static_cast<std::size_t>(x)] =
                memory->PixelAt(sourceRect.Right() - 1 - x, sourceRect.y + y);
        }
    }
    out.SetPixels(flipped.data(), sourceRect.width, sourceRect.height);
    return true;
}

}  // namespace

void MemoryImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode)
{
    // Cut to the image (a pixel of margin for rounding) so far-off ends cost nothing.
    LineEnds line{x1, y1, x2, y2};
    if (!ClipLine(line, -1, -1, width, height))
        return;
    for (const LinePoint& p : LinePixels(line.x1, line.y1, line.x2, line.y2)) {
        if (p.x >= 0 && p.y >= 0 && p.x < width && p.y < height)
            FillRect(Rect(p.x, p.y, 1, 1), color, drawMode);
    }
}

void MemoryImage::BlitImageMirrored(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
                                    int drawMode)
{
    MemoryImage flipped;
    if (MirroredCopy(source, sourceRect, flipped))
        BlitImage(&flipped, x, y, Rect(0, 0, sourceRect.width, sourceRect.height), color, drawMode);
}

void MemoryImage::BlitImageStretchedMirrored(Image* source, const Rect& destRect, const Rect& sourceRect,
                                             const Rect& clipRect, const Color& color, int drawMode,
                                             bool fastStretch)
{
    MemoryImage flipped;
    if (MirroredCopy(source, sourceRect, flipped))
        BlitImageStretched(&flipped, destRect, Rect(0, 0, sourceRect.width, sourceRect.height), clipRect, color,
                           drawMode, fastStretch);
}

}  // namespace Zest
