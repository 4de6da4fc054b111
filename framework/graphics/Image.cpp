/*
 * A base image whose drawing operations do nothing. The exceptions are DrawRect and FillSpans,
 * which are built on FillRect, so a subclass that overrides FillRect gets both. It also keeps the
 * cel grid used to cut the image into equal frames.
 */
#include "framework/graphics/Image.h"

namespace Zest {

// The copy gets its own AnimInfo, so the two images do not share animation state.
Image::Image(const Image& other)
    : width(other.width), height(other.height), rows(other.rows), columns(other.columns),
      animInfo(other.animInfo ? std::make_unique<AnimInfo>(*other.animInfo) : nullptr)
{
}

Image::~Image() = default;

bool Image::PolyFill(const int*)
{
    // False tells the caller that no polygon was filled.
    return false;
}

void Image::FillRect(const Rect&, const Color&, int) {}

void Image::DrawRect(const Rect& rect, const Color& color, int drawMode)
{
    // This draws the same outline as Graphics::DrawRect, covering width + 1 by height + 1 pixels.
    FillRect(Rect(rect.x, rect.y, rect.width + 1, 1), color, drawMode);
    FillRect(Rect(rect.x, rect.y + rect.height, rect.width + 1, 1), color, drawMode);
    FillRect(Rect(rect.x, rect.y + 1, 1, rect.height - 1), color, drawMode);
    FillRect(Rect(rect.x + rect.width, rect.y + 1, 1, rect.height - 1), color, drawMode);
}

void Image::ClearRect(const Rect&) {}

void Image::DrawLine(double, double, double, double, const Color&, int) {}

void Image::FillSpans(const Span* spans, int count, const Color& color, int drawMode)
{
    for (int i = 0; i < count; ++i)
        FillRect(Rect(spans[i].x, spans[i].y, spans[i].width, 1), color, drawMode);
}

void Image::BlitImage(Image*, int, int, const Rect&, const Color&, int) {}

void Image::BlitImageAtFloat(Image*, float, float, const Rect&, const Rect&, const Color&, int) {}

void Image::BlitImageRotated(Image*, float, float, const Rect&, const Rect&, const Color&, int, double, int,
                             int)
{
}

void Image::BlitImageStretched(Image*, const Rect&, const Rect&, const Rect&, const Color&, int, bool) {}

void Image::BlitImageMirrored(Image*, int, int, const Rect&, const Color&, int) {}

void Image::BlitImageStretchedMirrored(Image*, const Rect&, const Rect&, const Rect&, const Color&, int, bool)
{
}

void Image::SetCels(int cellRows, int cellColumns)
{
    rows = cellRows;
    columns = cellColumns;
}

Rect Image::GetCelRect(int row, int column) const
{
    const int w = GetCelWidth();
    const int h = GetCelHeight();
    // For 16 x 8 cels, row 2, column 3 gives (48, 16, 16, 8).
    return Rect(column * w, row * h, w, h);
}

}  // namespace Zest
