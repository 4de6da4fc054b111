#include "game/screens/ConfirmDialog.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/match/SoundIds.h"
#include "game/screens/DialogInput.h"
#include "game/screens/GameApp.h"
#include "game/screens/ImageButton.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PlayEffect.h"
#include "game/screens/ScreenTransition.h"

namespace Vantro {

ConfirmDialog::ConfirmDialog(GameApp& app_, PauseMenu& menu_) : app(app_), menu(menu_)
{
    hasTransparencies = true;
}

ConfirmDialog::~ConfirmDialog() = default;

ConfirmDialog* ConfirmDialog::Open(GameApp& app, PauseMenu& menu)
{
    auto* dialog = new ConfirmDialog(app, menu);
    dialog->Resize(X, Y, Width, Height);
    app.AdoptWidget(dialog);
    if (app.widgetManager)
        app.widgetManager->AddWidget(dialog);
    dialog->Show();
    return dialog;
}

void ConfirmDialog::Show()
{
    app.SetFocus(*this);
}

void ConfirmDialog::Dismiss()
{
    if (dismissed)
        return;
    dismissed = true;
    if (menu.confirmDialog == this)
        menu.confirmDialog = nullptr;
    if (widgetManager)
        widgetManager->RemoveWidget(this);
    app.SafeDeleteWidget(this);
}

void ConfirmDialog::AddedToManager(Zest::WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    if (okButton)
        return;
    picture = app.GetImage("media/UI/AreYouSure.png");
    okButton = std::make_unique<ImageButton>(app, OkX, OkY, "media/UI/Ok.png", "media/UI/Okrollover.png");
    cancelButton = std::make_unique<ImageButton>(app, CancelX, CancelY, "media/UI/x.png", "media/UI/xrollover.png");
    okButton->Reload();
    cancelButton->Reload();
}

void ConfirmDialog::Draw(Zest::Graphics* g)
{
    g->DrawImage(picture.get(), 0, 0);
    if (okButton)
        okButton->Draw(*g);
    if (cancelButton)
        cancelButton->Draw(*g);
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
    if (!DialogInput::IsClick(clickCount) || dismissed || !okButton)
        return;
    if (!ScreenTransition::IsRunning(app) && okButton->HitTest(x_, y_, false)) {
        Confirm();
    } else if (cancelButton->HitTest(x_, y_, false)) {
        menu.CancelPendingAction();
        Dismiss();
    }
}

void ConfirmDialog::KeyDown(int key)
{
    if (key != DialogInput::ReturnKey || dismissed || ScreenTransition::IsRunning(app))
        return;
    PlayEffect(app, SoundClick);
    Confirm();
}

void ConfirmDialog::Confirm()
{
    menu.PerformPendingAction();
    Dismiss();
}

}  // namespace Vantro
