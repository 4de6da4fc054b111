/*
 * Holds one lap's cards and flags and applies the race rules to them; the owning Race supplies the
 * centre piles, side piles, cars and services. A lap runs as Shuffle, then Deal. Plays then go
 * through LayFirstCard, which logs the card and moves it with PlayCard, and DealFromStock refills
 * the emptied slot with a card that AnimateCards slides in on later updates. EndLap takes the
 * lap's end once. lastPlayed is shared by PlayCard, DealFromStock, ComputerPlay and ClearHands: it
 * points at the newest card either of the first two created, and the pile or hand slot that holds
 * that card owns it.
 */
#include "game/match/RaceState.h"

#include "game/data/DemoSync.h"
#include "game/match/GameRandom.h"
#include "game/match/Race.h"
#include "game/match/RaceSounds.h"
#include "game/match/Rules.h"
#include "game/match/SoundIds.h"

#include <cmath>
#include <ctime>

namespace Vantro {

RaceState::RaceState(Race& race_) : race(race_)
{
    for (int i = 0; i < HandSize; ++i) {
        // Slot i sits one card width right of the previous one: slot 0 at x = 210 + 61 = 271, slot
        // 4 at 210 + 305 = 515; the player's row is at y 360 and the computer's at y 160.
        playerHand[static_cast<std::size_t>(i)] = CardSlot(HandOriginX + CardWidth * (i + 1), HandOriginY);
        computerHand[static_cast<std::size_t>(i)] = CardSlot(HandOriginX + CardWidth * (i + 1), ComputerHandY);
    }
    // Values 0 to 51; Card::SuitOf and Card::RankOf turn each value into a suit and a rank.
    for (int value = 0; value < DeckSize; ++value) deck.push_back(value);
}

std::unique_ptr<Card> RaceState::MakeCard(float x, float y, int value) const
{
    return std::make_unique<Card>(race.services.pictures, x, y, CardWidth, CardHeight, Card::SuitOf(value),
                                  Card::RankOf(value));
}

void RaceState::Shuffle()
{
    // An injected clock wins over the system's, so a headless run can fix the seed.
    const std::int64_t live = race.services.calendarSeconds ? race.services.calendarSeconds()
                                                            : static_cast<std::int64_t>(std::time(nullptr));
    // The demo route may substitute a recorded value for the live second, so a replay reshuffles
    // into the same order.
    const std::int64_t seconds = race.services.sync ? race.services.sync->SyncLong(live) : live;
    dealtAt = seconds;
    // The seed keeps only the low 32 bits of the second; dealtAt keeps the full value.
    GameRandom random(static_cast<std::uint32_t>(seconds));
    std::vector<int> shuffled;
    shuffled.reserve(deck.size());
    // Each pass moves one value, chosen as Next() modulo the values still left, into the new
    // order. The deck ends with the same values and size, reordered.
    while (!deck.empty()) {
        const std::size_t i = static_cast<std::size_t>(random.Next()) % deck.size();
        shuffled.push_back(deck[i]);
        deck.erase(deck.begin() + static_cast<std::ptrdiff_t>(i));
    }
    deck = std::move(shuffled);
}

void RaceState::Deal()
{
    // Refuses a short deck rather than read past it; starting a lap always refills it first.
    if (deck.size() < static_cast<std::size_t>(2 * HandSize + 2 + 2 * StockSize)) return;
    // next walks the deck in dealing order. 5 + 5 + 2 + 17 + 17 = 46 values are used, leaving 6 of
    // the 52.
    std::size_t next = 0;
    for (CardSlot& slot : playerHand)
        slot.cards.push_back(MakeCard(static_cast<float>(slot.x), static_cast<float>(slot.y), deck[next++]));
    for (CardSlot& slot : computerHand) {
        slot.cards.push_back(MakeCard(static_cast<float>(slot.x), static_cast<float>(slot.y), deck[next++]));
        // The computer's hand is dealt face down.
        slot.cards.back()->faceDown = true;
    }
    for (CardSlot* pile : {&race.rightPile, &race.leftPile})
        pile->cards.push_back(MakeCard(static_cast<float>(pile->x), static_cast<float>(pile->y), deck[next++]));
    // Stocks keep plain values; a Card is only made when a value leaves the stock.
    computerStock.insert(computerStock.end(), deck.begin() + static_cast<std::ptrdiff_t>(next),
                         deck.begin() + static_cast<std::ptrdiff_t>(next + StockSize));
    next += StockSize;
    playerStock.insert(playerStock.end(), deck.begin() + static_cast<std::ptrdiff_t>(next),
                       deck.begin() + static_cast<std::ptrdiff_t>(next + StockSize));
    next += StockSize;
    // The log receives the whole deck before the dealt values are erased, together with the
    // clock's hundredths and the chain carried into this lap.
    log.Start(deck, LapCarry{clock.hundredths, chain});
    deck.erase(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(next));
}

void RaceState::PlaySound(int id) const
{
    if (race.services.sounds) race.services.sounds->PlaySound(id);
}

void RaceState::PlayCard(CardSlot& source, CardSlot& target, int index, int rank, Side who)
{
    // An index out of range does nothing and plays no sound.
    if (index < 0 || index >= static_cast<int>(source.cards.size())) return;
    PlaySound(who == Side::Player ? SoundSwish : SoundPhoo);
    const std::size_t at = static_cast<std::size_t>(index);
    // A new card is built at the target's position, keeping the source card's suit and using the
    // given rank. The erase below destroys the old card, so lastPlayed points at the new one,
    // which the target owns.
    auto card = std::make_unique<Card>(race.services.pictures, static_cast<float>(target.x),
                                       static_cast<float>(target.y), CardWidth, CardHeight,
                                       source.cards[at]->suit, rank);
    lastPlayed = card.get();
    target.cards.push_back(std::move(card));
    source.cards.erase(source.cards.begin() + index);
}

void RaceState::DealFromStock(CardSlot& target, std::vector<int>& stock, int destX, int destY, Side who)
{
    // With an empty stock, lastPlayed is left unchanged; ComputerPlay depends on this.
    if (stock.empty()) return;
    const bool player = who == Side::Player;
    // The card starts at its side's stock, e.g. the player's at (190, 360), and AnimateCards moves
    // it to (destX, destY).
    auto card = MakeCard(static_cast<float>(player ? PlayerStockX : ComputerStockX),
                         static_cast<float>(player ? PlayerStockY : ComputerStockY), stock.front());
    card->moving = true;
    card->destinationX = destX;
    card->destinationY = destY;
    lastPlayed = card.get();
    target.cards.push_back(std::move(card));
    stock.erase(stock.begin());
}

void RaceState::AnimateCards(Hand& hand)
{
    for (CardSlot& slot : hand) {
        for (auto& card : slot.cards) {
            if (!card->moving) continue;
            const float dx = static_cast<float>(card->destinationX) - card->x;
            const float dy = static_cast<float>(card->destinationY) - card->y;
            // Farther than 10 pixels away, the card moves speed pixels along the direct heading.
            // Within 10 pixels it snaps to its destination and stops, so it cannot overshoot and
            // oscillate.
            if (std::sqrt(dx * dx + dy * dy) > 10.0f) {
                card->heading = std::atan2(dy, dx);
                card->x += std::cos(card->heading) * card->speed;
                card->y += std::sin(card->heading) * card->speed;
            } else {
                card->x = static_cast<float>(card->destinationX);
                card->y = static_cast<float>(card->destinationY);
                card->moving = false;
            }
        }
    }
}

int RaceState::CountCards(const CardSlot* hand) const
{
    int count = 0;
    // Sums HandSize slots starting at `hand`. Sliding cards are already in their slot's vector, so
    // they count.
    for (int i = 0; i < HandSize; ++i) count += static_cast<int>(hand[i].cards.size());
    return count;
}

bool RaceState::PlayerCanMove() const
{
    // Without a top card on both centre piles, no move is possible.
    if (race.leftPile.Empty() || race.rightPile.Empty()) return false;
    const int left = race.leftPile.Top().rank;
    const int right = race.rightPile.Top().rank;
    for (const CardSlot& slot : playerHand) {
        if (slot.Empty()) continue;
        const int rank = slot.First().rank;
        // Only each slot's first card is checked; rank 13 fits on 1 and 1 on 13.
        if (IsAdjacent(rank, left) || IsAdjacent(rank, right)) return true;
    }
    return false;
}

bool RaceState::LapOver() const
{
    return CountCards(playerHand) == 0 || CountCards(computerHand) == 0;
}

//   hands                     result
//   both hold cards           none (running)
//   one empty, taken before   none (already over)
//   one empty, first time     lapRecorded, paused, held; won unless the computer's is empty
std::optional<LapEnd> RaceState::EndLap()
{
    // lapRecorded makes the end be taken once, even though LapOver stays true until the hands are
    // refilled.
    if (!LapOver() || lapRecorded) return std::nullopt;
    lapRecorded = true;
    paused = true;
    held = true;
    // Both hands empty counts as a loss.
    const bool won = CountCards(playerHand) == 0 && CountCards(computerHand) != 0;
    log.Finish(score, clock.TotalHundredths(), won);
    return LapEnd{won, score, clock.minutes, clock.seconds};
}

CardSlot* RaceState::PileForDrop(int rank, int cx, int cy) const
{
    for (CardSlot* pile : {&race.leftPile, &race.rightPile}) {
        // The left pile is tried first, so it wins when the card fits both.
        if (IsOverPile(cx, cy, pile->x, pile->y) && Takes(*pile, rank)) return pile;
    }
    return nullptr;
}

bool RaceState::Takes(const CardSlot& pile, int rank)
{
    return !pile.Empty() && IsAdjacent(rank, pile.Top().rank);
}

void RaceState::PlayerPlay(int slot, CardSlot& pile)
{
    CardSlot* from = LayFirstCard(playerHand, slot, pile, Side::Player);
    if (!from) return;
    DealFromStock(*from, playerStock, from->x, from->y, Side::Player);
    race.playerCar.Advance(2);
    // The popup shows the play's place in the chain: the second play (chain 1) shows 2.
    if (chain > 0) popups.emplace_back(static_cast<float>(pile.x), static_cast<float>(pile.y), chain + 1);
    // Scored before the chain grows: chain 0 gives 1 point, chain 2 gives 21.
    score += PlayScore(chain);
    ++chain;
    ++cardsLaid;
    grip.dragging = false;
    keyGrip.LetGo();
}

void RaceState::ComputerPlay(int slot, CardSlot& pile)
{
    CardSlot* from = LayFirstCard(computerHand, slot, pile, Side::Computer);
    if (!from) return;
    // Read before dealing, because the deal empties the check. With an empty stock, lastPlayed is
    // still the card just laid on the centre pile, and marking it face down would hide it.
    const bool dealt = !computerStock.empty();
    DealFromStock(*from, computerStock, from->x, from->y, Side::Computer);
    if (dealt && lastPlayed) lastPlayed->faceDown = true;
    race.computerCar.Advance(2);
}

CardSlot* RaceState::LayFirstCard(Hand& hand, int slot, CardSlot& pile, Side who)
{
    if (slot < 0 || slot >= HandSize) return nullptr;
    CardSlot& from = hand[static_cast<std::size_t>(slot)];
    if (from.Empty()) return nullptr;
    // Logged while the card is still first in the slot; after PlayCard, First() would be the next
    // card.
    log.AddPlay(who, slot, Card::ValueOf(from.First().suit, from.First().rank), PileIndex(pile));
    PlayCard(from, pile, 0, from.First().rank, who);
    return &from;
}

int RaceState::PileIndex(const CardSlot& pile) const
{
    // Any pile other than the right one is reported as 0 (left).
    return &pile == &race.rightPile ? 1 : 0;
}

bool RaceState::FlipsAt(int x, int y) const
{
    return Running() && (race.leftSide.HitTest(x, y) || race.rightSide.HitTest(x, y));
}

bool RaceState::Flips() const
{
    return Running() && (race.leftSide.active || race.rightSide.active);
}

void RaceState::Flip()
{
    struct Side {
        CardSlot& pile;
        std::vector<int>& stock;
        bool faceDown;
    };
    log.AddFlip();
    // Side is copied, but its members are references, so changes reach the real pile and stock.
    for (Side side : {Side{race.leftPile, playerStock, false}, Side{race.rightPile, computerStock, true}}) {
        int suit = 0, rank = 0;
        const bool fromStock = !side.stock.empty();
        if (fromStock) {
            suit = Card::SuitOf(side.stock.front());
            rank = Card::RankOf(side.stock.front());
            side.stock.erase(side.stock.begin());
        } else if (!side.pile.Empty()) {
            suit = side.pile.First().suit;
            rank = side.pile.First().rank;
            // With an empty stock, the pile's bottom card is removed and re-added on top as a new
            // card; it is face up because fromStock is false.
            side.pile.cards.erase(side.pile.cards.begin());
        } else {
            continue;
        }
        auto card = std::make_unique<Card>(race.services.pictures, static_cast<float>(side.pile.x),
                                           static_cast<float>(side.pile.y), FlippedCardWidth, FlippedCardHeight,
                                           suit, rank);
        card->faceDown = side.faceDown && fromStock;
        side.pile.cards.push_back(std::move(card));
    }
    race.leftSide.SetActive(false);
    race.rightSide.SetActive(false);
}

void RaceState::UpdatePopups()
{
    for (auto it = popups.begin(); it != popups.end();) {
        it->Update();
        // erase returns the next element, so advancing only when a popup is kept skips none.
        it = it->Finished() ? popups.erase(it) : it + 1;
    }
}

bool RaceState::TogglePaused()
{
    paused = !paused;
    return paused;
}

void RaceState::ClearHands()
{
    for (CardSlot& slot : playerHand) slot.cards.clear();
    for (CardSlot& slot : computerHand) slot.cards.clear();
    // lastPlayed may point into a hand that was just emptied, so it is reset.
    lastPlayed = nullptr;
}

}  // namespace Vantro
