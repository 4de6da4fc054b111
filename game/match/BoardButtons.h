#pragma once

#include <cstdint>
#include <optional>

namespace Zest {
class Graphics;
}

namespace Vantro {

// The board's three buttons.
enum class BoardButton : std::uint8_t { Pause, Menu, Speaker };

// The pause, menu and speaker buttons and the overlays the board reaches through them; the
// screens own and draw the buttons.
class BoardButtons {
public:
    virtual ~BoardButtons() = default;

    // Rollover pictures (and the rollover sound) of the three buttons.
    virtual void MouseMove(int x, int y) = 0;
    // The button a press at (x, y) hits, looked at in the order pause, menu, speaker; none when
    // it misses all three. Only a look: nothing is clicked.
    virtual std::optional<BoardButton> ButtonAt(int x, int y) = 0;
    // What a click (of the mouse or of the button's key) does to the button itself: the click
    // sound and its picture; the pause button's toggled state is flipped straight back. Returns
    // whether the speaker now shows sound off (false for the other two).
    virtual bool Click(BoardButton button) = 0;

    // The paused picture to the front (it shows while the race is paused and not held).
    virtual void BringPausedOverlayToFront() = 0;
    // Opens the pause menu: clears the menu button's hover, shows the menu, gives it the focus.
    // False when there is no pause menu.
    virtual bool OpenPauseMenu() = 0;
    // Music and sound off (or back on), then the options screen re-reads its settings.
    virtual void SetSilenced(bool silenced) = 0;

    // Called at the end of every board draw: each button's current picture at its position.
    virtual void Draw(Zest::Graphics& g) { (void)g; }
    // Called after every update of the visible board and every press on it, while the race is
    // paused and not held (shown = true: the paused picture visible, to the front, marked dirty)
    // and while it is not paused (shown = false: hidden). Not called while the race is held,
    // when a dialog or menu owns the halt. Never called while the board draws.
    virtual void ShowPausedOverlay(bool shown) { (void)shown; }
};

}  // namespace Vantro
