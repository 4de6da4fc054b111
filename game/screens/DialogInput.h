#pragma once

#include "framework/widgets/KeyFocus.h"

namespace Vantro {

// What the race dialogs take as a click and as the Return key.
struct DialogInput {
    static constexpr int ReturnKey = 13;

    // Left click or left double-click (right and middle buttons do nothing).
    static bool IsClick(int clickCount) { return clickCount == 1 || clickCount == 2; }

    // A key on a dialog whose only button is OK (`focus` holds that one stop): true when it
    // presses OK (Return or Space, not a held key's repeat); Tab and the arrows only show the ring.
    static bool PressesOk(Zest::KeyFocus& focus, int key, bool shift, bool repeated)
    {
        const Zest::KeyFocus::Outcome outcome = focus.Key(key, shift).outcome;
        return outcome == Zest::KeyFocus::Outcome::Press && !repeated;
    }
};

}  // namespace Vantro
