#pragma once

#include "game/match/KeyboardGrip.h"

#include <array>
#include <cstdint>

namespace Vantro {

class RaceKeys;

// Which centre piles the first card of a hand slot fits.
enum class PileFit : std::uint8_t { NoCard, Neither, Left, Right, Both };

// What the race looks like to a key: the flags the board reads off the race and its own grips.
struct RaceKeySituation {
    bool lapOver = false;         // a hand is empty
    bool paused = false;          // RaceState::paused
    bool held = false;            // a countdown, menu or dialog holds the race
    bool mouseHoldsCard = false;  // a card is being dragged with the mouse
    bool repeated = false;        // the keyboard's auto-repeat of a key already down
    bool flips = false;           // a click on a side pile would flip now
    bool leftPileKeyDown = false;   // a key of the left pile is held
    bool rightPileKeyDown = false;  // a key of the right pile is held
    std::array<PileFit, 5> fits{};  // per hand slot; NoCard also for a card still sliding in
    KeyboardGrip grip;
};

// What a key does to the race.
enum class RaceCommand : std::uint8_t {
    None,        // nothing
    Play,        // lay slot's card on pile
    AwaitPile,   // slot's card fits both piles: wait for a pile key
    Refuse,      // slot's card does not fit where it was sent: the "no" feedback
    Flip,        // what a click on a flipping side pile does
    Pause,       // the Pause button
    Menu,        // the Menu button
    Sound,       // the speaker button
    Resume,      // any press while paused by the Pause button
    Pick,        // the highlight picks up slot's card
    PutBack,     // the picked card goes back to its hand
    ShowCursor,  // the highlight appears where it was
    MoveCursor,  // the highlight moves to `to`
};

enum class PileSide : std::uint8_t { Left, Right };

struct RaceKeyOutcome {
    RaceCommand command = RaceCommand::None;
    int slot = -1;                       // Play, AwaitPile, Refuse, Pick
    PileSide pile = PileSide::Left;      // Play, Refuse
    CursorPlace to = CursorPlace::Hand1; // MoveCursor
    // The key was one of the race's (a bound key, an arrow, Return or Escape) while it runs: a
    // pile choice still waiting is dropped before the outcome is carried out.
    bool dropsPending = false;

    bool operator==(const RaceKeyOutcome&) const = default;
};

// The pure mapping from a key (a virtual key code) to what it does to the race:
//
//   race                        key                              outcome
//   lap over, or held           any                              None
//   any                         a repeat (key held down) but an arrow  None
//   paused by the Pause button  Pause, Menu or Sound key         Resume (as a click on the button would)
//                               any other                        None
//   running                     card key                         Play on the one pile it fits;
//                                                                fits both: the pile whose key is held,
//                                                                else AwaitPile; neither: Refuse
//                               pile key, a card waiting         Play it there, or Refuse if it no longer fits
//                               Flip key                         Flip when a click would, else None
//                               Pause / Menu / Sound key         the button
//                               Escape or Menu key, card picked  PutBack
//                               arrows                           ShowCursor (hidden), else MoveCursor;
//                                                                a pile key that is an arrow moves too
//                               Return                           ShowCursor (hidden); on a hand card:
//                                                                Pick (PutBack when it is the one picked);
//                                                                on a centre pile with a card picked: Play
//                                                                or Refuse; on a side pile: Flip when a
//                                                                click would
//   A card being dragged with the mouse takes no card, pile, flip or cursor key.
class RaceKeyMap {
public:
    static RaceKeyOutcome Decide(const RaceKeys& keys, int key, const RaceKeySituation& situation);
    // Where an arrow key moves the highlight from `from`: Left/Right along its row (stopping at
    // the ends), Up/Down between the hand row and the piles row to the nearest place.
    static CursorPlace Move(CursorPlace from, int arrowKey);
    // The hand slot (0-4) of a place on the hand row; -1 on the piles row.
    static int HandSlot(CursorPlace place);

private:
    static RaceKeyOutcome Running(const RaceKeys& keys, int key, const RaceKeySituation& situation);
    static RaceKeyOutcome CardKey(int slot, const RaceKeySituation& situation);
    static RaceKeyOutcome PileKey(PileSide side, const RaceKeySituation& situation);
    static RaceKeyOutcome CursorKey(int key, const RaceKeySituation& situation);
    static RaceKeyOutcome Enter(const RaceKeySituation& situation);
};

}  // namespace Vantro
