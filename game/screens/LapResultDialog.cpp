/*
 * Shows the end-of-lap picture for a won or lost lap with a single OK button, while the race's two
 * cars keep updating underneath. Open creates the dialog on the heap, hands it to the application
 * with AdoptWidget, adds it to the widget manager, and brings it to the front with the focus.
 * AddedToManager then loads the picture, plays the win sound and builds the button. Mouse clicks
 * and focus keys both end in PressOk, which clicks the button and calls Close. Close removes and
 * deletes the dialog and then calls FinishLap, and the closed flag keeps all of this to a single
 * run.
 */
#include "game/screens/LapResultDialog.h"

#include "framework/app/ZestAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/match/Race.h"
#include "game/match/SoundIds.h"
#include "game/screens/DialogInput.h"
#include "game/screens/FocusKeys.h"
#include "game/screens/ImageButton.h"
#include "game/screens/PlayEffect.h"
#include "game/screens/ScreenContext.h"

namespace Vantro {

LapResultDialog::LapResultDialog(ScreenContext& context_, bool won_) : won(won_), context(context_)
{
    // Draw paints only the picture and the button, with no fill behind them, so the widget is
    // flagged as having transparent parts.
    hasTransparencies = true;
}

LapResultDialog::~LapResultDialog() = default;

LapResultDialog* LapResultDialog::Open(ScreenContext& context, bool won)
{
    auto* dialog = new LapResultDialog(context, won);
    dialog->Resize(X, Y, Width, Height);
    Zest::ZestAppBase& framework = context.Framework();
    framework.AdoptWidget(dialog);
    if (framework.widgetManager)
        framework.widgetManager->AddWidget(dialog);
    dialog->Show();
    return dialog;
}

void LapResultDialog::Show()
{
    if (!widgetManager)
        return;
    widgetManager->BringToFront(this);
    widgetManager->SetFocus(this);
}

void LapResultDialog::AddedToManager(Zest::WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    // A second add keeps the existing button, so it neither reloads the picture nor replays the
    // win sound.
    if (okButton)
        return;
    picture = context.GetImage(won ? "media/UI/wonlap.png" : "media/UI/LostLap.png");
    if (won)
        PlayEffect(context.Framework(), SoundLapWon);
    okButton = std::make_unique<ImageButton>(context.Framework(), OkX, OkY, "media/UI/Ok.png", "media/UI/Okrollover.png");
    okButton->Reload();
    // OK is the ring's only stop, so focus keys have nowhere else to move it.
    keyFocus.SetStops({DialogInput::StopWithin(OkId, *okButton, Height)});
}

void LapResultDialog::Draw(Zest::Graphics* g)
{
    g->DrawImage(picture.get(), 0, 0);
    if (okButton)
        okButton->Draw(*g);
    keyFocus.Draw(*g);
}

void LapResultDialog::Update()
{
    Widget::Update();
    if (!visible)
        return;
    Race& race = context.CurrentRace();
    RaceState& state = race.state;
    race.playerCar.Update(&state, state.playerHand.data(), &state.playerStock);
    race.computerCar.Update(&state, state.computerHand.data(), &state.computerStock);
    MarkDirty();
}

void LapResultDialog::MouseMove(int x_, int y_)
{
    if (okButton)
        okButton->MouseMove(x_, y_);
    MarkDirty();
}

void LapResultDialog::MouseDown(int x_, int y_, int clickCount)
{
    if (!DialogInput::IsClick(clickCount))
        return;
    keyFocus.Hide();
    MarkDirty();
    if (okButton && okButton->HitTest(x_, y_, true))
        PressOk();
}

void LapResultDialog::KeyDown(int key)
{
    ApplyFocusKey(*this, keyFocus, key, [this](int) { PressOk(); });
}

void LapResultDialog::PressOk()
{
    // A late key or click is ignored once the dialog has closed or while a screen change is under
    // way, so the lap cannot be finished twice.
    if (closed || context.ScreenChanging())
        return;
    okButton->Click();
    Close();
}

void LapResultDialog::Close()
{
    // Only once, even if a second press arrives before the deletion.
    if (closed)
        return;
    closed = true;
    if (widgetManager)
        widgetManager->RemoveWidget(this);
    context.Framework().SafeDeleteWidget(this);
    // FinishLap runs last, after the dialog is out of the manager and handed to SafeDeleteWidget.
    context.FinishLap();
}

}  // namespace Vantro
