#pragma once

#include "framework/types/Rect.h"

#include <functional>
#include <vector>

namespace Zest {

class Graphics;

// Draws the keyboard's focus ring around `around` (drawing coordinates): a gold band between two
// dark edges, four pixels outside the rectangle, so it shows on light and dark backgrounds alike.
void DrawFocusRing(Graphics& g, const Rect& around);

// The keyboard's way over a screen's buttons: an ordered list of stops (reading order), one of
// which is current, and a ring drawn around it once a key has been pressed on the screen.
//
//   key                     ring hidden                      ring shown
//   Tab, Right, Down        shows it on the current stop     next available stop (wraps)
//   Shift+Tab, Left, Up     shows it on the current stop     previous available stop (wraps)
//   Return, Space           Press on the current stop        Press on the current stop
//                           (only when it is available)      (moved on when it is not)
//   Escape                  Back                             Back
//
// The current stop starts as the first available one, which is the screen's default button.
// The screen turns Press and Back into its own button presses, so a key does exactly what a click
// does; a mouse press (or the screen shown again) hides the ring.
class KeyFocus {
public:
    struct Stop {
        int id = 0;                         // the screen's name for the button
        std::function<Rect()> bounds;       // where the ring goes, drawing coordinates
        std::function<bool()> available;    // empty: always; a stop not available is skipped
    };

    enum class Outcome { Ignored, Moved, Press, Back };
    struct Result {
        Outcome outcome = Outcome::Ignored;
        int id = -1;  // the stop pressed (Press), else -1
    };

    // Replaces the stops (in reading order); the ring hides and the first available becomes current.
    void SetStops(std::vector<Stop> stops);
    Result Key(int key, bool shift);
    // Makes the stop with `id` current (when it exists) without showing the ring.
    void Select(int id);
    void Hide() { shown = false; }
    bool Shown() const { return shown; }
    // The current stop's id, or -1 when no stop is available.
    int CurrentId() const;
    // The ring around the current stop, only while shown.
    void Draw(Graphics& g) const;
    // Where Draw puts the ring (the current stop's bounds); empty while hidden.
    Rect RingBounds() const;

private:
    bool Available(int index) const;
    int FirstAvailable() const;
    int Step(int from, int direction) const;
    int Settled() const;

    std::vector<Stop> stops;
    int current = 0;
    bool shown = false;
};

}  // namespace Zest
