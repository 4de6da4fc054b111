#pragma once

#include "framework/types/Rect.h"
#include "framework/widgets/Widget.h"
#include "game/data/RaceKeys.h"
#include "game/match/BoardButtons.h"
#include "game/match/BoardMedia.h"
#include "game/match/RaceKeyMap.h"

#include <memory>
#include <optional>

namespace Vantro {

class LapReplay;
class Race;

// The race board: runs the race's update once per update and hands a lap's end to the screens,
// turns the player's mouse into the race's plays, flips and pauses, and draws the table, the
// cards, the cars and the head-up display. The rules live in the race objects of `race`; the
// board draws with the media given by SetMedia.
//
//   player's card   press on it -> grabbed; drag -> follows the mouse;
//                   release over a pile that takes it (RaceState::PileForDrop) -> PlayerPlay;
//                   release elsewhere, or while the race is paused -> back to its slot
//   side pile       press on it while it flips (RaceState::FlipsAt) -> Flip
//
// Keys (the race's keys, RaceServices::keys) are turned into the same operations by RaceKeyMap:
// a card key plays through PlayerPlay, the flip key flips as a press on a side pile would, the
// button keys press the buttons as the mouse does, and the arrows and Return move a highlight
// that picks up a card and lays it. A mouse press hides the highlight and lets go of the
// keyboard's card.
//
// While a replay runs (Replay), the race's moves come from it: the board takes no player input
// and hands no lap's end to the screens, so a replay changes nothing that is recorded or saved.
class GameBoard : public Zest::Widget {
public:
    // Registers itself as the race's board; `race` must outlive it.
    explicit GameBoard(Race& race);
    ~GameBoard() override;

    // Pictures and fonts to draw with (not owned; pointers may be null and are then skipped).
    void SetMedia(const BoardMedia& value) { media = value; }

    // Shows `replay`'s lap on the race from its deal (owned from now on); null ends a replay and
    // gives the board back to the player (the race keeps the replayed table until a new lap).
    void Replay(std::unique_ptr<LapReplay> replay);
    // The replay running on the board; null when the player plays.
    const LapReplay* CurrentReplay() const { return replay.get(); }

    // One update: the race's update (Race::Update), the lap's end to the screens' LapEnded on the
    // update that takes it, then the paused picture shown or hidden (while the board is visible).
    void Update() override;
    // The whole board, bottom to top: table, cars, side and centre piles, stocks, hands (the
    // computer's travelling card and the dragged card above the rest), panels, head-up texts,
    // popups, then the buttons. Changes no state. `g` may not be null.
    void Draw(Zest::Graphics* g) override;
    // (x, y) in board coordinates; click counts 1 and 2 are the left button, others are ignored.
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y, int clickCount) override;
    void MouseDrag(int x, int y) override;
    using Zest::Widget::MouseDown;
    using Zest::Widget::MouseUp;
    // `key` (a virtual key code) as RaceKeyMap decides; nothing without race keys.
    void KeyDown(int key) override;

    // What the board reads off the race for a key (`key` itself is not counted as held).
    RaceKeySituation KeySituation(int key) const;
    // Which centre piles the first card of hand slot `slot` (0-4) fits; NoCard while it slides in.
    PileFit FitOf(int slot) const;
    // Where the highlight is drawn around `place` (window pixels); a picked card's ring follows
    // it up.
    Zest::Rect CursorBounds(CursorPlace place) const;
    // A key's card that fits nowhere shakes for this many updates (and the rollover sound plays).
    static constexpr int RefusalUpdates = 16;
    // Pixels the keyboard's picked card is drawn above its slot.
    static constexpr int PickedLift = 10;
    // Horizontal offset of a refused card `updatesLeft` updates before its shake ends.
    static int RefusalShake(int updatesLeft);

    // Where the rollover frame is drawn, and whether the mouse is over a playable place. The
    // race's own state (score, clock, grip, the computer) lives in the race objects.
    int rolloverX = 0;
    int rolloverY = 0;
    bool rolloverShown = false;

private:
    bool Running() const;
    bool Halted() const;
    void ShowPausedOverlay();
    void Grab(int x, int y);
    void Press(std::optional<BoardButton> button);
    bool PressButton(BoardButton button);
    void Carry(const RaceKeyOutcome& outcome);
    void Refuse(int slot);
    bool ActionKeyDown(RaceAction action, int except) const;
    void Drop();
    void ReturnToSlot();

    void DrawTable(Zest::Graphics& g) const;
    void DrawCars(Zest::Graphics& g) const;
    void DrawPiles(Zest::Graphics& g) const;
    void DrawStocks(Zest::Graphics& g) const;
    void DrawComputerHand(Zest::Graphics& g) const;
    void DrawPlayerHand(Zest::Graphics& g) const;
    void DrawCursor(Zest::Graphics& g) const;
    int HandCardOffsetX(int slot) const;
    int HandCardOffsetY(int slot) const;
    void DrawPanels(Zest::Graphics& g) const;
    void DrawHeadUp(Zest::Graphics& g) const;
    void DrawPopups(Zest::Graphics& g) const;
    void DrawButtons(Zest::Graphics& g) const;

    Race& race;
    std::unique_ptr<LapReplay> replay;
    BoardMedia media;
    int refusedSlot = -1;
    int refusalUpdates = 0;  // left of the refused card's shake
};

}  // namespace Vantro
