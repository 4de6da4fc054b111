#include "game/match/GameBoard.h"

#include "game/data/ProfileStore.h"
#include "game/match/BoardButtons.h"
#include "game/match/Race.h"
#include "game/match/Rules.h"

namespace Vantro {

namespace {

bool IsLeftButton(int clickCount)
{
    return clickCount == 1 || clickCount == 2;
}

}  // namespace

GameBoard::GameBoard(Race& race_) : race(race_)
{
    }

GameBoard::~GameBoard() = default;

// The lap check runs first, every time: it is what records a lap that has just ended.
bool GameBoard::Running()
{
    return !race.state.CheckLapOver() && !race.state.paused;
}

//   1 tick the shared counter   2 lap over or paused? skip 3-5   3 counter + 1
//   4 computer step (stall first)   5 lap clock   6 slides   7 popups   8 cars (not paused)
void GameBoard::Update()
{
    Zest::Widget::Update();
    if (visible) race.TickUpdateCounter();
    if (Running()) {
        ++race.updateCounter;
        if (race.computer.Step(race)) race.state.chain = 0;
        race.state.clock.Tick();
    }
    race.state.AnimateCards(race.state.playerHand);
    race.state.AnimateCards(race.state.computerHand);
    UpdatePopups();
    if (!race.state.paused) {
        race.playerCar.Update(&race.state, race.state.playerHand.data(), &race.state.playerStock);
        race.computerCar.Update(&race.state, race.state.computerHand.data(), &race.state.computerStock);
    }
    MarkDirty();
}

void GameBoard::UpdatePopups()
{
    auto& popups = race.state.popups;
    for (auto it = popups.begin(); it != popups.end();) {
        it->Update();
        it = it->Finished() ? popups.erase(it) : it + 1;
    }
}

void GameBoard::MouseMove(int x, int y)
{
    rolloverShown = false;
    if (Running() && !race.state.grip.dragging) {
        for (const CardSlot& slot : race.state.playerHand) {
            for (const auto& card : slot.cards) {
                if (card->moving || !card->Contains(x, y)) continue;
                rolloverX = static_cast<int>(card->x);
                rolloverY = static_cast<int>(card->y);
                rolloverShown = true;
            }
        }
        for (const SidePile* pile : {&race.leftSide, &race.rightSide}) {
            if (!pile->HitTest(x, y)) continue;
            rolloverX = pile->x;
            rolloverY = pile->y;
            rolloverShown = true;
        }
    }
    if (!race.state.paused && race.services.buttons) race.services.buttons->MouseMove(x, y);
}

void GameBoard::MouseDown(int x, int y, int clickCount)
{
    Zest::Widget::MouseDown(x, y, clickCount);
    rolloverShown = false;
    if (!IsLeftButton(clickCount)) return;
    if (Running()) {
        if (race.leftSide.HitTest(x, y) || race.rightSide.HitTest(x, y)) Flip();
        Grab(x, y);
    }
    const bool pausedNow = !race.state.paused && PressButtons(x, y);
    // Any other left press resumes a race halted by the Pause button or a lost focus.
    if (race.state.paused && !race.state.held && !pausedNow) race.state.paused = false;
}

void GameBoard::Grab(int x, int y)
{
    for (int s = 0; s < RaceState::HandSize; ++s) {
        auto& cards = race.state.playerHand[static_cast<std::size_t>(s)].cards;
        for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
            Card& card = **it;
            if (card.moving || !card.Contains(x, y)) continue;
            card.StartDrag();
            race.state.grip = PlayerGrip{true, s, x - static_cast<int>(card.x), y - static_cast<int>(card.y)};
            return;
        }
    }
}

// Returns whether this press paused the race.
bool GameBoard::PressButtons(int x, int y)
{
    BoardButtons* buttons = race.services.buttons;
    if (!buttons) return false;
    if (buttons->PressPause(x, y)) {
        race.state.paused = true;
        buttons->BringPausedOverlayToFront();
        return true;
    }
    if (buttons->PressMenu(x, y)) {
        race.state.paused = true;
        race.state.held = true;
        if (buttons->OpenPauseMenu()) race.state.inRaceMenu = true;
        return true;
    }
    const int speaker = buttons->PressSpeaker(x, y);
    if (speaker >= 0) {
        const bool silenced = speaker == 1;
        if (race.profiles) race.profiles->soundOff = race.profiles->musicOff = silenced;
        buttons->SetSilenced(silenced);
    }
    return false;
}

// Lays the next stock card (or, with the stock empty, the pile's own bottom card) on each pile.
void GameBoard::Flip()
{
    struct Side {
        CardSlot& pile;
        std::vector<int>& stock;
        bool faceDown;
    };
    for (Side side : {Side{race.leftPile, race.state.playerStock, false},
                      Side{race.rightPile, race.state.computerStock, true}}) {
        int suit = 0, rank = 0;
        const bool fromStock = !side.stock.empty();
        if (fromStock) {
            suit = Card::SuitOf(side.stock.front());
            rank = Card::RankOf(side.stock.front());
            side.stock.erase(side.stock.begin());
        } else if (!side.pile.Empty()) {
            suit = side.pile.First().suit;
            rank = side.pile.First().rank;
            side.pile.cards.erase(side.pile.cards.begin());
        } else {
            continue;
        }
        auto card = std::make_unique<Card>(race.services.pictures, static_cast<float>(side.pile.x),
                                           static_cast<float>(side.pile.y), FlippedCardWidth,
                                           FlippedCardHeight, suit, rank);
        card->faceDown = side.faceDown && fromStock;
        side.pile.cards.push_back(std::move(card));
    }
    race.leftSide.SetActive(false);
    race.rightSide.SetActive(false);
}

void GameBoard::MouseDrag(int x, int y)
{
    if (!Running()) return;
    for (CardSlot& slot : race.state.playerHand) {
        for (auto& card : slot.cards) {
            if (!card->IsDragging()) continue;
            card->x = static_cast<float>(x - race.state.grip.offsetX);
            card->y = static_cast<float>(y - race.state.grip.offsetY);
        }
    }
}

void GameBoard::MouseUp(int x, int y, int clickCount)
{
    Zest::Widget::MouseUp(x, y, clickCount);
    if (!IsLeftButton(clickCount) || !Running() || !race.state.grip.dragging) return;
    const CardSlot& slot = race.state.playerHand[static_cast<std::size_t>(race.state.grip.slot)];
    if (slot.Empty() || !slot.First().IsDragging()) return;
    Drop();
}

void GameBoard::Drop()
{
    CardSlot& slot = race.state.playerHand[static_cast<std::size_t>(race.state.grip.slot)];
    Card& card = slot.First();
    const int cx = static_cast<int>(card.x);
    const int cy = static_cast<int>(card.y);
    for (CardSlot* pile : {&race.leftPile, &race.rightPile}) {
        if (!pile->Empty() && IsOverPile(cx, cy, pile->x, pile->y) && IsAdjacent(card.rank, pile->Top().rank)) {
            PlayTo(slot, *pile);
            return;
        }
    }
    card.x = static_cast<float>(slot.x);
    card.y = static_cast<float>(slot.y);
    card.StopDrag();
    race.state.grip.dragging = false;
}

void GameBoard::PlayTo(CardSlot& slot, CardSlot& pile)
{
    race.state.PlayCard(slot, pile, 0, slot.First().rank, 0);
    race.state.DealFromStock(slot, race.state.playerStock, slot.x, slot.y, 0);
    race.playerCar.Advance(2);
    RaceState& state = race.state;
    if (state.chain > 0)
        state.popups.emplace_back(static_cast<float>(pile.x), static_cast<float>(pile.y), state.chain + 1);
    state.score += PlayScore(state.chain);
    ++state.chain;
    state.grip.dragging = false;
}

}  // namespace Vantro
