#include "framework/graphics/DDImage.h"

namespace Zest {

// Drawing refreshes the alpha flags first (the display decides by them), then does the exact
// in-memory work: the draw surface lives in memory and is uploaded when presented.
DDImage::DDImage(DDInterface* displayDevice) : display(displayDevice) {}

DDImage::~DDImage() = default;

void DDImage::FillRect(const Rect& rect, const Color& color, int drawMode)
{
    RecomputeAlphaFlags();
    if (drawMode == DRAW_MODE_NORMAL)
        MemoryImage::FillRect(rect, color, drawMode);
    else if (drawMode == DRAW_MODE_ADDITIVE)
        FillAdditive(rect, color);
}

void DDImage::ClearRect(const Rect& rect)
{
    RecomputeAlphaFlags();
    MemoryImage::ClearRect(rect);
}

void DDImage::BlitImage(Image* source, int x, int y, const Rect& sourceRect, const Color& color, int drawMode)
{
    RecomputeAlphaFlags();
    MemoryImage::BlitImage(source, x, y, sourceRect, color, drawMode);
}

void DDImage::BlitImageRotated(Image* source, float x, float y, const Rect& sourceRect, const Rect& clipRect,
                               const Color& color, int drawMode, double angle, int centerX, int centerY)
{
    RecomputeAlphaFlags();
    MemoryImage::BlitImageRotated(source, x, y, sourceRect, clipRect, color, drawMode, angle, centerX, centerY);
}

void DDImage::BlitImageStretched(Image* source, const Rect& destRect, const Rect& sourceRect, const Rect& clipRect,
                                 const Color& color, int drawMode, bool fastStretch)
{
    RecomputeAlphaFlags();
    MemoryImage::BlitImageStretched(source, destRect, sourceRect, clipRect, color, drawMode, fastStretch);
}

}  // namespace Zest
