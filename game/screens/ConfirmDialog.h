#pragma once

#include "framework/widgets/KeyFocus.h"
#include "framework/widgets/Widget.h"

#include <memory>

namespace Zest {
class DDImage;
}

namespace Vantro {

class ConfirmDialog;
class ImageButton;
class ScreenContext;

// What a confirmation tells the one who asked (the pause menu).
class ConfirmListener {
public:
    virtual ~ConfirmListener() = default;
    virtual void Confirmed() = 0;
    virtual void Cancelled() = 0;
    // `dialog` is being taken out and deleted; it must not be used after this.
    virtual void ConfirmationClosed(const ConfirmDialog* dialog) = 0;
};

// "Are you sure?" over the pause menu, before retrying or leaving the race.
//
//   OK clicked, or Return (plus the click sound)   ->  listener.Confirmed, dialog deleted
//   cancel clicked, or Escape                      ->  listener.Cancelled, dialog deleted
//
// It takes the focus when shown so that its keys reach it; OK does nothing while a screen
// change fades. By keyboard (KeyFocus) Tab and the arrows move the ring between OK and cancel;
// Return and Space press OK until the ring moves; a press by a held key's repeat is ignored.
class ConfirmDialog : public Zest::Widget {
public:
    static constexpr int X = 272, Y = 252, Width = 256, Height = 96;  // screen pixels
    static constexpr int OkX = 15, OkY = 55;                          // within the dialog
    static constexpr int CancelX = 143, CancelY = 55;

    // Neither `context` nor `listener` is owned; both must outlive the dialog.
    ConfirmDialog(ScreenContext& context, ConfirmListener& listener);
    ~ConfirmDialog() override;

    // Creates the dialog, places it, adds it and shows it. It deletes itself when closed; the
    // returned pointer is not the caller's.
    static ConfirmDialog* Open(ScreenContext& context, ConfirmListener& listener);

    // Gives the dialog the focus (it is the last widget added, so already on top).
    void Show();
    // Takes the dialog out of the widget manager and hands it to the deferred deletion.
    void Dismiss();

    void AddedToManager(Zest::WidgetManager* manager) override;
    void Draw(Zest::Graphics* g) override;
    bool WantsFocus() const override { return true; }
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void KeyDown(int key) override;
    using Zest::Widget::MouseDown;

    Zest::KeyFocus keyFocus;

private:
    enum ButtonId { OkId, CancelId };

    // A hit by the pointer or the keyboard: the button's click, then what it does.
    void Press(ButtonId id);
    void Confirm();

    ScreenContext& context;
    ConfirmListener& listener;
    std::unique_ptr<Zest::DDImage> picture;  // null when missing
    std::unique_ptr<ImageButton> okButton;
    std::unique_ptr<ImageButton> cancelButton;
    bool dismissed = false;
};

}  // namespace Vantro
