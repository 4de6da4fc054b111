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

bool GameBoardButtons::PressPause(int x, int y)
{
    if (!pause.HitTest(x, y, false)) return false;
    pause.SetState(!pause.GetState());
    pause.Reload();
    return true;
}

bool GameBoardButtons::PressMenu(int x, int y)
{
    return menu.HitTest(x, y, false);
}

SpeakerPress GameBoardButtons::PressSpeaker(int x, int y)
{
    if (!speaker.HitTest(x, y, false)) return SpeakerPress::Missed;
    return speaker.GetState() ? SpeakerPress::Silenced : SpeakerPress::Sounding;
}

void GameBoardButtons::BringPausedOverlayToFront()
{
    context.BringPausedOverlayToFront();
}

bool GameBoardButtons::OpenPauseMenu()
{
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
