#pragma once

#include "framework/graphics/Image.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Zest {

class ImageRegistry;
class NativeDisplay;

// A picture held as 32-bit ARGB pixels (not premultiplied, rows top to bottom, stride = width)
// in main memory, or as a 256-entry palette with one index byte per pixel. Loaders produce
// it, fonts render into it, and the display's images derive from it. Registers itself with the
// current ImageRegistry (the application) for its lifetime.
class MemoryImage : public Image {
public:
    static constexpr std::uint32_t kGuardWord = 0x4BEEFADE;

    MemoryImage();
    MemoryImage(const MemoryImage& other);
    MemoryImage& operator=(const MemoryImage&) = delete;
    ~MemoryImage() override;

    // Always the normal blend, whatever the draw mode: only the display's fills follow it (see
    // DDImage), so a picture composed in memory looks the same whichever mode its caller is in.
    void FillRect(const Rect& rect, const Color& color, int drawMode) override;
    void ClearRect(const Rect& rect) override;
    void BlitImage(Image* source, int x, int y, const Rect& sourceRect, const Color& color, int drawMode) override;
    void BlitImageAtFloat(Image* source, float x, float y, const Rect& sourceRect, const Rect& clipRect,
                          const Color& color, int drawMode) override;
    void BlitImageRotated(Image* source, float x, float y, const Rect& sourceRect, const Rect& clipRect,
                          const Color& color, int drawMode, double angle, int centerX, int centerY) override;
    // One-pixel line from (x1, y1) to (x2, y2), both ends drawn, each pixel filled as FillRect.
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode) override;
    // Left and right of the source rectangle swapped; otherwise as BlitImage.
    void BlitImageMirrored(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
                           int drawMode) override;
    // Left and right of the source rectangle swapped; otherwise as BlitImageStretched.
    void BlitImageStretchedMirrored(Image* source, const Rect& destRect, const Rect& sourceRect,
                                    const Rect& clipRect, const Color& color, int drawMode,
                                    bool fastStretch) override;
    // Fast stretch draws only with white. The filtered stretch is never tinted, but the colour's
    // alpha fades it (so a fading picture can grow or shrink); white draws it as it is.
    void BlitImageStretched(Image* source, const Rect& destRect, const Rect& sourceRect, const Rect& clipRect,
                            const Color& color, int drawMode, bool fastStretch) override;

    // Cached: every pixel in the display's layout, colour premultiplied by (alpha + 1) / 256,
    // alpha kept in bits 24-31. width x height values; owned by the image.
    virtual const std::uint32_t* GetPremultipliedNativeData(const NativeDisplay& display);
    // Cached: per pixel, the pixels left in its run of one alpha class (0, 255, other), max 255.
    virtual const std::uint8_t* GetAlphaRunLengths();
    // Cached: the same over native values whose colour bits are all zero or not.
    virtual const std::uint8_t* GetColorRunLengths(const NativeDisplay& display);
    virtual void ReleaseCaches();
    virtual void ReleaseDisplayData();
    virtual void ReleaseAll();
    // Every change to the pixels ends here: flags go stale, the count grows, caches are dropped.
    virtual void MarkPixelsChanged();
    virtual void RecomputeAlphaFlags();
    virtual void ReleaseNativeData();
    virtual void ClearPixels();
    // Copies width x height pixels (may be null when the size is 0).
    virtual void SetPixels(const std::uint32_t* pixels, int width, int height);
    virtual void CreateBlank(int width, int height);
    // Materialises and returns the width x height pixels; expands a palette.
    virtual std::uint32_t* GetPixels();
    virtual void ForceAlphaFlags(bool hasTransparency, bool hasAlpha);
    virtual void SetVolatile(bool isVolatile);
    // Turns up to 256 distinct pixel values into a palette; false (image unchanged) past that.
    virtual bool ConvertToPalette();

    bool HasPixels() const { return !pixels.empty(); }
    bool IsPalettized() const { return palette != nullptr; }
    // Null unless palettised: 256 entries and width x height indices.
    const std::uint32_t* GetPalette() const { return palette ? palette->data() : nullptr; }
    const std::uint8_t* GetPaletteIndices() const { return paletteIndices.empty() ? nullptr : paletteIndices.data(); }
    // The word after the last pixel; kGuardWord unless something wrote past the pixels.
    std::uint32_t GuardWord() const { return pixels.empty() ? 0 : pixels.back(); }
    bool HasTransparency();
    bool HasAlpha();
    bool FlagsForced() const { return forcedFlags; }
    bool IsVolatile() const { return isVolatile; }
    int GetChangeCount() const { return changeCount; }
    // Names what the image holds now: it is new after every change to the pixels or to the
    // forced alpha flags, and no two contents of any images in the process share one, so an
    // address and a stamp together tell whether a picture is still the one seen before.
    std::uint64_t GetContentStamp() const { return contentStamp; }
    // The pixel at (x, y) whichever store holds it; 0 outside the image or when empty.
    std::uint32_t PixelAt(int x, int y) const;

    // Called by the registry when it goes away before the image: no unregistering later.
    void DetachRegistry() { app = nullptr; }

    // Belongs to the display device; never touched by this class.
    void* displayData = nullptr;
    int displayFlags = 0;

    // For drawing that keeps an opaque image opaque (blends with full-alpha results, as text
    // does): ask before drawing, then mark the change with the answer, and the alpha flags stay
    // fresh instead of costing a scan of the whole image at the next draw.
    bool KnownOpaque();
    void MarkChangedKeepingOpaque(bool wasKnownOpaque);

protected:
    // Adds colour x alpha / 255 to each channel of the pixels in rect (clipped to the image),
    // clamped at 255; alpha is kept. The display's fill in additive mode.
    void FillAdditive(const Rect& rect, const Color& color);

    std::vector<std::uint32_t> pixels;  // width x height + guard word, or empty
    int changeCount = 0;
    std::uint64_t contentStamp;
    std::unique_ptr<std::array<std::uint32_t, 256>> palette;
    std::vector<std::uint8_t> paletteIndices;
    bool forcedFlags = false;
    bool hasTransparency = false;
    bool hasAlpha = false;
    bool isVolatile = false;
    std::vector<std::uint32_t> nativeData;
    std::vector<std::uint8_t> alphaRuns;
    std::vector<std::uint8_t> colorRuns;
    bool flagsStale = true;
    ImageRegistry* app = nullptr;
};

// The content stamp of an image that holds pixels; 0, which no content has, for one that has
// none of its own (and so draws nothing, whatever it is).
std::uint64_t ContentStampOf(const Image* image);

// Run-length bytes of one row by class: each pixel gets the number of pixels from it to the end
// of its run, capped at 255 (classes 0, 1, 1, 2 give 1, 2, 1, 1).
void RunLengthsOfRow(const std::uint8_t* classes, int count, std::uint8_t* out);

}  // namespace Zest
