#pragma once

#include <cstdint>
#include <optional>

namespace Vantro {

// Where the keyboard's highlight can stand on the race board: the five hand slots (the lower
// row, left to right), then the piles row left to right.
enum class CursorPlace : std::uint8_t {
    Hand1,
    Hand2,
    Hand3,
    Hand4,
    Hand5,
    LeftSide,
    LeftPile,
    RightPile,
    RightSide,
};

// The player's hold on the race through the keyboard, beside the mouse's PlayerGrip.
struct KeyboardGrip {
    std::optional<int> pendingSlot;  // hand slot (0-4) whose card fits both piles and waits for a pile key
    std::optional<int> pickedSlot;   // hand slot (0-4) whose card the highlight has picked up
    bool cursorShown = false;        // the highlight is drawn
    CursorPlace cursorAt = CursorPlace::Hand1;

    // What a new deal, or a mouse press, leaves of it: the cards let go, the highlight where it was.
    void LetGo()
    {
        pendingSlot.reset();
        pickedSlot.reset();
    }
};

}  // namespace Vantro
