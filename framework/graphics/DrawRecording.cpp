/*
 * Records Image drawing calls as Op entries instead of drawing them, so a frame's drawing can be
 * compared with another recording and replayed onto a real Image later. Each Op carries its kind,
 * colour and draw mode, and reuses a few general fields in ways that depend on the kind: x and y
 * hold a position, a span offset and count, or a rotation centre; numbers holds line ends, a float
 * position and an angle. Span arrays are copied into one shared `spans` list. Callables that
 * cannot be recorded as data go into `deferred`, and a Deferred op marks each one's place in the
 * order. Reset must be called before a recording is reused.
 */
#include "framework/graphics/DrawRecording.h"

#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <utility>

namespace Zest {

void DrawRecording::Reset(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
    // The three lists are emptied together so that Deferred ops and the `deferred` list stay in
    // step.
    ops.clear();
    spans.clear();
    deferred.clear();
}

bool DrawRecording::Same(const DrawRecording& other) const
{
    // Callables cannot be compared, so any recording with deferred drawing never counts as the
    // same as another one, not even itself.
    return deferred.empty() && other.deferred.empty() && width == other.width && height == other.height &&
           ops == other.ops && spans == other.spans;
}

void DrawRecording::Defer(std::function<void(Image& target)> draw)
{
    // The placeholder op fixes the call's place in the order; Replay finds its callable by
    // counting earlier Deferred ops.
    Add(Kind::Deferred, Color(), 0);
    deferred.push_back(std::move(draw));
}

DrawRecording::Op& DrawRecording::Add(Kind kind, const Color& color, int drawMode)
{
    // The returned reference is valid only until the next emplace_back, so every caller finishes
    // filling its op before recording another.
    Op& op = ops.emplace_back();
    op.kind = kind;
    op.color = color;
    op.drawMode = drawMode;
    return op;
}

DrawRecording::Op& DrawRecording::AddBlit(Kind kind, Image* source, const Rect& sourceRect, const Color& color,
                                          int drawMode)
{
    Op& op = Add(kind, color, drawMode);
    op.source = source;
    // The stamp is taken now, when the blit is recorded, not later at replay.
    op.sourceStamp = ContentStampOf(source);
    op.sourceRect = sourceRect;
    return op;
}

// The display's hardware path is the only one that fills polygons; an image in memory, which
// is what a recording stands for, declines and leaves the caller to fill another way.
bool DrawRecording::PolyFill(const int*)
{
    return false;
}

void DrawRecording::FillRect(const Rect& rect, const Color& color, int drawMode)
{
    Add(Kind::FillRect, color, drawMode).rect = rect;
}

void DrawRecording::DrawRect(const Rect& rect, const Color& color, int drawMode)
{
    Add(Kind::DrawRect, color, drawMode).rect = rect;
}

void DrawRecording::ClearRect(const Rect& rect)
{
    Add(Kind::ClearRect, Color(), 0).rect = rect;
}

void DrawRecording::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode)
{
    Add(Kind::DrawLine, color, drawMode).numbers = {x1, y1, x2, y2};
}

void DrawRecording::FillSpans(const Span* first, int count, const Color& color, int drawMode)
{
    Op& op = Add(Kind::FillSpans, color, drawMode);
    // x is the offset into `spans` and y is the count, clamped at 0. For example, after earlier
    // calls of 3 and 5 spans a new op gets offset 8.
    op.x = static_cast<int>(spans.size());
    op.y = std::max(count, 0);
    if (first && count > 0)
        spans.insert(spans.end(), first, first + count);
}

void DrawRecording::BlitImage(Image* source, int x, int y, const Rect& sourceRect, const Color& color, int drawMode)
{
    Op& op = AddBlit(Kind::Blit, source, sourceRect, color, drawMode);
    op.x = x;
    op.y = y;
}

void DrawRecording::BlitImageAtFloat(Image* source, float x, float y, const Rect& sourceRect, const Rect& clipRect,
                                     const Color& color, int drawMode)
{
    Op& op = AddBlit(Kind::BlitAtFloat, source, sourceRect, color, drawMode);
    // Only the first two slots are used; the zeros keep unused slots equal so that comparing two
    // recordings works.
    op.numbers = {x, y, 0, 0};
    op.clipRect = clipRect;
}

void DrawRecording::BlitImageRotated(Image* source, float x, float y, const Rect& sourceRect, const Rect& clipRect,
                                     const Color& color, int drawMode, double angle, int centerX, int centerY)
{
    Op& op = AddBlit(Kind::BlitRotated, source, sourceRect, color, drawMode);
    // The angle is kept at full double precision in numbers[2], and the rotation centre reuses x
    // and y.
    op.numbers = {x, y, angle, 0};
    op.clipRect = clipRect;
    op.x = centerX;
    op.y = centerY;
}

void DrawRecording::BlitImageStretched(Image* source, const Rect& destRect, const Rect& sourceRect,
                                       const Rect& clipRect, const Color& color, int drawMode, bool fastStretch)
{
    Op& op = AddBlit(Kind::BlitStretched, source, sourceRect, color, drawMode);
    op.rect = destRect;
    op.clipRect = clipRect;
    op.fastStretch = fastStretch;
}

void DrawRecording::BlitImageMirrored(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
                                      int drawMode)
{
    Op& op = AddBlit(Kind::BlitMirrored, source, sourceRect, color, drawMode);
    op.x = x;
    op.y = y;
}

void DrawRecording::BlitImageStretchedMirrored(Image* source, const Rect& destRect, const Rect& sourceRect,
                                               const Rect& clipRect, const Color& color, int drawMode,
                                               bool fastStretch)
{
    Op& op = AddBlit(Kind::BlitStretchedMirrored, source, sourceRect, color, drawMode);
    op.rect = destRect;
    op.clipRect = clipRect;
    op.fastStretch = fastStretch;
}

void DrawRecording::Replay(Image& target) const
{
    std::size_t nextDeferred = 0;
    for (const Op& op : ops) {
        // Deferred ops take the stored callables in order, interleaved exactly where they were
        // recorded.
        if (op.kind == Kind::Deferred)
            deferred[nextDeferred++](target);
        else
            ReplayOp(op, target);
    }
}

void DrawRecording::ReplayOp(const Op& op, Image& target) const
{
    // The float positions were widened to double when recorded, so narrowing them back gives the
    // exact original value.
    const auto f = [&](std::size_t i) { return static_cast<float>(op.numbers[i]); };
    switch (op.kind) {
    case Kind::FillRect:
        return target.FillRect(op.rect, op.color, op.drawMode);
    case Kind::DrawRect:
        return target.DrawRect(op.rect, op.color, op.drawMode);
    case Kind::ClearRect:
        return target.ClearRect(op.rect);
    case Kind::DrawLine:
        return target.DrawLine(op.numbers[0], op.numbers[1], op.numbers[2], op.numbers[3], op.color, op.drawMode);
    case Kind::FillSpans:
        // The op's offset and count select its own run within the shared span list.
        return target.FillSpans(spans.data() + op.x, op.y, op.color, op.drawMode);
    case Kind::Blit:
        return target.BlitImage(op.source, op.x, op.y, op.sourceRect, op.color, op.drawMode);
    case Kind::BlitAtFloat:
        return target.BlitImageAtFloat(op.source, f(0), f(1), op.sourceRect, op.clipRect, op.color, op.drawMode);
    case Kind::BlitRotated:
        return target.BlitImageRotated(op.source, f(0), f(1), op.sourceRect, op.clipRect, op.color, op.drawMode,
                                       op.numbers[2], op.x, op.y);
    case Kind::BlitStretched:
        return target.BlitImageStretched(op.source, op.rect, op.sourceRect, op.clipRect, op.color, op.drawMode,
                                         op.fastStretch);
    case Kind::BlitMirrored:
        return target.BlitImageMirrored(op.source, op.x, op.y, op.sourceRect, op.color, op.drawMode);
    case Kind::BlitStretchedMirrored:
        return target.BlitImageStretchedMirrored(op.source, op.rect, op.sourceRect, op.clipRect, op.color,
                                                 op.drawMode, op.fastStretch);
    case Kind::Deferred:
        // Deferred ops are run by Replay itself and never reach this switch.
        return;
    }
}

}  // namespace Zest
