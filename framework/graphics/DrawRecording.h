#pragma once

#include "framework/graphics/Image.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace Zest {

// A stand-in destination that keeps the drawing asked of it instead of doing it, to be done
// later on a real image of the same size with Replay. Two recordings that are Same ask for the
// same pixels: the same operations with the same arguments, from the same source images with
// the same content. Drawing a recording again over the picture it made leaves that picture as
// it is (each pass of widgets paints what lies under whatever blends), so a screen that redraws
// the same picture on every update need not touch a pixel.
//
// Source images are kept by address: they must outlive the recording's replay, which follows
// the drawing at once. Drawing that cannot be described by its arguments is kept as a closure
// (Defer); a recording holding one is never Same as another.
class DrawRecording final : public Image {
public:
    // Forgets everything and takes the size of the image it stands for.
    void Reset(int width, int height);
    bool Empty() const { return ops.empty() && deferred.empty(); }
    // True when replaying either would draw exactly what replaying the other would.
    bool Same(const DrawRecording& other) const;
    // Does the kept drawing on target, in order.
    void Replay(Image& target) const;
    // Keeps drawing that only the real destination can take (it is called with that image).
    void Defer(std::function<void(Image& target)> draw);

    bool PolyFill(const int* polygon) override;
    void FillRect(const Rect& rect, const Color& color, int drawMode) override;
    void DrawRect(const Rect& rect, const Color& color, int drawMode) override;
    void ClearRect(const Rect& rect) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode) override;
    void FillSpans(const Span* spans, int count, const Color& color, int drawMode) override;
    void BlitImage(Image* source, int x, int y, const Rect& sourceRect, const Color& color, int drawMode) override;
    void BlitImageAtFloat(Image* source, float x, float y, const Rect& sourceRect, const Rect& clipRect,
                          const Color& color, int drawMode) override;
    void BlitImageRotated(Image* source, float x, float y, const Rect& sourceRect, const Rect& clipRect,
                          const Color& color, int drawMode, double angle, int centerX, int centerY) override;
    void BlitImageStretched(Image* source, const Rect& destRect, const Rect& sourceRect, const Rect& clipRect,
                            const Color& color, int drawMode, bool fastStretch) override;
    void BlitImageMirrored(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
                           int drawMode) override;
    void BlitImageStretchedMirrored(Image* source, const Rect& destRect, const Rect& sourceRect,
                                    const Rect& clipRect, const Color& color, int drawMode,
                                    bool fastStretch) override;

private:
    enum class Kind : std::uint8_t {
        FillRect,
        DrawRect,
        ClearRect,
        DrawLine,
        FillSpans,
        Blit,
        BlitAtFloat,
        BlitRotated,
        BlitStretched,
        BlitMirrored,
        BlitStretchedMirrored,
        Deferred,
    };

    // One operation and its arguments; fields an operation does not use stay at their defaults.
    struct Op {
        Kind kind = Kind::FillRect;
        Image* source = nullptr;
        std::uint64_t sourceStamp = 0;
        Rect rect;        // the filled or outlined rectangle, or the stretched destination
        Rect sourceRect;
        Rect clipRect;
        Color color;
        int drawMode = 0;
        std::array<double, 4> numbers{};  // line ends, float positions, angle
        int x = 0;                        // integer position, rotation centre, or first span
        int y = 0;                        // ... or span count
        bool fastStretch = false;

        bool operator==(const Op&) const = default;
    };

    Op& Add(Kind kind, const Color& color, int drawMode);
    Op& AddBlit(Kind kind, Image* source, const Rect& sourceRect, const Color& color, int drawMode);
    void ReplayOp(const Op& op, Image& target) const;

    std::vector<Op> ops;
    std::vector<Span> spans;
    std::vector<std::function<void(Image&)>> deferred;  // in the order of their Deferred ops
};

}  // namespace Zest
