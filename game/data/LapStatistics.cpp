/*
 * Turns one player's laps, oldest first, into figures per difficulty and per course, and into
 * label and value lines for display. ComputeFigures walks the laps once, skipping laps with no
 * card laid, and feeds each lap into a DifficultyTally and a CourseTally keyed by its numbers. The
 * tallies are then turned into the output figures. Streaks and course runs depend on the laps
 * coming in the order they were played.
 */
#include "game/data/LapStatistics.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Vantro {

namespace {

constexpr int MedalLaps = 3;

bool Counts(const HistoryLap& lap)
{
    // A lap with no card laid is left out of every figure.
    return lap.cardsLaid > 0;
}

struct CourseRun {
    int medalLapsWon = 0;
    bool open = false;
};

// Running totals of one difficulty while the laps are walked in order.
struct DifficultyTally {
    DifficultyFigures figures;
    std::map<int, CourseRun> runs;  // by course

    void Add(const HistoryLap& lap)
    {
        ++figures.lapsPlayed;
        if (lap.won) {
            ++figures.lapsWon;
            ++figures.currentStreak;
            figures.longestStreak = std::max(figures.longestStreak, figures.currentStreak);
        } else {
            figures.currentStreak = 0;
        }
        AddToRun(lap);
    }

    void AddToRun(const HistoryLap& lap)
    {
        CourseRun& run = runs[lap.course];
        // Lap 1 starts a fresh run for its course and drops any unfinished one; laps of a course
        // before its first lap 1 count toward no course or medal.
        if (lap.lapNumber == 1) run = CourseRun{0, true};
        if (!run.open) return;
        if (lap.won && lap.forMedal) ++run.medalLapsWon;
        if (lap.lapNumber != 5) return;
        ++figures.coursesFinished;
        // Laps 1 to 5 with three medal laps won count one finished course and one medal.
        if (run.medalLapsWon >= MedalLaps) ++figures.medalsWon;
        run.open = false;
    }
};

struct CourseTally {
    bool any = false;
    int bestScore = 0;
    int bestTime = 0;
    long long wonTime = 0;
    int wonLaps = 0;
    long long allTime = 0;
    long long cards = 0;

    void Add(const HistoryLap& lap)
    {
        // A higher score wins, and an equal score wins only with a shorter time; the first lap
        // always sets the best.
        if (!any || lap.score > bestScore || (lap.score == bestScore && lap.timeHundredths < bestTime)) {
            bestScore = lap.score;
            bestTime = lap.timeHundredths;
        }
        any = true;
        allTime += lap.timeHundredths;
        cards += lap.cardsLaid;
        if (!lap.won) return;
        wonTime += lap.timeHundredths;
        ++wonLaps;
    }

    CourseFigures Figures() const
    {
        CourseFigures figures{bestScore, bestTime, std::nullopt, std::nullopt};
        if (wonLaps > 0) figures.averageWonTimeHundredths = static_cast<int>(wonTime / wonLaps);
        // There are 6000 hundredths in a minute: 30 cards over 9000 hundredths (1.5 minutes) gives
        // 20.0.
        if (allTime > 0) figures.cardsPerMinute = static_cast<double>(cards) * 6000.0 / static_cast<double>(allTime);
        return figures;
    }
};

std::string Number(int value)
{
    return std::to_string(value);
}

std::string OneDecimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

LapFigures ComputeFigures(const std::vector<HistoryLap>& laps)
{
    std::map<int, DifficultyTally> difficulties;
    std::map<int, CourseTally> courses;
    for (const HistoryLap& lap : laps) {
        if (!Counts(lap)) continue;
        difficulties[lap.difficulty].Add(lap);
        courses[lap.course].Add(lap);
    }
    LapFigures figures;
    for (auto& [difficulty, tally] : difficulties) {
        DifficultyFigures& out = figures.byDifficulty[difficulty] = tally.figures;
        // Integer division rounds down: 2 laps won of 3 gives 66.
        out.winPercent = out.lapsPlayed > 0 ? out.lapsWon * 100 / out.lapsPlayed : 0;
    }
    for (const auto& [course, tally] : courses) figures.byCourse[course] = tally.Figures();
    return figures;
}

std::string LapTimeText(int hundredths)
{
    char text[32];
    // 12345 hundredths gives 12345 / 6000 = 2 minutes, 123 % 60 = 3 seconds and 45 hundredths, so
    // "2:03.45".
    std::snprintf(text, sizeof text, "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}

std::vector<FigureLine> FigureLines(const DifficultyFigures& figures)
{
    return {{"Laps played", Number(figures.lapsPlayed)},
            {"Laps won", Number(figures.lapsWon)},
            {"Laps won, in percent", Number(figures.winPercent) + "%"},
            {"Current winning streak (laps)", Number(figures.currentStreak)},
            {"Longest winning streak (laps)", Number(figures.longestStreak)},
            {"Courses finished (all five laps)", Number(figures.coursesFinished)},
            {"Medals won (three laps or more won)", Number(figures.medalsWon)}};
}

std::vector<FigureLine> FigureLines(const CourseFigures& figures)
{
    const std::string none = "-";
    return {{"Best lap score", Number(figures.bestScore)},
            {"Time of the best lap", LapTimeText(figures.bestTimeHundredths)},
            {"Average time of won laps",
             figures.averageWonTimeHundredths ? LapTimeText(*figures.averageWonTimeHundredths) : none},
            {"Cards laid per minute", figures.cardsPerMinute ? OneDecimal(*figures.cardsPerMinute) : none}};
}

}  // namespace Vantro
