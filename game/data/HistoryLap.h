#pragma once

#include <cstdint>
#include <string>

namespace Vantro {

// One lap that ended, as the racing history keeps it.
struct HistoryLap {
    std::int64_t when = 0;      // calendar seconds when the lap ended
    std::string player;         // matched by name
    int course = 0;             // 0-4
    int difficulty = 0;         // 0 Easy, 1 Normal, 2 Hard
    int lapNumber = 0;          // 1-5 within the course
    bool won = false;
    int score = 0;
    int timeHundredths = 0;     // the lap clock when it ended
    int cardsLaid = 0;          // cards the player laid on the centre piles
    int computerCardsLeft = 0;  // hand and stock
    bool forMedal = false;      // the lap is one of the five the course's medal counts

    bool operator==(const HistoryLap&) const = default;
};

}  // namespace Vantro
