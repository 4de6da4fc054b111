#pragma once

namespace Vantro {

// What the race dialogs take as a click and as the Return key.
struct DialogInput {
    static constexpr int ReturnKey = 13;

    // Left click or left double-click (right and middle buttons do nothing).
    static bool IsClick(int clickCount) { return clickCount == 1 || clickCount == 2; }
};

}  // namespace Vantro
