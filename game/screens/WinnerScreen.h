#pragma once

#include "game/data/DemoSync.h"

#include "framework/widgets/KeyFocus.h"
#include "framework/widgets/Widget.h"
#include "game/match/RaceCar.h"
#include "game/screens/Fireworks.h"
#include "game/screens/ImageButton.h"

#include <memory>

namespace Zest {
class DDImage;
}

namespace Vantro {

class ScreenContext;

// Shown once the last course is won with gold: the winner picture, the player's car driving
// round for ever and fireworks (a burst every 100 framework updates, with sound 8 or 9). Close
// raises Close; by keyboard Return, Space and Escape press it, and Tab shows the ring on it. Nothing moves while the screen is hidden; sparks in flight wait for it to be
// shown again.
class WinnerScreen : public Zest::Widget {
public:
    static constexpr float CarSpeed = 2.0f;  // tenths of a degree per update, never decaying

    // Loads the background, the spark picture and the close button. The fireworks' random
    // numbers start from the calendar time in seconds, taken through `sync` (not owned, used only
    // here). `context` is not owned.
    WinnerScreen(ScreenContext& context, DemoSync& sync);
    ~WinnerScreen() override;

    void Update() override;
    void Draw(Zest::Graphics* g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    using Zest::Widget::MouseDown;
    void KeyDown(int key) override;
    // The ring shows again only after a key on this visit.
    void GotFocus() override;

    // An angle in degrees brought into 0-360, so the car's angle never grows past what a float
    // can step by 0.2.
    static float WrapDegrees(float angle);
    // A spark's picture position: the nearest whole pixel.
    static int SparkPixel(float position);

    // Sparks are added onto the sky (they glow and brighten where they cross), each with a short
    // trail: fainter copies of its picture where it was a few updates before.
    static constexpr int TrailCopies = 3;
    static constexpr int TrailSpacing = 3;  // updates between a spark and each next copy
    struct SparkPoint {
        float x;
        float y;
    };
    // Where copy `copy` (1 … TrailCopies) of the trail lies: copy x TrailSpacing updates back
    // along the spark's present velocity, but never further back than its burst.
    static SparkPoint TrailPoint(const Particle& spark, int copy);
    // The copy's opacity: the spark's, halved for every step back.
    static int TrailAlpha(int alpha, int copy);

    ImageButton closeButton;
    Zest::KeyFocus keyFocus;
    RaceCar car;
    Fireworks fireworks;

private:
    enum ButtonId { CloseId };

    // A hit by the pointer or the keyboard on close: its click, then back to the main menu.
    void PressClose();
    void DrawSparks(Zest::Graphics* g);
    void DrawSpark(Zest::Graphics* g, const Particle& spark, float x, float y, int alpha);

    ScreenContext& context;
    std::unique_ptr<Zest::DDImage> background;  // null when missing
    std::unique_ptr<Zest::DDImage> spark;       // "media/game/part.png"; null when missing
};

}  // namespace Vantro
