/*
 * Runs the pause menu: five image buttons sent through Press, and a pending action that either
 * runs at once (options) or waits on a ConfirmDialog. AskToConfirm records the action and opens
 * the dialog. The dialog answers through Confirmed or Cancelled and reports that it is going
 * through ConfirmationClosed, which clears the pointer held here. While confirming is set, Draw
 * shows only the shade and Press ignores the buttons that ask for confirmation. Every path that
 * acts on the menu hides it and then raises a screen event or starts a new lap. Pictures are
 * loaded on the first addition to a widget manager.
 */
#include "game/screens/PauseMenu.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/app/ZestAppBase.h"
#include "game/data/PlayerProfile.h"
#include "game/match/Race.h"
#include "game/screens/DialogInput.h"
#include "game/screens/FocusKeys.h"
#include "game/screens/ImageButton.h"
#include "game/screens/ScreenContext.h"
#include "game/screens/WidgetWords.h"

#include <utility>

namespace Vantro {

namespace {

std::unique_ptr<ImageButton> MakeButton(ScreenContext& context, int x, int y, const char* normal, const char* rollover)
{
    return std::make_unique<ImageButton>(context.Framework(), x, y, normal, rollover);
}

}  // namespace

PauseMenu::PauseMenu(ScreenContext& context_)
    : context(context_),
      closeButton(MakeButton(context, 351, 379, "media/UI/x.png", "media/UI/xrollover.png")),
      exitButton(MakeButton(context, 297, 334, "media/UI/exittomenu.png", "media/UI/exittomenuover.png")),
      optionsButton(MakeButton(context, 297, 291, "media/UI/optionsmenu.png", "media/UI/optionsmenuover.png")),
      retryLapButton(MakeButton(context, 297, 205, "media/UI/retrylap.png", "media/UI/retrylapover.png")),
      retryCourseButton(MakeButton(context, 297, 248, "media/UI/retrycourse.png", "media/UI/retrycourseover.png"))
{
    hasTransparencies = true;  // the race shows through the shade
    keyFocus.SetStops({FocusStop(RetryLapId, *retryLapButton), FocusStop(RetryCourseId, *retryCourseButton),
                       FocusStop(OptionsId, *optionsButton), FocusStop(ExitId, *exitButton),
                       FocusStop(CloseId, *closeButton)});
    keyFocus.Select(CloseId);
}

PauseMenu::~PauseMenu()
{
    // An open confirmation must not call back into a menu that is gone.
    CloseConfirmation();
}

void PauseMenu::AddedToManager(Zest::WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    // LoadPictures runs on every addition to a manager but does its work only the first time.
    LoadPictures();
}

void PauseMenu::LoadPictures()
{
    // The panel doubles as the loaded flag: once it is set, later additions skip loading. If the
    // panel file is missing, every addition tries again and reloads the buttons.
    if (panel)
        return;
    panel = context.GetImage("media/UI/menuback.png");
    for (ImageButton* button :
         {closeButton.get(), exitButton.get(), optionsButton.get(), retryLapButton.get(), retryCourseButton.get()})
        button->Reload();
}

void PauseMenu::Draw(Zest::Graphics* g)
{
    // The whole widget is shaded at 128 of 255 even while a confirmation is open. In that case the
    // panel, buttons and ring are left out.
    g->SetColor(Zest::Color(0, 0, 0, ShadeAlpha));
    g->FillRect(0, 0, width, height);
    if (confirming)
        return;
    // Centred in the widget. For example, a 300 by 200 panel in an 800 by 600 widget goes at (250,
    // 200).
    if (panel)
        g->DrawImage(panel.get(), (width - panel->GetWidth()) / 2, (height - panel->GetHeight()) / 2);
    for (const ImageButton* button :
         {closeButton.get(), exitButton.get(), optionsButton.get(), retryLapButton.get(), retryCourseButton.get()})
        button->Draw(*g);
    keyFocus.Draw(*g);
}

void PauseMenu::MouseMove(int x_, int y_)
{
    for (ImageButton* button :
         {closeButton.get(), exitButton.get(), optionsButton.get(), retryLapButton.get(), retryCourseButton.get()})
        button->MouseMove(x_, y_);
    MarkDirty();
}

void PauseMenu::MouseDown(int x_, int y_, int clickCount)
{
    // Only a press that DialogInput accepts as a click counts; it also hides the focus ring.
    if (!DialogInput::IsClick(clickCount))
        return;
    keyFocus.Hide();
    MarkDirty();
    const std::pair<ImageButton*, ButtonId> buttons[] = {{closeButton.get(), CloseId},
                                                         {optionsButton.get(), OptionsId},
                                                         {exitButton.get(), ExitId},
                                                         {retryLapButton.get(), RetryLapId},
                                                         {retryCourseButton.get(), RetryCourseId}};
    // Buttons are tried in order and the first hit wins; a click on none of them presses nothing.
    for (const auto& [button, id] : buttons)
        if (button->HitTest(x_, y_, true)) {
            Press(id);
            return;
        }
}

void PauseMenu::KeyDown(int key)
{
    ApplyFocusKey(*this, keyFocus, key, [this](int id) { Press(static_cast<ButtonId>(id)); },
                  [this] { Press(CloseId); });
}

void PauseMenu::GotFocus()
{
    Widget::GotFocus();
    // Every time focus arrives, the ring goes back to close and is hidden.
    keyFocus.Select(CloseId);
    keyFocus.Hide();
    MarkDirty();
}

void PauseMenu::Press(ButtonId id)
{
    // Close is not blocked by a screen change or by an open confirmation, because Close dismisses
    // the confirmation first.
    if (id == CloseId) {
        closeButton->Click();
        Close();
        return;
    }
    // Every other button leads to another screen, or asks before it does.
    if (context.ScreenChanging())
        return;
    if (id == OptionsId) {
        optionsButton->Click();
        // The click happens first. If the flow has no Options target from the pause menu, nothing
        // else changes.
        if (!context.Leads(Screen::PauseMenu, ScreenEvent::Options))
            return;
        // Any open confirmation is dismissed before the menu goes to options, so its answer can no
        // longer act on a pending action.
        CloseConfirmation();
        pendingAction = Options;
        PerformPendingAction();
        return;
    }
    // While a confirmation is open, the asking buttons do nothing, so at most one dialog is opened
    // from here at a time.
    if (confirming)
        return;
    // Only exit, retry lap and retry course reach this point, so any id that is neither exit nor
    // retry lap means RetryCourse.
    const Action action = id == ExitId ? ExitToMenu : id == RetryLapId ? RetryLap : RetryCourse;
    ButtonFor(action).Click();
    AskToConfirm(action);
}

void PauseMenu::AskToConfirm(Action action)
{
    // The action is stored before the dialog opens, because the answer comes back later through
    // Confirmed or Cancelled.
    pendingAction = action;
    confirming = true;
    confirmDialog = ConfirmDialog::Open(context, *this);
    MarkDirty();
}

void PauseMenu::CloseConfirmation()
{
    confirming = false;
    // The member is cleared before Dismiss. If Dismiss reports back through ConfirmationClosed, it
    // finds nothing to clear. A second call with no dialog only resets confirming.
    ConfirmDialog* dialog = confirmDialog;
    confirmDialog = nullptr;
    if (dialog)
        dialog->Dismiss();
}

ImageButton& PauseMenu::ButtonFor(Action action)
{
    switch (action) {
    case RetryLap:
        return *retryLapButton;
    case RetryCourse:
        return *retryCourseButton;
    case Options:
        return *optionsButton;
    case ExitToMenu:
        break;
    }
    // ExitToMenu, and any value outside the enum, falls through to the exit button.
    return *exitButton;
}

void PauseMenu::PerformPendingAction()
{
    // The acted-on button loses its hover so it looks normal at the next opening. The menu is
    // hidden before the action runs.
    confirming = false;
    ImageButton& button = ButtonFor(pendingAction);
    button.hover = false;
    button.Reload();
    HideWidget(*this);
    MarkDirty();
    switch (pendingAction) {
    case RetryLap:
        // Retry lap keeps the course's lap count; retry course resets it to 0 first.
        RetryLapOrCourse(false);
        break;
    case RetryCourse:
        RetryLapOrCourse(true);
        break;
    case Options:
        context.Raise(Screen::PauseMenu, ScreenEvent::Options, this);
        break;
    case ExitToMenu:
        context.Raise(Screen::PauseMenu, ScreenEvent::ExitToMenu, this);
        break;
    }
}

void PauseMenu::ConfirmationClosed(const ConfirmDialog* dialog)
{
    // Only the dialog this menu still holds is forgotten, so a report from an older dialog leaves
    // a newer one in place.
    if (confirmDialog == dialog)
        confirmDialog = nullptr;
}

void PauseMenu::CancelPendingAction()
{
    confirming = false;
    HideAndResume();
}

void PauseMenu::Close()
{
    // Close hides the menu and raises Close whether or not a confirmation was open.
    CloseConfirmation();
    closeButton->hover = false;
    closeButton->Reload();
    HideAndResume();
}

void PauseMenu::HideAndResume()
{
    HideWidget(*this);
    // The menu is hidden first, then the flow is told, with this menu as the source.
    context.Raise(Screen::PauseMenu, ScreenEvent::Close, this);
}

void PauseMenu::RetryLapOrCourse(bool wholeCourse)
{
    PlayerProfile* profile = context.CurrentProfile();
    // Without a current profile, retry course does the same as retry lap.
    if (wholeCourse && profile)
        profile->SetLapCounter(profile->currentCourse, 0);
    // The race is marked as waiting for its countdown before the new lap is dealt and the
    // countdown is shown.
    context.CurrentRace().state.countdownPending = true;
    context.NewLap();
    context.ShowCountdown();
}

}  // namespace Vantro
