#pragma once

#include "game/match/BoardButtons.h"

namespace Vantro {

class GameApp;

// The board's pause, menu and speaker buttons (owned by the application) and the screens they
// reach: the paused overlay, the pause menu, the sound and music switches.
//
//   pause     flips its state straight back (it never shows as toggled); the overlay to the front
//   menu      hover cleared; the pause menu shown, to the front, focused
//   speaker   speaker-off pictures: music and sound off; else both back on
class GameBoardButtons : public BoardButtons {
public:
    // `app` is not owned and must outlive this object. The screens it reaches may not exist
    // yet (before loading has finished); then those calls do nothing.
    explicit GameBoardButtons(GameApp& app) : app(app) {}

    void MouseMove(int x, int y) override;
    bool PressPause(int x, int y) override;
    bool PressMenu(int x, int y) override;
    int PressSpeaker(int x, int y) override;
    void BringPausedOverlayToFront() override;
    bool OpenPauseMenu() override;
    void SetSilenced(bool silenced) override;
    void Draw(Zest::Graphics& g) override;
    void ShowPausedOverlay(bool shown) override;

private:
    GameApp& app;
};

}  // namespace Vantro
