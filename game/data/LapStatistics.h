#pragma once

#include "game/data/HistoryLap.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Vantro {

// The figures of one difficulty. Laps in which the player laid no card count nowhere.
//   streaks      consecutive laps won on this difficulty, oldest first; a lap on another
//                difficulty neither adds to nor breaks them
//   a course run the laps of one course and difficulty from a lap numbered 1 on
//   finished     a run's lap numbered 5 is in the history
//   medal        a finished run with three or more of its medal laps won (bronze or better)
struct DifficultyFigures {
    int lapsPlayed = 0;
    int lapsWon = 0;
    int winPercent = 0;  // rounded down; 0 without laps
    int currentStreak = 0;
    int longestStreak = 0;
    int coursesFinished = 0;
    int medalsWon = 0;
};

// The figures of one course, over every difficulty.
struct CourseFigures {
    int bestScore = 0;  // the best lap: the highest score, a tie to the shorter time
    int bestTimeHundredths = 0;
    std::optional<int> averageWonTimeHundredths;  // none without a lap won
    std::optional<double> cardsPerMinute;         // none without lap time
};

struct LapFigures {
    std::map<int, DifficultyFigures> byDifficulty;  // only difficulties with counted laps
    std::map<int, CourseFigures> byCourse;          // only courses with counted laps
};

// One line of the statistics page: what is counted and its value as shown.
struct FigureLine {
    std::string label;
    std::string value;
};

// The figures of `laps` (one player's, oldest first).
LapFigures ComputeFigures(const std::vector<HistoryLap>& laps);

// The page's lines, each labelled with what it counts.
std::vector<FigureLine> FigureLines(const DifficultyFigures& figures);
std::vector<FigureLine> FigureLines(const CourseFigures& figures);

// "m:ss.hh".
std::string LapTimeText(int hundredths);

}  // namespace Vantro
