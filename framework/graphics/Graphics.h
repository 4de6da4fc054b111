#pragma once

#include "framework/types/Color.h"
#include "framework/types/Rect.h"

#include <memory>
#include <string>

namespace Zest {

class Font;
class Image;

// The drawing context every widget, screen and font draws through: a destination image (not
// owned) plus translation, clip, colour, font and draw mode. Operations translate and clip,
// then hand the work to the destination image or the font; the context touches no pixels.
// Copies share the destination; a copy is how a child gets its own translation and clip.
class Graphics {
public:
    // destination may be null: the context then accepts everything and draws nothing.
    explicit Graphics(Image* destination = nullptr);
    Graphics(const Graphics&) = default;
    Graphics& operator=(const Graphics&) = default;
    virtual ~Graphics();

    // A heap copy equal to this one.
    std::unique_ptr<Graphics> Create() const;
    Image* GetDestImage() const { return destImage; }

    void SetColor(const Color& c) { color = c; }
    const Color& GetColor() const { return color; }
    // font is not owned; null disables text.
    void SetFont(Font* f) { font = f; }
    Font* GetFont() const { return font; }
    // 0 normal (alpha blend), 1 additive.
    void SetDrawMode(int mode) { drawMode = mode; }
    int GetDrawMode() const { return drawMode; }
    // Off: images are drawn with white in place of the current colour.
    void SetColorizeImages(bool on) { colorizeImages = on; }
    bool GetColorizeImages() const { return colorizeImages; }
    // On: stretched images sample the nearest pixel without filtering.
    void SetFastStretch(bool on) { fastStretch = on; }
    bool GetFastStretch() const { return fastStretch; }
    // On: "^RRGGBB^" in DrawColoredString and DrawWordWrapped sets the colour; "^^" is a caret.
    void SetColorCodes(bool on) { colorCodes = on; }
    bool GetColorCodes() const { return colorCodes; }

    // Adds to the translation (float), applied to every coordinate.
    void Translate(float x, float y);
    float GetTranslateX() const { return translateX; }
    float GetTranslateY() const { return translateY; }
    // Intersects the clip with the translated rectangle; the clip only ever shrinks.
    void ClipRect(int x, int y, int w, int h);
    void ClipRect(const Rect& r) { ClipRect(r.x, r.y, r.width, r.height); }
    // In destination coordinates (already translated).
    const Rect& GetClipRect() const { return clipRect; }

    void ClearRect(int x, int y, int w, int h);
    void ClearRect(const Rect& r) { ClearRect(r.x, r.y, r.width, r.height); }
    void FillRect(int x, int y, int w, int h);
    void FillRect(const Rect& r) { FillRect(r.x, r.y, r.width, r.height); }
    // Outline covering w + 1 by h + 1 pixels.
    void DrawRect(int x, int y, int w, int h);
    void DrawRect(const Rect& r) { DrawRect(r.x, r.y, r.width, r.height); }

    // image is not owned; null draws nothing.
    void DrawImage(Image* image, int x, int y);
    void DrawImage(Image* image, int x, int y, const Rect& sourceRect);
    void DrawImage(Image* image, int x, int y, int w, int h);  // stretched
    void DrawImage(Image* image, const Rect& destRect, const Rect& sourceRect);  // stretched part
    // angle in radians, positive turns counter-clockwise on screen; sourceRect may be null (the
    // whole image). The centre is the middle of the source rectangle unless given.
    void DrawImageRotated(Image* image, int x, int y, double angle, const Rect* sourceRect = nullptr);
    void DrawImageRotated(Image* image, float x, float y, double angle, const Rect* sourceRect = nullptr);
    void DrawImageRotated(Image* image, float x, float y, double angle, int centerX, int centerY,
                          const Rect* sourceRect = nullptr);
    // A resizable box from sourceRect split 3 x 3: corners as they are, edges and centre tiled.
    void DrawImageNinePatch(Image* image, const Rect& destRect, const Rect& sourceRect);

    // y is the baseline. Nothing without a font.
    void DrawString(const std::string& text, int x, int y);
    int StringWidth(const std::string& text);
    // justification: 0 centred in width, 1 right-aligned, else left. Returns the pixel width
    // covered. length < 0 (or past the end) runs to the end of the text.
    int DrawColoredString(const std::string& text, int x, int y, int width, int justification, bool draw = true,
                          int offset = 0, int length = -1);
    // Wraps text into rect.width; lineSpacing -1 means the font's. Returns the height used from
    // rect.y; maxWidthOut (may be null) receives the widest line.
    int DrawWordWrapped(const Rect& rect, const std::string& text, int lineSpacing = -1, int justification = -1,
                        int* maxWidthOut = nullptr);

private:
    int TranslatedX(int x) const { return static_cast<int>(static_cast<float>(x) + translateX); }
    int TranslatedY(int y) const { return static_cast<int>(static_cast<float>(y) + translateY); }
    const Color& ImageColor() const;
    void DrawNinePatchTiles(Image* image, const Rect& clip, int x0, int y0, int columns, int rows,
                            const Rect& piece);

    Image* destImage;
    float translateX = 0;
    float translateY = 0;
    Rect clipRect;
    Color color;
    Font* font = nullptr;
    int drawMode = 0;
    bool colorizeImages = false;
    bool fastStretch = false;
    bool colorCodes = true;
};

}  // namespace Zest
