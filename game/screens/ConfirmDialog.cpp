/*
 * Shows a two-button confirmation over the pause menu and reports the answer to a ConfirmListener.
 * Open builds it, hands it to the framework and adds it to the widget manager. The manager's
 * AddedToManager call loads the picture and buttons and sets the keyboard stops once. Mouse and
 * keyboard both end in Press, which leads to Dismiss; Dismiss tells the listener the dialog is
 * closing, removes it and passes it to deferred deletion. The dismissed flag stops later input
 * from acting twice.
 */
#include "game/screens/ConfirmDialog.h"

#include "framework/app/ZestAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screens/DialogInput.h"
#include "game/screens/FocusKeys.h"
#include "game/screens/ImageButton.h"
#include "game/screens/ScreenContext.h"

namespace Vantro {

ConfirmDialog::ConfirmDialog(ScreenContext& context_, ConfirmListener& listener_)
    : context(context_), listener(listener_)
{
    hasTransparencies = true;
}

ConfirmDialog::~ConfirmDialog() = default;

ConfirmDialog* ConfirmDialog::Open(ScreenContext& context, ConfirmListener& listener)
{
    auto* dialog = new ConfirmDialog(context, listener);
    dialog->Resize(X, Y, Width, Height);
    Zest::ZestAppBase& framework = context.Framework();
    // Dismiss later passes the dialog to SafeDeleteWidget, so the caller never deletes it.
    framework.AdoptWidget(dialog);
    // Without a widget manager, AddedToManager never runs; okButton stays null and every press is
    // ignored.
    if (framework.widgetManager)
        framework.widgetManager->AddWidget(dialog);
    dialog->Show();
    return dialog;
}

void ConfirmDialog::Show()
{
    context.SetFocus(*this);
}

void ConfirmDialog::Dismiss()
{
    // A second Dismiss would notify the listener again and delete the dialog twice.
    if (dismissed)
        return;
    dismissed = true;
    // The listener hears of the close while the pointer is still valid.
    listener.ConfirmationClosed(this);
    if (widgetManager)
        widgetManager->RemoveWidget(this);
    context.Framework().SafeDeleteWidget(this);
}

void ConfirmDialog::AddedToManager(Zest::WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    // Already set up: a re-add keeps the existing buttons and stops.
    if (okButton)
        return;
    picture = context.GetImage("media/UI/AreYouSure.png");
    okButton = std::make_unique<ImageButton>(context.Framework(), OkX, OkY, "media/UI/Ok.png", "media/UI/Okrollover.png");
    cancelButton = std::make_unique<ImageButton>(context.Framework(), CancelX, CancelY, "media/UI/x.png", "media/UI/xrollover.png");
    okButton->Reload();
    cancelButton->Reload();
    keyFocus.SetStops(
        {DialogInput::StopWithin(OkId, *okButton, Height), DialogInput::StopWithin(CancelId, *cancelButton, Height)});
}

void ConfirmDialog::Draw(Zest::Graphics* g)
{
    g->DrawImage(picture.get(), 0, 0);
    if (okButton)
        okButton->Draw(*g);
    if (cancelButton)
        cancelButton->Draw(*g);
    keyFocus.Draw(*g);
}

void ConfirmDialog::MouseMove(int x_, int y_)
{
    if (okButton)
        okButton->MouseMove(x_, y_);
    if (cancelButton)
        cancelButton->MouseMove(x_, y_);
    MarkDirty();
}

void ConfirmDialog::MouseDown(int x_, int y_, int clickCount)
{
    // Both buttons are created together, so a set okButton means cancelButton is set too.
    if (!DialogInput::IsClick(clickCount) || dismissed || !okButton)
        return;
    // Mouse use hides the keyboard ring.
    keyFocus.Hide();
    MarkDirty();
    if (okButton->HitTest(x_, y_, true))
        Press(OkId);
    else if (cancelButton->HitTest(x_, y_, true))
        Press(CancelId);
}

void ConfirmDialog::KeyDown(int key)
{
    // A stop's id becomes a ButtonId; the cancel key maps to the cancel button.
    ApplyFocusKey(*this, keyFocus, key, [this](int id) { Press(static_cast<ButtonId>(id)); },
                  [this] { Press(CancelId); });
}

void ConfirmDialog::Press(ButtonId id)
{
    if (dismissed || !okButton)
        return;
    if (id == OkId) {
        // While a screen change runs, OK is ignored: no click sound, and the dialog stays open.
        if (context.ScreenChanging())
            return;
        okButton->Click();
        Confirm();
        return;
    }
    // Any id other than OK is a cancel.
    cancelButton->Click();
    listener.Cancelled();
    Dismiss();
}

void ConfirmDialog::Confirm()
{
    // The listener acts first; Dismiss then reports the close.
    listener.Confirmed();
    Dismiss();
}

}  // namespace Vantro
