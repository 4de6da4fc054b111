#pragma once

#include "game/data/DemoSync.h"

#include <cstdint>
#include <functional>

namespace Vantro {

class BoardButtons;
class RaceDialogs;
class RaceKeys;
class RacePictures;
class RaceSounds;

// The seams through which the race reaches the rest of the game. None is owned; any may be null
// (a headless race then plays no sound, loads no picture, shows no dialog, has no buttons).
struct RaceServices {
    RaceSounds* sounds = nullptr;
    RacePictures* pictures = nullptr;
    RaceDialogs* dialogs = nullptr;
    BoardButtons* buttons = nullptr;
    // The keys the player races with; none: the race takes no keys.
    const RaceKeys* keys = nullptr;
    // Outside values (the shuffle's time seed) pass through it; null means no demo route.
    DemoSync* sync = nullptr;
    // Whole seconds of the calendar time; the system's clock when empty.
    std::function<std::int64_t()> calendarSeconds;
};

}  // namespace Vantro
