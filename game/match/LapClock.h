#pragma once

namespace Vantro {

// The lap clock, one tick per running update (100 a second). Minutes have no upper bound.
struct LapClock {
    int hundredths = 0;
    int seconds = 0;
    int minutes = 0;

    // The time shown, in hundredths of a second.
    int TotalHundredths() const { return (minutes * 60 + seconds) * 100 + hundredths; }

    void Tick()
    {
        if (++hundredths < 100) return;
        hundredths = 0;
        if (++seconds <= 59) return;
        seconds = 0;
        ++minutes;
    }
};

}  // namespace Vantro
