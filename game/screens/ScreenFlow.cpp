#include "game/screens/ScreenFlow.h"

#include "framework/audio/SoundManager.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/data/ProfileStore.h"
#include "game/match/GameBoard.h"
#include "game/screens/CourseSelectScreen.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/GameApp.h"
#include "game/screens/ImageButton.h"
#include "game/screens/KeysScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/LogoScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/OptionsScreen.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PlayerSelectScreen.h"
#include "game/screens/ScreenTransition.h"
#include "game/screens/WidgetWords.h"
#include "game/screens/WinnerScreen.h"

namespace Vantro {

namespace {

bool Is(const ScreenMove& move, Screen from, ScreenEvent event)
{
    return move.from == from && move.event == event;
}

}  // namespace

bool ScreenFlow::Leads(Screen from, ScreenEvent event) const
{
    const std::optional<int> row = FindScreenMove(from, event);
    return row && Target(ScreenMoves[*row]) != nullptr;
}

bool ScreenFlow::Raise(Screen from, ScreenEvent event, Zest::Widget* raiser)
{
    const std::optional<int> row = FindScreenMove(from, event);
    if (!row) return false;
    raisers[static_cast<std::size_t>(*row)] = raiser;
    Begin(*row);
    return true;
}

void ScreenFlow::TransitionFinished(int id)
{
    if (id >= 0 && id < ScreenMoveCount) Arrive(id);
}

// The screens as the application holds them; the options opened from the race and the winner
// screen come through the application's own choice (a test may put stand-ins there).
Zest::Widget* ScreenFlow::Target(const ScreenMove& move) const
{
    switch (move.to) {
    case Screen::Logo: return app.logoScreen.get();
    case Screen::Loading: return app.loadingScreen.get();
    case Screen::MainMenu: return app.mainMenu.get();
    case Screen::PlayerSelect: return app.playerSelect.get();
    case Screen::CourseSelect: return app.courseSelect.get();
    case Screen::Race: return app.board.get();
    case Screen::PauseMenu: return app.pauseMenu.get();
    case Screen::Options: return move.from == Screen::PauseMenu ? app.OptionsScreenForRace() : app.optionsScreen.get();
    case Screen::Credits: return app.creditsScreen.get();
    case Screen::Winner: return app.ScreenForWinner();
    case Screen::EndOfCourse: return nullptr;  // only ever left
    case Screen::Keys: return app.keysScreen.get();
    }
    return nullptr;
}

// What is hidden when the row's screen is left: the screen that raised the move (the
// application's own when none was named), or the race under a menu or dialog.
Zest::Widget* ScreenFlow::LeftBehind(int row) const
{
    const ScreenMove& move = ScreenMoves[row];
    switch (move.from) {
    case Screen::Race:
    case Screen::PauseMenu:
    case Screen::EndOfCourse: return app.board.get();
    default: break;
    }
    if (Zest::Widget* raiser = raisers[static_cast<std::size_t>(row)]) return raiser;
    switch (move.from) {
    case Screen::Logo: return app.logoScreen.get();
    case Screen::Loading: return app.loadingScreen.get();
    case Screen::MainMenu: return app.mainMenu.get();
    case Screen::PlayerSelect: return app.playerSelect.get();
    case Screen::CourseSelect: return app.courseSelect.get();
    case Screen::Options: return app.optionsScreen.get();
    case Screen::Credits: return app.creditsScreen.get();
    case Screen::Winner: return app.winnerScreen.get();
    case Screen::Keys: return app.keysScreen.get();
    default: return nullptr;
    }
}

void ScreenFlow::Begin(int row)
{
    const ScreenMove& move = ScreenMoves[row];
    BeforeShowing(move);
    if (move.hide == When::AtOnce)
        if (Zest::Widget* left = LeftBehind(row)) HideWidget(*left);
    if (move.transition != Transition::Uncover) ShowAndRaise(move);
    BeforeFading(move);
    if (move.transition == Transition::CrossFade) ScreenTransition::Start(app, *this, row);
    Zest::Widget* to = Target(move);
    if (move.focus == When::AtOnce && to) app.SetFocus(*to);
    AfterStarting(move);
}

void ScreenFlow::Arrive(int row)
{
    const ScreenMove& move = ScreenMoves[row];
    BeforeArriving(move);
    if (move.hide == When::WhenFaded)
        if (Zest::Widget* left = LeftBehind(row)) HideWidget(*left);
    Zest::Widget* to = Target(move);
    if (move.focus == When::WhenFaded && to) app.SetFocus(*to);
    if (move.rollovers && to) app.RefreshRollovers(*to);
    AfterArriving(row);
    raisers[static_cast<std::size_t>(row)] = nullptr;
}

void ScreenFlow::ShowAndRaise(const ScreenMove& move)
{
    if (move.to == Screen::PlayerSelect && app.playerSelect) {
        app.playerSelect->Open();  // with its list and scrollbar
        return;
    }
    Zest::Widget* to = Target(move);
    if (!to) return;
    ShowWidget(*to);
    app.BringToFront(*to);
}

// --- What moves do besides showing and hiding (the notes of the table) -------------------------

void ScreenFlow::BeforeShowing(const ScreenMove& move)
{
    if (Is(move, Screen::MainMenu, ScreenEvent::Options) && app.optionsScreen)
        app.optionsScreen->returnTarget = OptionsScreen::ReturnToMainMenu;
    if (move.to == Screen::Race) SyncSpeaker();
    if (Is(move, Screen::Options, ScreenEvent::Credits) && app.creditsScreen) app.creditsScreen->Reset();
    if (move.to == Screen::Keys && app.keysScreen) app.keysScreen->Reset();
}

void ScreenFlow::BeforeFading(const ScreenMove& move)
{
    if (Is(move, Screen::PlayerSelect, ScreenEvent::PlayerChosen)) app.NewLap();
    if (Is(move, Screen::PauseMenu, ScreenEvent::ExitToMenu)) app.ReturnToMenuMusic();
}

void ScreenFlow::AfterStarting(const ScreenMove& move)
{
    if (Is(move, Screen::MainMenu, ScreenEvent::ChangePlayer)) app.playerSelectClosed = false;
    if (Is(move, Screen::PauseMenu, ScreenEvent::Close)) app.ResumeRace();
}

void ScreenFlow::BeforeArriving(const ScreenMove& move)
{
    if (move.from == Screen::Logo && app.soundManager) app.soundManager->StopAllSounds();
    if (move.from == Screen::EndOfCourse) app.ReturnToMenuMusic();
}

void ScreenFlow::AfterArriving(int row)
{
    const ScreenMove& move = ScreenMoves[row];
    if (Is(move, Screen::Logo, ScreenEvent::StillLoading) && app.loadingScreen) {
        // Loading may have ended during this fade; the loading screen then moves on at once.
        app.loadingScreen->LogoGone();
    } else if (move.event == ScreenEvent::Loaded) {
        ArriveAtStart();
    } else if (move.from == Screen::PlayerSelect) {
        app.playerSelectClosed = true;
    } else if (Is(move, Screen::CourseSelect, ScreenEvent::Course) && app.courseSelect) {
        // The board has the focus first, so a help screen put up over it takes it from there.
        if (app.board) app.SetFocus(*app.board);
        app.courseSelect->EnterRace();
        app.courseSelect->FadeToCourseMusic();
    } else if (Is(move, Screen::Options, ScreenEvent::BackToRace)) {
        app.ResumeRace();
    } else if (move.from == Screen::EndOfCourse) {
        Zest::Widget* dialog = raisers[static_cast<std::size_t>(row)];
        if (dialog && dialog->widgetManager) dialog->widgetManager->RemoveWidget(dialog);
        app.NewLap();
        if (dialog) app.SafeDeleteWidget(dialog);
    }
}

// The first arrival at the main menu: its music fades in, and a first player must be named
// before anything else.
void ScreenFlow::ArriveAtStart()
{
    app.FadeInCurrentMusic();
    if (!app.HasPlayers() && app.playerSelect && !app.playerSelect->nameEntry) app.playerSelect->OpenNameEntry();
}

// Back in the race the speaker shows off only while both music and sound are off.
void ScreenFlow::SyncSpeaker()
{
    if (!app.speakerButton) return;
    app.speakerButton->SetState(app.profileStore->musicOff && app.profileStore->soundOff);
    app.speakerButton->Reload();
}

}  // namespace Vantro
