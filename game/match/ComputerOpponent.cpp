#include "game/match/ComputerOpponent.h"

#include "game/match/Race.h"
#include "game/match/Rules.h"

#include <algorithm>
#include <cmath>

namespace Vantro {

namespace {

constexpr float ArrivalDistance = 10.0f;  // pixels from the pile at which the card has arrived

}  // namespace

bool ComputerOpponent::Step(Race& race)
{
    race.strength.ApplyStall(race.state.PlayerCanMove());
    if (busy) return Travel(race);
    const int thinkTime = std::max(race.strength.thinkTime, ComputerStrength::MinThinkTime);
    thinkCounter = (thinkCounter + 1) % thinkTime;
    if (thinkCounter == thinkTime - 1) Decide(race);
    return false;
}

void ComputerOpponent::Decide(Race& race)
{
    if (race.leftPile.Empty() || race.rightPile.Empty()) return;
    const int leftRank = race.leftPile.Top().rank;
    const int rightRank = race.rightPile.Top().rank;
    bool examined = false;
    for (int s = 0; s < RaceState::HandSize; ++s) {
        for (const auto& card : race.state.computerHand[static_cast<std::size_t>(s)].cards) {
            // A card still sliding in from the stock is not in the hand yet: pushed to a pile
            // while it slides home, the two movements can cancel out and the lap never ends.
            if (card->moving) continue;
            examined = true;
            const bool left = IsAdjacent(card->rank, leftRank);
            if (!left && !IsAdjacent(card->rank, rightRank)) continue;
            const CardSlot& pile = left ? race.leftPile : race.rightPile;
            race.leftSide.SetActive(false);
            race.rightSide.SetActive(false);
            targetPile = left ? 0 : 1;
            targetX = pile.x;
            targetY = pile.y;
            startX = static_cast<int>(card->x);
            startY = static_cast<int>(card->y);
            chosenSlot = s;
            busy = true;
            return;
        }
    }
    if (!examined) return;
    // Stuck: the side piles let the player flip new centre cards.
    targetX = targetY = startX = startY = 0;
    race.leftSide.SetActive(true);
    race.rightSide.SetActive(true);
}

bool ComputerOpponent::Travel(Race& race)
{
    CardSlot& slot = race.state.computerHand[static_cast<std::size_t>(chosenSlot)];
    if (slot.Empty()) {
        busy = false;
        return false;
    }
    Card& card = slot.First();
    card.faceDown = false;
    const float dx = card.x - static_cast<float>(targetX);
    const float dy = card.y - static_cast<float>(targetY);
    const float speed = ComputerStrength::UsableMoveSpeed(race.strength.moveSpeed);
    // A step that would reach the pile arrives: a card faster than 20 pixels an update could
    // otherwise jump back and forth over the pile for ever.
    if (std::sqrt(dx * dx + dy * dy) <= std::max(ArrivalDistance, speed)) return Arrive(race);
    const float heading = std::atan2(static_cast<float>(targetY) - card.y, static_cast<float>(targetX) - card.x);
    card.x += std::cos(heading) * speed;
    card.y += std::sin(heading) * speed;
    return false;
}

bool ComputerOpponent::Arrive(Race& race)
{
    busy = false;
    CardSlot& slot = race.state.computerHand[static_cast<std::size_t>(chosenSlot)];
    CardSlot& pile = targetPile == 0 ? race.leftPile : race.rightPile;
    Card& card = slot.First();
    if (!IsAdjacent(card.rank, pile.Top().rank)) {
        card.x = static_cast<float>(startX);
        card.y = static_cast<float>(startY);
        card.faceDown = true;
        return false;
    }
    race.state.ComputerPlay(chosenSlot, pile);
    return true;
}

}  // namespace Vantro
