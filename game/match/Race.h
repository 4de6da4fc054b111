#pragma once

#include "game/match/CardSlot.h"
#include "game/match/ComputerOpponent.h"
#include "game/match/ComputerStrength.h"
#include "game/match/LapEnd.h"
#include "game/match/RaceCar.h"
#include "game/match/RaceServices.h"
#include "game/match/RaceState.h"
#include "game/match/SidePile.h"

#include <optional>

namespace Vantro {

class LapReplay;
class LevelData;
class PlayerProfile;
class ProfileStore;

// Everything the race works on, kept together for the whole run, and the race-flow operations
// between laps. The application owns one and forwards its NewLap, FinishLap, ShowCountdown,
// ResumeRace and TickUpdateCounter to it.
//
//   course start -> NewLap -> ShowCountdown -> (countdown ends) ResumeRace -> running
//   an empty hand -> the next Update returns the LapEnd -> the screens record it (RecordLap),
//   save and show the lap result -> FinishLap -> NewLap ... or, after the fifth lap, end of course
class Race {
public:
    static constexpr int LeftPileX = 332, RightPileX = 454, PileY = 260;
    static constexpr int LeftSideX = 271, RightSideX = 515;
    static constexpr int LapsPerCourse = 5;
    static constexpr int UpdateCounterWrap = 6000;

    // The store and the level data are not owned and may be null (no profiles, default timings).
    Race(RaceServices services, ProfileStore* profiles, const LevelData* levels);

    // Resets the table for a new lap: flags for the countdown, fresh shuffle and deal, score and
    // clock to zero, cars to the start line.
    void NewLap();
    // NewLap on a deck given in dealt order (52 values) instead of a shuffle.
    void NewLapDealt(const std::vector<int>& deck);
    // Counts the finished lap, speeds the computer up, and starts the next lap with its
    // countdown or ends the course (best score, medals, unlocks, the end-of-course dialog).
    void FinishLap();
    // Puts up the countdown if the lap still waits for one.
    void ShowCountdown();
    // Lets the race run: clears the paused and held flags.
    void ResumeRace();
    // Wraps the shared update counter at 6000.
    void TickUpdateCounter();
    // One update of the race, run by the board once per update (`shown`: the board is visible):
    //   1 the shared counter wraps (shown only)   2 a hand empty: the lap's end is taken, once
    //   3 running: counter + 1, the computer's step (its play ends the chain), the lap clock
    //   4 cards slide in from the stocks   5 popups rise and fade   6 the cars (not paused)
    // Returns the lap's end on the update that takes it; the caller hands it to the screens.
    // With a `replay` (not owned), the moves come from it: before the update, the plays and flips
    // logged since the last one, and in step 3 its computer plays instead of the opponent's.
    std::optional<LapEnd> Update(bool shown, LapReplay* replay = nullptr);
    // The log of the lap whose end the race has taken; null while a lap runs. Its bytes are what
    // a best lap keeps to be shown again.
    const LapLog* FinishedLapLog() const;
    // Writes `lap` into the current lap of the current course: score, minutes, seconds, won
    // (nothing without a current course).
    void RecordLap(const LapEnd& lap);
    // What starting course `course` does to the race, once the current player's current course
    // is set to it (and NewLap run if it changed): paused and held, a finished course starts
    // over, the computer's strength from the level data and the difficulty.
    void StartCourse(int course);

    // The lap the race is run on: lap (lap counter) of the current course of the current
    // player; null when there is no player or the course is complete.
    class CourseRecord* CurrentCourse() const;
    // Sets the current player (may be null); not owned, it lives in the profile store.
    void SetCurrentProfile(PlayerProfile* profile) { currentProfile = profile; }

    RaceServices services;
    ProfileStore* profiles;
    const LevelData* levels;
    PlayerProfile* currentProfile = nullptr;
    RaceState state;
    CardSlot leftPile;
    CardSlot rightPile;
    SidePile leftSide;
    SidePile rightSide;
    RaceCar playerCar;
    RaceCar computerCar;
    ComputerStrength strength;  // the computer's thinkTime and moveSpeed
    ComputerOpponent computer;  // the computer's decision counter and travelling card
    int updateCounter = 0;

private:
    void ClearTable();
    void DealAndLineUp();
};

}  // namespace Vantro
