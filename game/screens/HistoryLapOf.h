#pragma once

#include "game/data/HistoryLap.h"

#include <optional>

namespace Vantro {

class Race;
struct LapEnd;

// The history's record of the lap that just ended in `race` (before the race moves to the next
// lap): the current player, course, difficulty and lap number, the lap's result, its clock to the
// hundredth, the player's cards laid and the computer's cards left in hand and stock. "When" is the
// calendar second that seeded the lap's shuffle, which came through the demo route, plus the lap's
// clock, so a replayed demo records the same laps. None without a current player and course.
std::optional<HistoryLap> HistoryLapOf(Race& race, const LapEnd& lap);

}  // namespace Vantro
