#pragma once

#include "framework/widgets/KeyFocus.h"
#include "game/screens/ImageButton.h"

#include <algorithm>

namespace Vantro {

// What the race dialogs take as a click and as the Return key.
struct DialogInput {
    static constexpr int ReturnKey = 13;

    // Left click or left double-click (right and middle buttons do nothing).
    static bool IsClick(int clickCount) { return clickCount == 1 || clickCount == 2; }

    // How far the focus ring reaches outside the rectangle it surrounds, pixels.
    static constexpr int RingReach = 6;

    // A focus stop on `button` whose ring stays inside a dialog `dialogHeight` pixels tall: the
    // dialogs' buttons sit close to their bottom edge, where the ring would be cut off.
    static Zest::KeyFocus::Stop StopWithin(int id, const ImageButton& button, int dialogHeight)
    {
        return {id,
                [&button, dialogHeight] {
                    Zest::Rect r = button.Bounds();
                    r.height = std::min(r.height, dialogHeight - RingReach - r.y);
                    return r;
                },
                {}};
    }
};

}  // namespace Vantro
