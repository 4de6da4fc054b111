#include "game/screens/GameBoardButtons.h"

#include "game/screens/GameApp.h"
#include "game/screens/ImageButton.h"
#include "game/screens/OptionsScreen.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PausedOverlay.h"

namespace Vantro {

void GameBoardButtons::MouseMove(int x, int y)
{
    app.pauseButton->MouseMove(x, y);
    app.menuButton->MouseMove(x, y);
    app.speakerButton->MouseMove(x, y);
}

bool GameBoardButtons::PressPause(int x, int y)
{
    ImageButton& button = *app.pauseButton;
    if (!button.HitTest(x, y, false)) return false;
    button.SetState(!button.GetState());
    button.Reload();
    return true;
}

bool GameBoardButtons::PressMenu(int x, int y)
{
    return app.menuButton->HitTest(x, y, false);
}

int GameBoardButtons::PressSpeaker(int x, int y)
{
    if (!app.speakerButton->HitTest(x, y, false)) return -1;
    return app.speakerButton->GetState() ? 1 : 0;
}

void GameBoardButtons::BringPausedOverlayToFront()
{
    if (app.pausedOverlay) app.BringToFront(*app.pausedOverlay);
}

bool GameBoardButtons::OpenPauseMenu()
{
    if (!app.pauseMenu) return false;
    app.menuButton->hover = false;
    app.menuButton->Reload();
    GameApp::ShowWidget(*app.pauseMenu);
    app.BringToFront(*app.pauseMenu);
    app.SetFocus(*app.pauseMenu);
    return true;
}

void GameBoardButtons::SetSilenced(bool silenced)
{
    if (silenced) {
        app.MusicOff();
        app.SoundOff();
    } else {
        app.MusicOn();
        app.SoundOn();
    }
    if (app.optionsScreen) app.optionsScreen->SyncButtons();
}

void GameBoardButtons::Draw(Zest::Graphics& g)
{
    app.pauseButton->Draw(g);
    app.menuButton->Draw(g);
    app.speakerButton->Draw(g);
}

void GameBoardButtons::ShowPausedOverlay(bool shown)
{
    if (!app.pausedOverlay) return;
    PausedOverlay& overlay = *app.pausedOverlay;
    if (!shown) {
        overlay.SetVisible(false);
        return;
    }
    overlay.SetVisible(true);
    app.BringToFront(overlay);
    overlay.MarkDirty();
}

}  // namespace Vantro
