/*
 * Builds the racing history's record of the lap that just ended from the race state, its clock and
 * the current profile.
 */
#include "game/screens/HistoryLapOf.h"

#include "game/data/CourseRecord.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ProfileStore.h"
#include "game/match/LapEnd.h"
#include "game/match/Race.h"

namespace Vantro {

std::optional<HistoryLap> HistoryLapOf(Race& race, const LapEnd& lap)
{
    const CourseRecord* course = race.CurrentCourse();
    if (!course) return std::nullopt;
    const RaceState& state = race.state;
    const LapClock& clock = state.clock;
    // For example, 2 min 5 s 37 hundredths gives (2·60 + 5)·100 + 37 = 12537.
    const int hundredths = (clock.minutes * 60 + clock.seconds) * 100 + clock.hundredths;
    // The computer's cards left are counted in its hand plus its stock.
    const int computerLeft = state.CountCards(state.computerHand) + static_cast<int>(state.computerStock.size());
    HistoryLap entry;
    // Only whole seconds are added: 12537 / 100 = 125.
    entry.when = state.dealtAt + hundredths / 100;
    entry.player = race.currentProfile->name;
    entry.course = race.currentProfile->currentCourse;
    // Without a profile store the difficulty is recorded as 1.
    entry.difficulty = race.profiles ? race.profiles->difficulty : 1;
    // This is read before LapEnded records the lap, hence the +1 to give this lap's number.
    entry.lapNumber = course->lapCounter + 1;
    entry.won = lap.won;
    entry.score = lap.score;
    entry.timeHundredths = hundredths;
    entry.cardsLaid = state.cardsLaid;
    entry.computerCardsLeft = computerLeft;
    // The course record keeps five laps and its medal counts the laps won among them.
    entry.forMedal = course->lapCounter >= 0 && course->lapCounter < CourseRecord::LapCount;
    return entry;
}

}  // namespace Vantro
