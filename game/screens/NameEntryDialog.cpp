/*
 * Runs a modal name prompt: a dimmed full-window overlay, a centred picture, OK and cancel
 * buttons, and a child edit field that takes the typing. The controls are built on the first
 * AddedToManager and placed relative to the picture's size. The field is added to and removed from
 * the manager along with the dialog. As the field's EditListener, the dialog filters keys and
 * characters, so Tab, arrows, Return, Space and Escape can drive a ring over the field, OK and
 * cancel. Accepting goes through Accept, which stores the name and runs the callback, then Close,
 * which runs at most once, restores the earlier focus and hands the dialog to SafeDeleteWidget.
 */
#include "game/screens/NameEntryDialog.h"

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/KeyCodes.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/match/SoundIds.h"
#include "game/screens/DialogInput.h"
#include "game/screens/FocusKeys.h"
#include "game/screens/PlayEffect.h"
#include "game/screens/ScreenContext.h"

namespace Vantro {

namespace {

// The name field, in the picture's layout (see PlaceX/PlaceY), pixels.
constexpr int EditAtX = 423;
constexpr int EditAtY = 345;
constexpr int EditWidth = 215;
constexpr int EditHeight = 31;
constexpr int OkAtX = 417;
constexpr int CancelAtX = 547;
constexpr int ButtonsAtY = 411;

}  // namespace

NameEntryDialog::NameEntryDialog(ScreenContext& context_, std::function<void()> accepted_,
                                 std::function<void(const NameEntryDialog*)> closed_)
    : context(context_), accepted(std::move(accepted_)), closed(std::move(closed_))
{
    hasTransparencies = true;
}

NameEntryDialog::~NameEntryDialog()
{
    // The field is owned here, so it is taken out of any manager that still holds it before it is
    // destroyed with the dialog.
    if (edit && edit->widgetManager) edit->widgetManager->RemoveWidget(edit.get());
}

void NameEntryDialog::AddedToManager(Zest::WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    // Everything is built only on the first add; a later add reuses the same controls and only
    // re-adds the field.
    if (!edit) {
        picture = context.GetImage("media/UI/EnterName.jpg");
        const int w = picture ? picture->GetWidth() : 0;
        const int h = picture ? picture->GetHeight() : 0;
        // Each control sits at its layout point minus half the picture size. With a 400-wide
        // picture, OK's x is 417 - 200 = 217 and the picture's left edge is 400 - 200 = 200, so OK
        // sits 17 pixels in. Without a picture, the layout points are used as they stand.
        okButton = std::make_unique<ImageButton>(context.Framework(), PlaceX(OkAtX, w), PlaceY(ButtonsAtY, h), "media/UI/Ok.png",
                                                 "media/UI/Okrollover.png");
        cancelButton = std::make_unique<ImageButton>(context.Framework(), PlaceX(CancelAtX, w), PlaceY(ButtonsAtY, h),
                                                     "media/UI/x.png", "media/UI/xrollover.png");
        okButton->Reload();
        cancelButton->Reload();
        edit = std::make_unique<Zest::EditWidget>(EditId, this);
        edit->Resize(PlaceX(EditAtX, w), PlaceY(EditAtY, h), EditWidth, EditHeight);
        if (Zest::ImageFont* font = context.Font(GameFont::Small)) edit->SetFont(font);
        edit->maxChars = MaxNameChars;
        edit->SetColor(Zest::EditWidget::kBackgroundColor, Zest::Color(0, 0, 128));
        edit->SetColor(Zest::EditWidget::kTextColor, Zest::Color(255, 255, 255));
        edit->SetColor(Zest::EditWidget::kCursorColor, Zest::Color(255, 255, 255));
        edit->SetColor(Zest::EditWidget::kSelectedTextColor, Zest::Color(0, 0, 0));
        keyFocus.SetStops({{FieldId, [this] { return Zest::Rect(edit->x, edit->y, edit->width, edit->height); }, {}},
                           FocusStop(OkId, *okButton), FocusStop(CancelId, *cancelButton)});
    }
    manager->AddWidget(edit.get());
}

void NameEntryDialog::RemovedFromManager(Zest::WidgetManager* manager)
{
    Widget::RemovedFromManager(manager);
    if (edit && edit->widgetManager) manager->RemoveWidget(edit.get());
}

void NameEntryDialog::Show()
{
    context.BringToFront(*this);
    if (!edit) return;
    context.BringToFront(*edit);
    // The previous focus is recorded only when it is not the field itself, so a second Show keeps
    // the earlier widget.
    if (widgetManager && widgetManager->focusWidget != edit.get()) returnFocus = widgetManager->focusWidget;
    context.SetFocus(*edit);
}

void NameEntryDialog::Draw(Zest::Graphics* g)
{
    g->SetColor(Zest::Color(0, 0, 0, DimAlpha));
    g->FillRect(0, 0, width, height);
    if (picture)
        g->DrawImage(picture.get(), PlaceX(CentreX, picture->GetWidth()), PlaceY(CentreY, picture->GetHeight()));
    if (okButton) okButton->Draw(*g);
    if (cancelButton) cancelButton->Draw(*g);
    keyFocus.Draw(*g);
}

void NameEntryDialog::MouseMove(int x_, int y_)
{
    if (okButton) okButton->MouseMove(x_, y_);
    if (cancelButton) cancelButton->MouseMove(x_, y_);
    MarkDirty();
}

void NameEntryDialog::MouseDown(int x_, int y_, int clickCount)
{
    if (done || !edit) return;
    if (clickCount < 0) {
        // The quick path: whatever is typed, even nothing, becomes the new player.
        Accept(edit->text);
        return;
    }
    if (!DialogInput::IsClick(clickCount)) return;
    keyFocus.Hide();
    MarkDirty();
    if (okButton->HitTest(x_, y_, true)) Press(OkId);
    else if (cancelButton->HitTest(x_, y_, true)) Press(CancelId);
}

void NameEntryDialog::Press(StopId id)
{
    if (done || !edit) return;
    if (id == OkId) {
        okButton->Click();
        // With an empty field, OK only clicks and the dialog stays.
        if (!edit->text.empty()) Accept(edit->text);
    } else if (id == CancelId) {
        cancelButton->Click();
        if (context.HasPlayers()) Close();
    }
}

bool NameEntryDialog::RingOnButton() const
{
    return keyFocus.Shown() && keyFocus.CurrentId() != FieldId;
}

bool NameEntryDialog::AllowKey(int, int key)
{
    // Returning true lets the field handle the key; the branches below return false to keep the
    // key from it.
    if (done || ShortcutHeld(*this)) return true;  // the field's keys, as ever
    const bool arrow = key == Zest::KeyLeft || key == Zest::KeyRight;
    const bool press = key == Zest::KeyReturn || key == Zest::KeySpace;
    if (key == Zest::KeyEscape) {
        Press(CancelId);
    } else if (key == Zest::KeyTab || key == Zest::KeyUp || key == Zest::KeyDown || (arrow && RingOnButton())) {
        keyFocus.Key(key, widgetManager && widgetManager->IsShiftDown());
        MarkDirty();
    } else if (press && RingOnButton()) {
        Press(static_cast<StopId>(keyFocus.CurrentId()));
    } else {
        return true;
    }
    return false;
}

bool NameEntryDialog::AllowChar(int, unsigned char)
{
    // Characters reach the field only while the ring is hidden or rests on the field.
    return !RingOnButton();
}

void NameEntryDialog::EditWidgetText(int, const std::string& text)
{
    // Submitting an empty field, or submitting again after closing, is ignored.
    if (done || text.empty()) return;
    PlayEffect(context.Framework(), SoundClick);
    Accept(text);
}

void NameEntryDialog::Accept(const std::string& name)
{
    context.SetCurrentPlayerName(name);
    if (accepted) accepted();
    Close();
}

void NameEntryDialog::Close()
{
    if (done) return;
    done = true;
    // The closed callback runs first, while the dialog is still in the manager.
    if (closed) closed(this);
    if (Zest::WidgetManager* manager = widgetManager) {
        manager->RemoveWidget(this);
        // Taking the field out left the focus with no one, unless the owner already moved it on.
        if (!manager->focusWidget && returnFocus) manager->SetFocus(returnFocus);
    }
    context.Framework().SafeDeleteWidget(this);
}

}  // namespace Vantro
