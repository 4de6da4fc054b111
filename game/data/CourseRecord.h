#pragma once

#include "game/data/LapRecord.h"

#include <array>
#include <string>

namespace Vantro {

// One course of one player: five laps, the lap being raced, the best total and the medals.
// Lap indexes outside 0-4 are ignored by the setters and read as 0 or false by the getters.
class CourseRecord {
public:
    static constexpr int LapCount = 5;

    void SetLapScore(int lap, int score);
    void SetLapTime(int lap, int minutes, int seconds);
    void SetLapWon(int lap, bool won);
    int LapScore(int lap) const;
    bool LapWon(int lap) const;
    int LapTime(int lap) const;  // seconds

    int TotalScore() const;
    int TotalTime() const;  // seconds
    int LapsWon() const;
    // Sets bronze at 3 laps won, silver at 4, gold at 5; never clears a medal. Returns laps won.
    int UpdateMedals();

    bool unlocked = false;
    std::string name;
    std::array<LapRecord, LapCount> laps;
    int lapCounter = 0;  // the lap being raced; 5 once the course is complete
    int highScore = 0;
    bool gold = false;
    bool silver = false;
    bool bronze = false;

private:
    LapRecord* Lap(int lap);
    const LapRecord* Lap(int lap) const;
};

}  // namespace Vantro
