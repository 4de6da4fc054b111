#pragma once

#include "framework/widgets/Widget.h"

namespace Vantro {

class ScreenContext;

// Shown over the race while it is paused by the Pause button: the window darkened by half and
// the paused picture (drawn only once loaded) centred on (400, 300).
class PausedOverlay : public Zest::Widget {
public:
    static constexpr int CentreX = 400;  // screen pixels
    static constexpr int CentreY = 300;
    static constexpr int ShadeAlpha = 128;

    // `context` is not owned and must outlive the overlay.
    explicit PausedOverlay(ScreenContext& context);

    void Draw(Zest::Graphics* g) override;

    // Top-left offset that centres `size` pixels on `centre`.
    static int CentredOrigin(int centre, int size) { return centre - size / 2; }

private:
    ScreenContext& context;
};

}  // namespace Vantro
