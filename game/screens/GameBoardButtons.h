#pragma once

#include "game/match/BoardButtons.h"

namespace Vantro {

class ImageButton;
class ScreenContext;

// The board's pause, menu and speaker buttons (owned by the application) and what they reach:
// the paused overlay, the pause menu (through the flow), the sound and music switches.
//
//   pause     flips its state straight back (it never shows as toggled); the overlay to the front
//   menu      hover cleared; the race's Menu event (the pause menu shown, to the front, focused)
//   speaker   speaker-off pictures: music and sound off; else both back on
class GameBoardButtons : public BoardButtons {
public:
    // None is owned; all must outlive this object. The screens reached may not exist yet (before
    // loading has finished); then those calls do nothing.
    GameBoardButtons(ScreenContext& context, ImageButton& pause, ImageButton& menu, ImageButton& speaker)
        : context(context), pause(pause), menu(menu), speaker(speaker)
    {
    }

    void MouseMove(int x, int y) override;
    std::optional<BoardButton> ButtonAt(int x, int y) override;
    bool Click(BoardButton button) override;
    void BringPausedOverlayToFront() override;
    bool OpenPauseMenu() override;
    void SetSilenced(bool silenced) override;
    void Draw(Zest::Graphics& g) override;
    void ShowPausedOverlay(bool shown) override;

private:
    ScreenContext& context;
    ImageButton& pause;
    ImageButton& menu;
    ImageButton& speaker;
};

}  // namespace Vantro
