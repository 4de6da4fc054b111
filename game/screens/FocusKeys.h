#pragma once

#include "framework/widgets/KeyFocus.h"

#include <functional>

namespace Zest {
class Widget;
}

namespace Vantro {

// Alt or Ctrl is held: the key is part of a shortcut of the window (Alt+Enter switches the screen
// mode, Ctrl+Alt+D the debug keys), not a press on the screen.
bool ShortcutHeld(const Zest::Widget& screen);

// A key on a screen with a focus ring, through the screen's KeyFocus (Shift as the widget
// manager holds it): Moved redraws the screen, Press calls `press` with the stop's id and Back
// calls `back` (when given). So a key ends in the same press as the screen's click. Nothing
// while a shortcut is held; a held key's repeat only moves the ring.
void ApplyFocusKey(Zest::Widget& screen, Zest::KeyFocus& focus, int key, const std::function<void(int id)>& press,
                   const std::function<void()>& back = {});

}  // namespace Vantro
