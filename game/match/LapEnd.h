#pragma once

namespace Vantro {

// What a lap gave when a hand emptied. The race's update reports it once per lap; the screens
// record it in the current course, save the profiles and show the lap result.
struct LapEnd {
    bool won = false;  // the player's hand emptied while the computer still held cards
    int score = 0;     // points of the lap
    int minutes = 0;   // the lap clock when it ended (hundredths are dropped)
    int seconds = 0;
};

}  // namespace Vantro
