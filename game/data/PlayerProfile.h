#pragma once

#include "game/data/CourseRecord.h"

#include <array>
#include <string>

namespace Vantro {

// One player's progress through the five courses. Course indexes outside 0-4 are ignored by the
// setters and read as 0 or false by the getters.
class PlayerProfile {
public:
    static constexpr int CourseCount = 5;

    explicit PlayerProfile(std::string name);

    int TotalTime(int course) const;
    int TotalScore(int course) const;
    int HighScore(int course) const;
    bool Gold(int course) const;
    bool Silver(int course) const;
    bool Bronze(int course) const;
    void SetLapTime(int course, int lap, int minutes, int seconds);
    void SetLapScore(int course, int lap, int score);
    void SetLapWon(int course, int lap, bool won);
    int LapCounter(int course) const;
    void SetLapCounter(int course, int counter);
    void SetHighScore(int course, int score);

    // Medals of every course from its laps; course 0 is unlocked, each other one by gold on the
    // course before it.
    void UpdateProgress();

    // The course the race works on, or null when `currentCourse` is out of range.
    CourseRecord* CurrentCourse();

    std::string name;
    std::array<CourseRecord, CourseCount> courses;
    int currentCourse = 0;
    bool played = true;

private:
    CourseRecord* Course(int course);
    const CourseRecord* Course(int course) const;
};

}  // namespace Vantro
