#pragma once

#include "game/match/GameBoard.h"
#include "game/match/Race.h"
#include "game/match/Rules.h"

namespace Vantro::Test {

// A player made of mouse events: every `reaction` running updates it drags its leftmost card
// that fits a centre pile (the left pile first) onto that pile, or, with nothing to play, clicks
// an active side pile. It sees only what a player sees and acts only through the board's mouse.
class ScriptedPlayer {
public:
    ScriptedPlayer(Race& race_, GameBoard& board_, int reaction_) : race(race_), board(board_), reaction(reaction_) {}

    // Call once after each board update.
    void Update()
    {
        if (race.state.paused || ++wait < reaction) return;
        wait = 0;
        if (PlayACard()) return;
        if (!race.leftSide.active) return;
        board.MouseDown(race.leftSide.x + 20, race.leftSide.y + 20, 1);
        board.MouseUp(race.leftSide.x + 20, race.leftSide.y + 20, 1);
    }

    int plays = 0;

private:
    bool PlayACard()
    {
        for (CardSlot& slot : race.state.playerHand) {
            if (slot.Empty() || slot.First().moving) continue;
            for (CardSlot* pile : {&race.leftPile, &race.rightPile}) {
                if (!IsAdjacent(slot.First().rank, pile->Top().rank)) continue;
                const int grabX = static_cast<int>(slot.First().x) + 25, grabY = static_cast<int>(slot.First().y) + 30;
                board.MouseDown(grabX, grabY, 1);
                board.MouseDrag(pile->x + 25 + 7, pile->y + 30 - 5);
                board.MouseUp(pile->x + 25 + 7, pile->y + 30 - 5, 1);
                ++plays;
                return true;
            }
        }
        return false;
    }

    Race& race;
    GameBoard& board;
    int reaction;
    int wait = 0;
};

}  // namespace Vantro::Test
