#pragma once

#include "framework/widgets/EditListener.h"
#include "framework/widgets/KeyFocus.h"
#include "framework/widgets/Widget.h"
#include "game/screens/ImageButton.h"

#include <functional>
#include <memory>
#include <string>

namespace Zest {
class DDImage;
class EditWidget;
}  // namespace Zest

namespace Vantro {

class ScreenContext;

// Asks for a new player's name over the whole window (dimmed black at alpha 128), with the
// name picture centred on (400, 300), a name field of at most 14 characters, OK and cancel.
//
//   input                      what happens
//   OK, or Return (sound 5)    with a name: it becomes the current player name, the owner adds
//                              the player, and the dialog closes
//   cancel                     closes, unless no player exists yet (a first one must be named)
//   right click anywhere       adds a player with the field's text, even empty, and closes
//   Escape                     as cancel
//   Tab, Shift+Tab             the ring (KeyFocus) over the field, OK and cancel; Return or Space
//                              on OK or cancel presses it, arrows then move the ring, and
//                              characters are not typed; on the field keys edit as ever
//
// The field has the focus while the dialog is up; when the dialog closes the focus goes back to
// the widget that had it before, unless the dialog's own action gave it to another.
// Created with new for each use; it removes itself from the widget manager and goes to
// SafeDeleteWidget when it closes.
class NameEntryDialog : public Zest::Widget, public Zest::EditListener {
public:
    static constexpr int EditId = 1;
    static constexpr int MaxNameChars = 14;
    static constexpr int CentreX = 400;  // the picture's centre
    static constexpr int CentreY = 300;
    static constexpr int DimAlpha = 128;

    // `context` is not owned. `accepted` runs when a name has been given (it is the context's
    // current player name by then); `closed` runs once when the dialog closes, with the dialog.
    // Either may be empty.
    NameEntryDialog(ScreenContext& context, std::function<void()> accepted,
                    std::function<void(const NameEntryDialog*)> closed);
    ~NameEntryDialog() override;

    // Loads the picture and the buttons and adds the name field.
    void AddedToManager(Zest::WidgetManager* manager) override;
    // Takes the name field out too.
    void RemovedFromManager(Zest::WidgetManager* manager) override;
    void Draw(Zest::Graphics* g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    using Zest::Widget::MouseDown;
    void EditWidgetText(int id, const std::string& text) override;
    // The keys that belong to the dialog rather than the field (see above).
    bool AllowKey(int id, int key) override;
    bool AllowChar(int id, unsigned char character) override;

    // Brings the dialog, then the name field, to the front and gives the field the focus.
    void Show();

    // Top-left corner of a control placed at (`atX`, `atY`) in the layout of a picture
    // `pictureWidth` x `pictureHeight` (pixels); halves are integer divisions.
    static int PlaceX(int atX, int pictureWidth) { return atX - pictureWidth / 2; }
    static int PlaceY(int atY, int pictureHeight) { return atY - pictureHeight / 2; }

    // None before the dialog is added to the widget manager.
    std::unique_ptr<Zest::EditWidget> edit;
    std::unique_ptr<ImageButton> okButton;
    std::unique_ptr<ImageButton> cancelButton;
    Zest::KeyFocus keyFocus;

private:
    enum StopId { FieldId, OkId, CancelId };

    // A hit by the pointer or the keyboard on OK or cancel: its click, then what it does.
    void Press(StopId id);
    // The ring is shown on OK or cancel: keys go to that button, not the field.
    bool RingOnButton() const;
    void Accept(const std::string& name);
    void Close();

    ScreenContext& context;
    std::function<void()> accepted;
    std::function<void(const NameEntryDialog*)> closed;
    std::unique_ptr<Zest::DDImage> picture;  // null when missing
    Zest::Widget* returnFocus = nullptr;  // not owned; may have left the manager by then
    bool done = false;
};

}  // namespace Vantro
