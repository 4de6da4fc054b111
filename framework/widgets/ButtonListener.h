#pragma once

namespace Zest {

// Receives what the mouse does to buttons. A button names itself by the id its owner gave it,
// so one listener can serve many buttons. Every operation does nothing here.
class ButtonListener {
public:
    virtual ~ButtonListener() = default;

    // The pointer entered, left or moved over the enabled button (x, y relative to the button).
    virtual void ButtonMouseEnter(int) {}
    virtual void ButtonMouseLeave(int) {}
    virtual void ButtonMouseMove(int, int, int) {}
    // A mouse button went down on the enabled button; click counts as for widgets (1 left,
    // 2 left double-click, -1 right, -2 right double-click, 3 middle). The base forwards to
    // the one-argument form.
    virtual void ButtonPress(int id, int) { ButtonPress(id); }
    virtual void ButtonPress(int) {}
    // The click: released over the enabled button while the application has the focus.
    virtual void ButtonDepress(int) {}
    // Once per update step while the enabled button is held with the pointer over it.
    virtual void ButtonDownTick(int) {}
};

}  // namespace Zest
