/*
 * Stores the five lap results of one course and sums them. Every per-lap access goes through the
 * private Lap lookup, which returns null for an index outside 0 to 4, so the setters then do
 * nothing and the getters give 0 or false. The totals walk all five entries, and entries never set
 * hold zeros. UpdateMedals turns the count of won laps into medals.
 */
#include "game/data/CourseRecord.h"

namespace Vantro {

LapRecord* CourseRecord::Lap(int lap)
{
    return lap >= 0 && lap < LapCount ? &laps[static_cast<std::size_t>(lap)] : nullptr;
}

const LapRecord* CourseRecord::Lap(int lap) const
{
    return lap >= 0 && lap < LapCount ? &laps[static_cast<std::size_t>(lap)] : nullptr;
}

void CourseRecord::SetLapScore(int lap, int score)
{
    if (LapRecord* record = Lap(lap)) record->score = score;
}

void CourseRecord::SetLapTime(int lap, int minutes, int seconds)
{
    if (LapRecord* record = Lap(lap)) {
        record->minutes = minutes;
        record->seconds = seconds;
    }
}

void CourseRecord::SetLapWon(int lap, bool won)
{
    if (LapRecord* record = Lap(lap)) record->won = won;
}

int CourseRecord::LapScore(int lap) const
{
    const LapRecord* record = Lap(lap);
    return record ? record->score : 0;
}

bool CourseRecord::LapWon(int lap) const
{
    const LapRecord* record = Lap(lap);
    return record && record->won;
}

int CourseRecord::LapTime(int lap) const
{
    const LapRecord* record = Lap(lap);
    // A lap of 2 minutes 15 seconds reads as 2 * 60 + 15 = 135 seconds.
    return record ? record->minutes * 60 + record->seconds : 0;
}

int CourseRecord::TotalScore() const
{
    int total = 0;
    for (const LapRecord& lap : laps) total += lap.score;
    return total;
}

int CourseRecord::TotalTime() const
{
    int total = 0;
    for (const LapRecord& lap : laps) total += lap.minutes * 60 + lap.seconds;
    return total;
}

int CourseRecord::LapsWon() const
{
    int won = 0;
    for (const LapRecord& lap : laps) won += lap.won ? 1 : 0;
    return won;
}

int CourseRecord::UpdateMedals()
{
    const int won = LapsWon();
    // The three checks are independent, so 5 laps won sets all three medals, and a lower count on
    // a later call leaves medals already set.
    if (won >= 3) bronze = true;
    if (won >= 4) silver = true;
    if (won == 5) gold = true;
    return won;
}

}  // namespace Vantro
