#pragma once

#include "framework/widgets/Widget.h"
#include "game/screens/TransitionListener.h"

#include <memory>

namespace Zest {
class DDImage;
}

namespace Vantro {

class GameApp;

// The studio logo that opens the program, over white. Nothing moves until the framework has
// run 101 updates; then the intro sound loops and the logo slides in from the left to the centre
// over 200 updates, and the logo cross-fades away:
//
//   loading still running   -> loading screen, transition id 0
//   loading already done    -> main menu, transition id 1 (menu music fades in; with no player
//                              yet the name entry dialog opens over it)
//
// The intro stops when the fade ends.
class LogoScreen : public Zest::Widget, public TransitionListener {
public:
    static constexpr int StillUpdates = 100;   // framework updates before anything moves
    static constexpr int SlideUpdates = 200;   // the slide; the fade starts when it ends
    static constexpr int ToLoadingScreen = 0;  // transition ids
    static constexpr int ToMainMenu = 1;

    // Loads "media/game/TavixLogo.jpg" (the screen stays white without it). `app` is not owned.
    explicit LogoScreen(GameApp& app);
    ~LogoScreen() override;

    void Update() override;
    void Draw(Zest::Graphics* g) override;
    void TransitionFinished(int id) override;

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

    GameApp& app;
    std::unique_ptr<Zest::DDImage> logo;
};

}  // namespace Vantro
