#pragma once

namespace Vantro {

class Race;

// The computer's side of the race. It does not look ahead: at each decision point it picks the
// leftmost hand card that fits a centre pile (the left pile first) and slides it there; the card
// is laid only if it still fits on arrival, else it goes back face down. No randomness.
//
//   state       each running update                       leaves when
//   Waiting     counter = (counter + 1) mod thinkTime      counter = thinkTime - 1 and a card fits
//   Travelling  the card moves moveSpeed pixels            within 10 pixels of the pile: lay or return
class ComputerOpponent {
public:
    // One running update, the stall speed-up included. Returns true when it laid a card.
    bool Step(Race& race);

    int thinkCounter = 0;  // never reset
    bool busy = false;
    int chosenSlot = 0;
    int targetPile = 0;  // 0 left, 1 right
    int targetX = 0;
    int targetY = 0;
    int startX = 0;
    int startY = 0;

private:
    void Decide(Race& race);
    bool Travel(Race& race);
    bool Arrive(Race& race);
};

}  // namespace Vantro
