#pragma once

#include "framework/widgets/Widget.h"
#include "game/match/RaceCar.h"

#include <memory>

namespace Zest {
class DDImage;
}

namespace Vantro {

class ScreenContext;

// The loading progress: a background with the player's car driving along the bottom from
// x 49 to x 703 as the loading tasks complete. It raises Loaded once loading has finished and
// the logo has gone; whichever of the two comes last starts the move, so the game never stays
// here.
class LoadingScreen : public Zest::Widget {
public:
    static constexpr int CarCell = 48;    // pixels of one cell of the cars picture
    static constexpr int CarTrackLength = 654;  // pixels the car travels from 0 to full progress

    // Loads "media/backgrounds/Loading.jpg". `context` is not owned.
    explicit LoadingScreen(ScreenContext& context);
    ~LoadingScreen() override;

    void Update() override;
    void Draw(Zest::Graphics* g) override;

    // Called by the application once loading has been acknowledged.
    void LoadingFinished();
    // Called by the flow once the logo has gone.
    void LogoGone();
    // Raises Loaded when loading has finished and the logo is gone; does nothing otherwise, or
    // when it was already raised.
    void LeaveWhenReady();

    // The car's cell on the screen for loading progress 0.0-1.0.
    static Zest::Rect CarRect(double progress, float carX, float carY);

    bool loadingFinished = false;
    bool logoGone = false;
    bool leaving = false;
    RaceCar progressCar;  // only its x and y are used; never updated

private:
    ScreenContext& context;
    std::unique_ptr<Zest::DDImage> background;
};

}  // namespace Vantro
