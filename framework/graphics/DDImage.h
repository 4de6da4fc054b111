#pragma once

#include "framework/graphics/MemoryImage.h"

namespace Zest {

class DDInterface;

// An image the display device knows about. Its drawing gives exactly the in-memory results;
// the display's draw surface is one of these. display is not owned and may be null.
class DDImage : public MemoryImage {
public:
    explicit DDImage(DDInterface* display = nullptr);
    DDImage(const DDImage& other) = default;
    ~DDImage() override;

    // Unlike an in-memory picture's, the display's fill follows the draw mode: normal blends,
    // additive adds light (alpha kept), any other mode draws nothing.
    void FillRect(const Rect& rect, const Color& color, int drawMode) override;
    void ClearRect(const Rect& rect) override;
    void BlitImage(Image* source, int x, int y, const Rect& sourceRect, const Color& color, int drawMode) override;
    void BlitImageRotated(Image* source, float x, float y, const Rect& sourceRect, const Rect& clipRect,
                          const Color& color, int drawMode, double angle, int centerX, int centerY) override;
    void BlitImageStretched(Image* source, const Rect& destRect, const Rect& sourceRect, const Rect& clipRect,
                            const Color& color, int drawMode, bool fastStretch) override;

    DDInterface* GetDisplay() const { return display; }
    // The screen of the display (its draw surface).
    bool IsScreen() const { return isScreen; }
    void SetIsScreen(bool screen) { isScreen = screen; }

private:
    DDInterface* display;
    bool isScreen = false;
};

}  // namespace Zest
