#pragma once

namespace Vantro {

// The player's hold on a hand card while it is dragged with the mouse.
struct PlayerGrip {
    bool dragging = false;  // a player card is held
    int slot = 0;           // player hand slot (0-4) whose first card is held
    int offsetX = 0;        // mouse position minus card position when the drag began, pixels
    int offsetY = 0;
};

}  // namespace Vantro
