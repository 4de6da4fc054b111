#pragma once

#include "framework/widgets/KeyFocus.h"

#include <functional>

namespace Zest {
class Widget;
}

namespace Vantro {

// A key on a screen with a focus ring, through the screen's KeyFocus (Shift as the widget
// manager holds it): Moved redraws the screen, Press calls `press` with the stop's id and Back
// calls `back` (when given). So a key ends in the same press as the screen's click.
void ApplyFocusKey(Zest::Widget& screen, Zest::KeyFocus& focus, int key, const std::function<void(int id)>& press,
                   const std::function<void()>& back = {});

}  // namespace Vantro
