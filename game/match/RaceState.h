#pragma once

#include "game/match/CardSlot.h"
#include "game/match/KeyboardGrip.h"
#include "game/match/LapClock.h"
#include "game/match/LapEnd.h"
#include "game/match/LapLog.h"
#include "game/match/PlayerGrip.h"
#include "game/match/ScorePopup.h"
#include "game/match/Side.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Vantro {

class Race;

// The cards of the race, its flags, the lap's score and clock and the player's grip: both hands,
// both stocks, the deck, the score popups, and the rules of the player's plays and flips. The
// board draws and turns the mouse and the keys into these operations.
//
//   flags after              paused  held  lapRecorded  countdownPending
//   a new lap                  1      1        0              1
//   ResumeRace                 0      0        0              (cleared by ShowCountdown)
//   Pause button               1      0        0
//   menu button                1      1        0
//   EndLap (a hand empty)      1      1        1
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
    // 17 values to the computer stock, then 17 to the player stock; six stay in the deck. The
    // lap's log starts over from this deal.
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
    // The computer lays the first card of its hand slot `slot` (0-4) on `pile`: its stock's next
    // card slides face down into the slot and its car advances 2. Nothing for an empty slot.
    void ComputerPlay(int slot, CardSlot& pile);
    // A hand is empty (travelling cards count as held): the lap is over. A plain read; the
    // race's next update takes the lap's end (EndLap).
    bool LapOver() const;
    // Neither over nor paused: the clock, the computer, the cars and the player's plays run.
    bool Running() const { return !LapOver() && !paused; }
    // Once a hand is empty, and only the first time: lapRecorded, paused and held are set and
    // what the lap gave is returned (lost when the computer's hand is empty, even if the
    // player's is too). None while both hands hold cards or once the end has been taken.
    std::optional<LapEnd> EndLap();

    // The centre pile that takes a player card of `rank` released with its top-left corner at
    // (cx, cy): the left pile when the card is over it (IsOverPile) and fits its top card, else
    // the right one on the same terms; null when neither does (the card goes back to its slot).
    CardSlot* PileForDrop(int rank, int cx, int cy) const;
    // A player card of `rank` may be laid on `pile`: the pile has a top card one rank away.
    static bool Takes(const CardSlot& pile, int rank);
    // The player lays the first card of hand slot `slot` (0-4) on `pile`: the stock's next card
    // slides into the slot, the player's car advances 2, the play scores PlayScore(chain) and the
    // chain grows by one; from the chain's second play on, a popup "+chain" rises over the pile.
    // The grip ends, and the keyboard's lets go. Nothing happens for a slot out of range or empty.
    void PlayerPlay(int slot, CardSlot& pile);
    // A left press at (x, y) flips: the lap runs and an active side pile lies under the point.
    bool FlipsAt(int x, int y) const;
    // A press on a side pile would flip now: the lap runs and a side pile is active.
    bool Flips() const;
    // Each centre pile gets its side's next stock card (the player's on the left, the computer's
    // face down on the right) or, with that stock empty, is turned under by one card (its bottom
    // card comes to the top); an empty pile with an empty stock stays as it is. Both side piles
    // go inactive. A flip scores nothing and plays no sound.
    void Flip();
    // Every popup rises and fades; a finished one leaves at once.
    void UpdatePopups();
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
    bool lapRecorded = false;  // the lap's end has been taken and handed to the screens
    bool paused = false;
    bool held = false;
    bool countdownPending = true;
    bool inRaceMenu = false;
    int cardWidth = 61;
    int cardHeight = 74;

    int score = 0;      // points of this lap
    int cardsLaid = 0;  // the player's cards laid on the centre piles this lap
    std::int64_t dealtAt = 0;  // the calendar second that seeded this lap's shuffle
    int chain = 0;      // player plays since the computer's last play
    LapClock clock;     // the lap clock; a new lap zeroes minutes and seconds only
    PlayerGrip grip;    // the hand card the player holds, if any
    KeyboardGrip keyGrip;  // the keyboard's pile choice, picked card and highlight
    LapLog log;         // what happened in the lap since its deal: plays, flips and its end

private:
    // Logs and lays the first card of `hand`'s slot `slot` on `pile`; the slot it left, or null
    // when there was none to lay.
    CardSlot* LayFirstCard(Hand& hand, int slot, CardSlot& pile, Side who);
    int PileIndex(const CardSlot& pile) const;
    void PlaySound(int id) const;
    std::unique_ptr<Card> MakeCard(float x, float y, int value) const;
};

}  // namespace Vantro
