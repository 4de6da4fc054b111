/*
 * Moves a car round an ellipse centred on (400, 300). Each Update takes `decay` off the speed once
 * every 100 calls, then adds a tenth of the speed to the angle. It stops the car past a limit set
 * by the cards its side has laid, then places the car and picks its 48 x 48 sheet cell.
 */
#include "game/match/RaceCar.h"

#include "game/match/RaceState.h"

#include <cmath>

namespace Vantro {

namespace {

int RoundHalfUp(float value)
{
    return static_cast<int>(std::floor(value + 0.5f));
}

}  // namespace

RaceCar::RaceCar(float radiusX_, float radiusY_, Side which_) : radiusX(radiusX_), radiusY(radiusY_), which(which_) {}

void RaceCar::Advance(int n)
{
    speed += static_cast<float>(n);
    tickCounter = 0;
}

int RaceCar::FrameFor(float angle, Side which)
{
    const int d = (RoundHalfUp(angle) + 90) % 360;
    // For angle 270, d is 0 and the frame is 0, the first cell.
    const int f = RoundHalfUp(static_cast<float>(d) * 32.0f / 360.0f) % 31;
    return which == Side::Computer ? f + ComputerFrames : f;
}

void RaceCar::Update(const RaceState* state, const CardSlot* hand, const std::vector<int>* stock)
{
    tickCounter = (tickCounter + 1) % 100;
    if (tickCounter == 0) speed = speed - decay < 0.0f ? 0.0f : speed - decay;

    angle += speed * 0.1f;
    if (state && hand && stock) {
        // Cards laid are 22 minus stock and hand: with 10 in stock and 5 in hand that is 7, so b
        // is 112 degrees past the 280 line.
        const int played = 22 - static_cast<int>(stock->size()) - state->CountCards(hand);
        const int a = static_cast<int>(angle - 280.0f) % 360;
        const int b = (played * 16) % 360;
        if (a > b) speed = 0.0f;
    }

    const float radians = angle * 3.14159f / 180.0f;
    x = std::cos(radians) * radiusX + 400.0f;
    y = std::sin(radians) * radiusY + 300.0f;

    const int frame = FrameFor(angle, which);
    // Sixteen cells to a row on the sheet.
    source = Zest::Rect((frame % 16) * 48, (frame / 16) * 48, 48, 48);
    destination = Zest::Rect(static_cast<int>(x - 24.0f), static_cast<int>(y - 24.0f), 48, 48);
}

}  // namespace Vantro
