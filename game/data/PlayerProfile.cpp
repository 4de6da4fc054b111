/*
 * Forwards reads and writes of a player's progress to the matching CourseRecord. The two Course
 * overloads are the single range check, and every getter and setter goes through them. An
 * out-of-range course therefore makes a setter do nothing and a getter return 0 or false.
 * UpdateProgress recomputes medals and unlocks over the five courses in order.
 */
#include "game/data/PlayerProfile.h"

namespace Vantro {

PlayerProfile::PlayerProfile(std::string name_) : name(std::move(name_)) {}

CourseRecord* PlayerProfile::Course(int course)
{
    // This test is the only guard on the array index, and the const overload repeats it exactly.
    return course >= 0 && course < CourseCount ? &courses[static_cast<std::size_t>(course)] : nullptr;
}

const CourseRecord* PlayerProfile::Course(int course) const
{
    return course >= 0 && course < CourseCount ? &courses[static_cast<std::size_t>(course)] : nullptr;
}

CourseRecord* PlayerProfile::CurrentCourse()
{
    // currentCourse is a public field that is not checked on assignment, so callers must handle a
    // null result.
    return Course(currentCourse);
}

int PlayerProfile::TotalTime(int course) const
{
    const CourseRecord* record = Course(course);
    return record ? record->TotalTime() : 0;
}

int PlayerProfile::TotalScore(int course) const
{
    const CourseRecord* record = Course(course);
    return record ? record->TotalScore() : 0;
}

int PlayerProfile::HighScore(int course) const
{
    const CourseRecord* record = Course(course);
    return record ? record->highScore : 0;
}

bool PlayerProfile::Gold(int course) const
{
    const CourseRecord* record = Course(course);
    return record && record->gold;
}

bool PlayerProfile::Silver(int course) const
{
    const CourseRecord* record = Course(course);
    return record && record->silver;
}

bool PlayerProfile::Bronze(int course) const
{
    const CourseRecord* record = Course(course);
    return record && record->bronze;
}

void PlayerProfile::SetLapTime(int course, int lap, int minutes, int seconds)
{
    // Only the course is checked here; the lap index goes to the record as given.
    if (CourseRecord* record = Course(course)) record->SetLapTime(lap, minutes, seconds);
}

void PlayerProfile::SetLapScore(int course, int lap, int score)
{
    if (CourseRecord* record = Course(course)) record->SetLapScore(lap, score);
}

void PlayerProfile::SetLapWon(int course, int lap, bool won)
{
    if (CourseRecord* record = Course(course)) record->SetLapWon(lap, won);
}

int PlayerProfile::LapCounter(int course) const
{
    const CourseRecord* record = Course(course);
    return record ? record->lapCounter : 0;
}

void PlayerProfile::SetLapCounter(int course, int counter)
{
    // The counter is stored as given, with no range check.
    if (CourseRecord* record = Course(course)) record->lapCounter = counter;
}

void PlayerProfile::SetHighScore(int course, int score)
{
    if (CourseRecord* record = Course(course)) record->highScore = score;
}

void PlayerProfile::UpdateProgress()
{
    // One pass is enough because course k reads the gold of course k-1, which the previous
    // iteration has just refreshed. For example, gold newly earned on course 0 unlocks course 1 in
    // the same call.
    for (std::size_t k = 0; k < courses.size(); ++k) {
        courses[k].UpdateMedals();
        // The flag is assigned, not only raised, so a course locks again if the course before it
        // no longer has gold.
        courses[k].unlocked = k == 0 || courses[k - 1].gold;
    }
}

}  // namespace Vantro
