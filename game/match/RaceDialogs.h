#pragma once

#include <string>

namespace Vantro {

// The dialogs the race puts up, created, placed, added and shown by the screens.
class RaceDialogs {
public:
    virtual ~RaceDialogs() = default;
    // The lap result dialog at (272, 252), 256 x 96.
    virtual void ShowLapResult(bool won) = 0;
    // The end-of-course dialog at (252, 40), 296 x 520.
    virtual void ShowEndOfCourse() = 0;
    // The countdown over the whole window, brought to the front.
    virtual void ShowCountdown() = 0;
    // A message box telling the player that their progress could not be saved (`text` says why);
    // the race goes on.
    virtual void ShowSaveFailure(const std::string& text) = 0;
};

}  // namespace Vantro
