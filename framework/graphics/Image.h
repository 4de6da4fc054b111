#pragma once

#include "framework/types/Color.h"
#include "framework/types/Rect.h"

#include <memory>
#include <vector>

namespace Zest {

// Animation record of a picture made of cells (the GIF loader produces it).
struct AnimInfo {
    int animType = 0;
    int frameDelay = 0;
    int numCels = 0;
    unsigned char flag = 0;
    std::vector<int> perFrameDelay;
    unsigned char flag2 = 0;
    std::vector<int> frameMap;
    int totalAnimTime = 0;
};

// One row span of a polygon fill: pixels x .. x + width - 1 of row y.
struct Span {
    int y = 0;
    int x = 0;
    int width = 0;

    bool operator==(const Span&) const = default;
};

enum DrawMode { DRAW_MODE_NORMAL = 0, DRAW_MODE_ADDITIVE = 1 };

// The abstract picture a Graphics context draws into and from. The drawing operations are
// virtual, in this fixed order; the base draws nothing. Coordinates are pixels of this image;
// source images are not owned and may be null (nothing is drawn).
class Image {
public:
    Image() = default;
    Image(const Image& other);
    Image& operator=(const Image&) = delete;
    virtual ~Image();

    // polygon: 8 words. Only the display's hardware path answers true.
    virtual bool PolyFill(const int* polygon);
    virtual void FillRect(const Rect& rect, const Color& color, int drawMode);
    // Outline whose right and bottom edges are at x + w and y + h.
    virtual void DrawRect(const Rect& rect, const Color& color, int drawMode);
    virtual void ClearRect(const Rect& rect);
    virtual void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode);
    virtual void FillSpans(const Span* spans, int count, const Color& color, int drawMode);
    virtual void BlitImage(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
                           int drawMode);
    virtual void BlitImageAtFloat(Image* source, float x, float y, const Rect& sourceRect,
                                  const Rect& clipRect, const Color& color, int drawMode);
    // angle in radians; a positive angle turns counter-clockwise on screen about (centerX,
    // centerY), which is relative to the source rectangle.
    virtual void BlitImageRotated(Image* source, float x, float y, const Rect& sourceRect,
                                  const Rect& clipRect, const Color& color, int drawMode, double angle,
                                  int centerX, int centerY);
    virtual void BlitImageStretched(Image* source, const Rect& destRect, const Rect& sourceRect,
                                    const Rect& clipRect, const Color& color, int drawMode,
                                    bool fastStretch);
    virtual void BlitImageMirrored(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
                                   int drawMode);
    virtual void BlitImageStretchedMirrored(Image* source, const Rect& destRect, const Rect& sourceRect,
                                            const Rect& clipRect, const Color& color, int drawMode,
                                            bool fastStretch);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetRows() const { return rows; }
    int GetColumns() const { return columns; }
    void SetCels(int cellRows, int cellColumns);
    int GetCelWidth() const { return columns > 0 ? width / columns : 0; }
    int GetCelHeight() const { return rows > 0 ? height / rows : 0; }
    // Rectangle of cell (row, column) of the strip.
    Rect GetCelRect(int row, int column) const;

    AnimInfo* GetAnimInfo() const { return animInfo.get(); }
    void SetAnimInfo(std::unique_ptr<AnimInfo> info) { animInfo = std::move(info); }

protected:
    int width = 0;
    int height = 0;
    int rows = 1;
    int columns = 1;
    std::unique_ptr<AnimInfo> animInfo;
};

}  // namespace Zest
