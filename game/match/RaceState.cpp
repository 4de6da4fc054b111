#include "game/match/RaceState.h"

#include "game/data/DemoSync.h"
#include "game/data/ProfileStore.h"
#include "game/data/SaveFailureMessage.h"
#include "game/match/GameRandom.h"
#include "game/match/Race.h"
#include "game/match/RaceDialogs.h"
#include "game/match/RaceSounds.h"
#include "game/match/Rules.h"
#include "game/match/SoundIds.h"

#include <cmath>
#include <ctime>

namespace Vantro {

RaceState::RaceState(Race& race_) : race(race_)
{
    for (int i = 0; i < HandSize; ++i) {
        playerHand[static_cast<std::size_t>(i)] = CardSlot(HandOriginX + CardWidth * (i + 1), HandOriginY);
        computerHand[static_cast<std::size_t>(i)] = CardSlot(HandOriginX + CardWidth * (i + 1), ComputerHandY);
    }
    for (int value = 0; value < DeckSize; ++value) deck.push_back(value);
}

std::unique_ptr<Card> RaceState::MakeCard(float x, float y, int value) const
{
    return std::make_unique<Card>(race.services.pictures, x, y, CardWidth, CardHeight, Card::SuitOf(value),
                                  Card::RankOf(value));
}

void RaceState::Shuffle()
{
    const std::int64_t live = race.services.calendarSeconds ? race.services.calendarSeconds()
                                                            : static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t seconds = race.services.sync ? race.services.sync->SyncLong(live) : live;
    GameRandom random(static_cast<std::uint32_t>(seconds));
    std::vector<int> shuffled;
    shuffled.reserve(deck.size());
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
    std::size_t next = 0;
    for (CardSlot& slot : playerHand)
        slot.cards.push_back(MakeCard(static_cast<float>(slot.x), static_cast<float>(slot.y), deck[next++]));
    for (CardSlot& slot : computerHand) {
        slot.cards.push_back(MakeCard(static_cast<float>(slot.x), static_cast<float>(slot.y), deck[next++]));
        slot.cards.back()->faceDown = true;
    }
    for (CardSlot* pile : {&race.rightPile, &race.leftPile})
        pile->cards.push_back(MakeCard(static_cast<float>(pile->x), static_cast<float>(pile->y), deck[next++]));
    computerStock.insert(computerStock.end(), deck.begin() + static_cast<std::ptrdiff_t>(next),
                         deck.begin() + static_cast<std::ptrdiff_t>(next + StockSize));
    next += StockSize;
    playerStock.insert(playerStock.end(), deck.begin() + static_cast<std::ptrdiff_t>(next),
                       deck.begin() + static_cast<std::ptrdiff_t>(next + StockSize));
    next += StockSize;
    deck.erase(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(next));
}

void RaceState::PlaySound(int id) const
{
    if (race.services.sounds) race.services.sounds->PlaySound(id);
}

void RaceState::PlayCard(CardSlot& source, CardSlot& target, int index, int rank, Side who)
{
    if (index < 0 || index >= static_cast<int>(source.cards.size())) return;
    PlaySound(who == Side::Player ? SoundSwish : SoundPhoo);
    const std::size_t at = static_cast<std::size_t>(index);
    auto card = std::make_unique<Card>(race.services.pictures, static_cast<float>(target.x),
                                       static_cast<float>(target.y), CardWidth, CardHeight,
                                       source.cards[at]->suit, rank);
    lastPlayed = card.get();
    target.cards.push_back(std::move(card));
    source.cards.erase(source.cards.begin() + index);
}

void RaceState::DealFromStock(CardSlot& target, std::vector<int>& stock, int destX, int destY, Side who)
{
    if (stock.empty()) return;
    const bool player = who == Side::Player;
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
    for (int i = 0; i < HandSize; ++i) count += static_cast<int>(hand[i].cards.size());
    return count;
}

bool RaceState::PlayerCanMove() const
{
    if (race.leftPile.Empty() || race.rightPile.Empty()) return false;
    const int left = race.leftPile.Top().rank;
    const int right = race.rightPile.Top().rank;
    for (const CardSlot& slot : playerHand) {
        if (slot.Empty()) continue;
        const int rank = slot.First().rank;
        if (IsAdjacent(rank, left) || IsAdjacent(rank, right)) return true;
    }
    return false;
}

//   hands                     result
//   both hold cards           false (running)
//   one empty, recorded       true (already over)
//   one empty, not recorded   record (lost if the computer's is empty), pause, dialog, save
//                             (a failed save is shown); true
bool RaceState::CheckLapOver()
{
    const bool playerEmpty = CountCards(playerHand) == 0;
    const bool computerEmpty = CountCards(computerHand) == 0;
    if (!playerEmpty && !computerEmpty) return false;
    if (lapRecorded) return true;
    const bool won = playerEmpty && !computerEmpty;
    RecordLap(won);
    lapRecorded = true;
    paused = true;
    held = true;
    if (race.services.dialogs) race.services.dialogs->ShowLapResult(won);
    if (race.profiles && !race.profiles->Save() && race.services.dialogs)
        race.services.dialogs->ShowSaveFailure(
            SaveFailureMessage(race.profiles->FileName(), race.profiles->LastSaveError(), SaveMoment::LapEnd));
    return true;
}

void RaceState::RecordLap(bool won)
{
    CourseRecord* course = race.CurrentCourse();
    if (!course) return;
    const int lap = course->lapCounter;
    course->SetLapScore(lap, score);
    course->SetLapTime(lap, clock.minutes, clock.seconds);
    course->SetLapWon(lap, won);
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
    lastPlayed = nullptr;
}

}  // namespace Vantro
