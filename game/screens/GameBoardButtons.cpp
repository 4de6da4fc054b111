/*
 * Turns the race board's input into the three image buttons' actions, and those actions into calls
 * on the screen context. ButtonAt finds which button the pointer is over, and Click then acts on
 * that button. The pause menu, the paused overlay and the sound switches are all reached through
 * the context, which may not yet have those screens.
 */
#include "game/screens/GameBoardButtons.h"

#include "game/screens/ImageButton.h"
#include "game/screens/ScreenContext.h"

namespace Vantro {

void GameBoardButtons::MouseMove(int x, int y)
{
    pause.MouseMove(x, y);
    menu.MouseMove(x, y);
    speaker.MouseMove(x, y);
}

std::optional<BoardButton> GameBoardButtons::ButtonAt(int x, int y)
{
    // The buttons are tested in this order, and the first hit wins where two overlap.
    if (pause.HitTest(x, y, true)) return BoardButton::Pause;
    if (menu.HitTest(x, y, true)) return BoardButton::Menu;
    if (speaker.HitTest(x, y, true)) return BoardButton::Speaker;
    return std::nullopt;
}

bool GameBoardButtons::Click(BoardButton button)
{
    switch (button) {
    case BoardButton::Pause:
        pause.Click();
        // Pause's state is flipped back after Click, and its pictures are reloaded to match.
        pause.SetState(!pause.GetState());
        pause.Reload();
        return false;
    case BoardButton::Menu: menu.Click(); return false;
    // Only the speaker returns its state after the click; pause and menu always return false.
    case BoardButton::Speaker: speaker.Click(); return speaker.GetState();
    }
    return false;
}

void GameBoardButtons::BringPausedOverlayToFront()
{
    context.BringPausedOverlayToFront();
}

bool GameBoardButtons::OpenPauseMenu()
{
    // When the flow has no route from the race's Menu event, nothing changes and false is
    // returned.
    if (!context.Leads(Screen::Race, ScreenEvent::Menu)) return false;
    menu.hover = false;
    menu.Reload();
    context.Raise(Screen::Race, ScreenEvent::Menu);
    return true;
}

void GameBoardButtons::SetSilenced(bool silenced)
{
    if (silenced) {
        context.MusicOff();
        context.SoundOff();
    } else {
        context.MusicOn();
        context.SoundOn();
    }
    context.SoundSwitchesChanged();
}

void GameBoardButtons::Draw(Zest::Graphics& g)
{
    pause.Draw(g);
    menu.Draw(g);
    speaker.Draw(g);
}

void GameBoardButtons::ShowPausedOverlay(bool shown)
{
    context.ShowPausedOverlay(shown);
}

}  // namespace Vantro
