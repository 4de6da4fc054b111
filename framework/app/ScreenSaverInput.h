#pragma once

#include "framework/platform/WindowMessage.h"

namespace Zest {

// What ends a run in screen-saver mode. Every window message passes through Handle before the
// window procedure sees it:
//
//   message                                   verdict
//   pointer move to the position last seen    Pass (nothing moved)
//   1st-3rd move to a new position            Swallow (a bumped desk does not end it)
//   4th move to a new position                End
//   mouse button down or double-click         End
//   key down, Alt+key down                    End
//   close                                     End
//   activation lost                           End
//   any input once ended                      Swallow (the close is on its way)
//   anything else                             Pass
//
// There is no password check on this platform and no monitor power-down notice, so End always
// means: close the main window.
class ScreenSaverInput {
public:
    enum class Verdict { Pass, Swallow, End };

    // The pointer's position (window pixels) when the window was made. Without it, the first
    // move only notes where the pointer is.
    void Start(int x, int y);
    void StartWithoutPointer();

    Verdict Handle(const WindowMessage& message);
    bool Ended() const { return ended; }

    // Moves to a new position that are forgiven before the next one ends the screen saver.
    static constexpr int ForgivenMoves = 3;

private:
    Verdict HandleMove(int x, int y);

    bool pointerKnown = false;
    int lastX = 0;
    int lastY = 0;
    int moves = 0;
    bool ended = false;
};

}  // namespace Zest
