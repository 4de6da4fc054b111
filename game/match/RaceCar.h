#pragma once

#include "framework/types/Rect.h"
#include "game/match/Side.h"

#include <vector>

namespace Vantro {

class CardSlot;
class RaceState;

// One car on the oval track round the table, centred on (400, 300). Angle 270 is the top of the
// screen and grows clockwise. Each card its side lays gives it speed; it loses `decay` a second
// and never runs more than 16 degrees per card laid past the line at 280 degrees.
class RaceCar {
public:
    RaceCar(float radiusX, float radiusY, Side which);
    virtual ~RaceCar() = default;

    // One update: decay once a second, move, hold to the cards laid, place, pick the frame.
    // `state`, `hand` (five slots) and `stock` may all be null: then the car just moves.
    virtual void Update(const RaceState* state, const CardSlot* hand, const std::vector<int>* stock);
    // speed += n (tenths of a degree per update); the decay second starts again.
    virtual void Advance(int n);

    // The computer's frames follow the player's on the sheet.
    static constexpr int ComputerFrames = 32;
    // The sheet frame for an angle: 0-30 for the player car, 32-62 for the computer's.
    static int FrameFor(float angle, Side which);

    float angle = 270.0f;  // degrees
    float x = 320.0f;
    float y = 240.0f;
    float speed = 0.0f;  // tenths of a degree per update
    float decay = 1.0f;  // speed lost per second
    float radiusX;
    float radiusY;
    Side which;
    int tickCounter = 0;
    Zest::Rect source;       // cell of the cars picture, 48 x 48
    Zest::Rect destination;  // on the screen
};

}  // namespace Vantro
