#pragma once

#include "framework/widgets/Widget.h"
#include "game/match/RaceCar.h"
#include "game/screens/TransitionListener.h"

#include <memory>

namespace Zest {
class DDImage;
}

namespace Vantro {

class GameApp;

// The loading progress: a background with the player's car driving along the bottom from
// x 49 to x 703 as the loading tasks complete. It leaves for the main menu (transition id 0)
// once loading has finished and the logo has gone; whichever of the two comes last starts the
// fade, so the game never stays here.
class LoadingScreen : public Zest::Widget, public TransitionListener {
public:
    static constexpr int ToMainMenu = 0;  // transition id
    static constexpr int CarCell = 48;    // pixels of one cell of the cars picture
    static constexpr int CarTrackLength = 654;  // pixels the car travels from 0 to full progress

    // Loads "media/backgrounds/Loading.jpg". `app` is not owned.
    explicit LoadingScreen(GameApp& app);
    ~LoadingScreen() override;

    void Update() override;
    void Draw(Zest::Graphics* g) override;
    void TransitionFinished(int id) override;

    // Called by the application once loading has been acknowledged.
    void LoadingFinished();
    // Starts the fade to the main menu when loading has finished and the logo is gone; does
    // nothing otherwise, or when the fade was already started.
    void LeaveWhenReady();

    // The car's cell on the screen for loading progress 0.0-1.0.
    static Zest::Rect CarRect(double progress, float carX, float carY);

    bool loadingFinished = false;
    bool leaving = false;
    RaceCar progressCar;  // only its x and y are used; never updated

private:
    GameApp& app;
    std::unique_ptr<Zest::DDImage> background;
};

}  // namespace Vantro
