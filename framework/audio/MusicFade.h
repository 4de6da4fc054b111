#pragma once

namespace Zest {

// One song's volume and fade, advanced once per update: the volume moves by the step, stops at
// the cap going up and at 0 going down. Steps add up in floating point, so a value within a
// hair of the cap or of 0 counts as there: a speed of 0.01 takes exactly 100 updates.
struct MusicFade {
    double volume = 0.0;
    double step = 0.0;  // 0: not fading
    double cap = 1.0;

    // Advances one update; true when a fade down has just reached 0.
    bool Advance()
    {
        constexpr double EPSILON = 1e-9;
        if (step == 0.0)
            return false;
        volume += step;
        if (volume >= cap - EPSILON) {
            volume = cap;
            step = 0.0;
        } else if (volume <= EPSILON) {
            volume = 0.0;
            step = 0.0;
            return true;
        }
        return false;
    }
};

}  // namespace Zest
