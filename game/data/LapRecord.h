#pragma once

namespace Vantro {

// One lap's result. Its time in seconds is minutes * 60 + seconds.
struct LapRecord {
    int score = 0;
    int minutes = 0;
    int seconds = 0;
    bool won = false;
};

}  // namespace Vantro
