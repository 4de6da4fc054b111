#pragma once

#include "framework/widgets/Widget.h"

#include <memory>

namespace Zest {
class DDImage;
}

namespace Vantro {

class ScreenContext;

// The studio logo that opens the program, over white. Nothing moves until the framework has
// run 101 updates; then the intro sound loops and the logo slides in from the left to the centre
// over 200 updates, and the logo leaves:
//
//   loading still running   raises StillLoading
//   loading already done    raises Loaded
//
// The intro stops when the move away has ended.
class LogoScreen : public Zest::Widget {
public:
    static constexpr int StillUpdates = 100;   // framework updates before anything moves
    static constexpr int SlideUpdates = 200;   // the slide; the move away starts when it ends

    // Loads "media/game/TavixLogo.jpg" (the screen stays white without it). `context` is not
    // owned.
    explicit LogoScreen(ScreenContext& context);
    ~LogoScreen() override;

    void Update() override;
    void Draw(Zest::Graphics* g) override;

    // The logo's left edge (pixels) after `counter` updates of sliding from startX to targetX.
    static int LogoX(float startX, float targetX, int counter);

    float startX = 0.0f;
    float targetX = 0.0f;
    float logoY = 0.0f;
    int counter = 0;     // updates since the logo began to move
    bool done = false;   // the fade away has been started
    bool soundStarted = false;

private:
    void LeaveForNextScreen();

    ScreenContext& context;
    std::unique_ptr<Zest::DDImage> logo;
};

}  // namespace Vantro
