#pragma once

#include "game/match/Card.h"

#include <memory>
#include <vector>

namespace Vantro {

// A place that holds a stack of cards: a hand position or a centre pile. The last card is the
// top one. A hand slot's replacement belongs to it from the moment it leaves the stock.
class CardSlot {
public:
    CardSlot(int x_ = 0, int y_ = 0) : x(x_), y(y_) {}
    virtual ~CardSlot() = default;
    CardSlot(CardSlot&&) = default;
    CardSlot& operator=(CardSlot&&) = default;

    virtual void SetX(int value) { x = value; }
    virtual void SetY(int value) { y = value; }
    virtual int GetX() const { return x; }
    virtual int GetY() const { return y; }

    bool Empty() const { return cards.empty(); }
    Card& Top() const { return *cards.back(); }
    Card& First() const { return *cards.front(); }

    int x;
    int y;
    std::vector<std::unique_ptr<Card>> cards;
};

}  // namespace Vantro
