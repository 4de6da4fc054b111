#pragma once

namespace Vantro {

struct LapEnd;

// What the race hands to the screens: its lap ends and the dialogs it puts up, created, placed,
// added and shown by the screens.
class RaceDialogs {
public:
    virtual ~RaceDialogs() = default;
    // The race's update took the lap's end (once per lap; the race is already paused and held,
    // never called from a mouse handler): record it in the current course, open the lap result
    // dialog at (272, 252), 256 x 96, and save the profiles, telling the player when that fails.
    virtual void LapEnded(const LapEnd& lap) = 0;
    // The end-of-course dialog at (252, 40), 296 x 520.
    virtual void ShowEndOfCourse() = 0;
    // The countdown over the whole window, brought to the front.
    virtual void ShowCountdown() = 0;
};

}  // namespace Vantro
