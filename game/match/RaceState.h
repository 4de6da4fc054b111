#pragma once

#include "game/match/CardSlot.h"
#include "game/match/LapClock.h"
#include "game/match/PlayerGrip.h"
#include "game/match/ScorePopup.h"
#include "game/match/Side.h"

#include <array>
#include <vector>

namespace Vantro {

class Race;

// The cards of the race, its flags, the lap's score and clock and the player's grip: both hands,
// both stocks, the deck, the score popups. The board draws and handles the mouse from it.
//
//   flags after        paused  held  lapRecorded  countdownPending
//   a new lap            1      1        0              1
//   ResumeRace           0      0        0              (cleared by ShowCountdown)
//   Pause button         1      0        0
//   menu button          1      1        0
//   an empty hand        1      1        1
class RaceState {
public:
    static constexpr int HandSize = 5;
    static constexpr int PlayerStockX = 190, PlayerStockY = 360;
    static constexpr int ComputerStockX = 190, ComputerStockY = 160;
    static constexpr int HandOriginX = 210, HandOriginY = 360;
    static constexpr int ComputerHandY = 160;
    static constexpr int DeckSize = 52;
    static constexpr int StockSize = 17;

    using Hand = std::array<CardSlot, HandSize>;

    // `race` owns this state and gives it the piles and the seams; not owned.
    explicit RaceState(Race& race);
    virtual ~RaceState() = default;

    // Deals the 52-value deck: five cards to each hand, one to the right then the left pile,
    // 17 values to the computer stock, then 17 to the player stock; six stay in the deck.
    virtual void Deal();
    // Reorders the deck with the game's own generator, seeded anew with the calendar second
    // (through the demo route).
    virtual void Shuffle();
    // Moves source.cards[index] onto `target` as a fresh card of rank `rank`, with the sound of
    // the side `who` that plays it.
    virtual void PlayCard(CardSlot& source, CardSlot& target, int index, int rank, Side who);
    // Starts the stock's next card sliding from who's stock to (destX, destY); nothing when empty.
    virtual void DealFromStock(CardSlot& target, std::vector<int>& stock, int destX, int destY, Side who);
    // One step of every card of the hand that slides in from a stock.
    virtual void AnimateCards(Hand& hand);
    // Records the lap once a hand is empty; true while the lap is over.
    virtual bool CheckLapOver();
    // Some player slot's first card fits either centre pile.
    virtual bool PlayerCanMove() const;
    // Cards in the five slots (travelling ones included); `hand` points at five slots.
    virtual int CountCards(const CardSlot* hand) const;
    int CountCards(const Hand& hand) const { return CountCards(hand.data()); }
    // Flips the paused flag and returns it.
    virtual bool TogglePaused();

    // Removes every card from the hands (the centre piles belong to the race).
    void ClearHands();

    Hand playerHand;
    Hand computerHand;
    std::vector<int> deck;
    std::vector<int> computerStock;  // front = next card
    std::vector<int> playerStock;    // front = next card
    std::vector<ScorePopup> popups;
    Card* lastPlayed = nullptr;  // not owned
    Race& race;
    bool lapRecorded = false;
    bool paused = false;
    bool held = false;
    bool countdownPending = true;
    bool inRaceMenu = false;
    int cardWidth = 61;
    int cardHeight = 74;

    int score = 0;      // points of this lap
    int chain = 0;      // player plays since the computer's last play
    LapClock clock;     // the lap clock; a new lap zeroes minutes and seconds only
    PlayerGrip grip;    // the hand card the player holds, if any

private:
    void RecordLap(bool won);
    void PlaySound(int id) const;
    std::unique_ptr<Card> MakeCard(float x, float y, int value) const;
};

}  // namespace Vantro
