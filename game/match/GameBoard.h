#pragma once

#include "framework/widgets/Widget.h"
#include "game/match/BoardMedia.h"

namespace Vantro {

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
class GameBoard : public Zest::Widget {
public:
    // Registers itself as the race's board; `race` must outlive it.
    explicit GameBoard(Race& race);
    ~GameBoard() override;

    // Pictures and fonts to draw with (not owned; pointers may be null and are then skipped).
    void SetMedia(const BoardMedia& value) { media = value; }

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
    bool PressButtons(int x, int y);
    void Drop();
    void ReturnToSlot();

    void DrawTable(Zest::Graphics& g) const;
    void DrawCars(Zest::Graphics& g) const;
    void DrawPiles(Zest::Graphics& g) const;
    void DrawStocks(Zest::Graphics& g) const;
    void DrawComputerHand(Zest::Graphics& g) const;
    void DrawPlayerHand(Zest::Graphics& g) const;
    void DrawPanels(Zest::Graphics& g) const;
    void DrawHeadUp(Zest::Graphics& g) const;
    void DrawPopups(Zest::Graphics& g) const;
    void DrawButtons(Zest::Graphics& g) const;

    Race& race;
    BoardMedia media;
};

}  // namespace Vantro
