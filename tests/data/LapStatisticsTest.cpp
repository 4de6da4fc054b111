// The statistics page's figures from one player's laps: counts, streaks per difficulty, course
// runs and their medals, best laps and rates, with laps where no card was laid counted nowhere.
#include "game/data/LapStatistics.h"

#include "game/data/LapHistory.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Vantro {
namespace {

// One lap of the fixture, in the order it was raced.
struct Row {
    int difficulty;
    int course;
    int lapNumber;
    bool won;
    int score;
    int time;  // hundredths
    int cards;
    bool forMedal = true;
};

std::vector<HistoryLap> Laps(const std::vector<Row>& rows, const std::string& player = "Ann")
{
    std::vector<HistoryLap> laps;
    std::int64_t when = 1'700'000'000;
    for (const Row& row : rows) {
        laps.push_back(HistoryLap{when += 60, player, row.course, row.difficulty, row.lapNumber, row.won, row.score,
                                  row.time, row.cards, row.won ? 4 : 0, row.forMedal});
    }
    return laps;
}

constexpr int Easy = 0, Normal = 1, Hard = 2;

// Easy: a course-0 run of five laps (W W L W L: three won, bronze), then course 1 from lap 1
// with a lap where no card was laid between two wins, and the run broken off after lap 3.
// Hard, interleaved: W L, then a course-2 run (W W L L W, its second lap no medal lap, so two
// medal laps won: finished without a medal).
const std::vector<Row> Fixture = {
    {Easy, 0, 1, true, 300, 4000, 22},   {Hard, 2, 1, true, 500, 6000, 22},
    {Easy, 0, 2, true, 320, 3000, 22},   {Hard, 2, 2, false, 100, 9000, 12},
    {Easy, 0, 3, false, 120, 5000, 10},  {Easy, 0, 4, true, 320, 2500, 22},
    {Easy, 0, 5, false, 90, 6000, 8},    {Easy, 1, 1, true, 200, 3000, 22},
    {Easy, 1, 2, false, 0, 7000, 0},     {Easy, 1, 3, true, 210, 3000, 22},
    {Hard, 2, 1, true, 510, 6000, 22},   {Hard, 2, 2, true, 520, 6000, 22, false},
    {Hard, 2, 3, false, 50, 6000, 4},    {Hard, 2, 4, false, 50, 6000, 4},
    {Hard, 2, 5, true, 530, 6000, 22},
};

TEST(LapStatisticsTest, FiguresPerDifficultyCountStreaksRunsAndMedalsOfThatDifficultyOnly)
{
    const LapFigures figures = ComputeFigures(Laps(Fixture));
    struct Case {
        int difficulty;
        DifficultyFigures expected;
    } cases[] = {
        // played, won, percent, current streak, longest, finished, medals
        {Easy, {7, 5, 71, 2, 2, 1, 1}},
        {Hard, {7, 4, 57, 1, 2, 1, 0}},
    };
    ASSERT_EQ(figures.byDifficulty.size(), 2u);
    for (const Case& c : cases) {
        const DifficultyFigures& got = figures.byDifficulty.at(c.difficulty);
        const DifficultyFigures& want = c.expected;
        EXPECT_EQ(got.lapsPlayed, want.lapsPlayed) << c.difficulty;
        EXPECT_EQ(got.lapsWon, want.lapsWon) << c.difficulty;
        EXPECT_EQ(got.winPercent, want.winPercent) << c.difficulty;
        EXPECT_EQ(got.currentStreak, want.currentStreak) << c.difficulty;
        EXPECT_EQ(got.longestStreak, want.longestStreak) << c.difficulty;
        EXPECT_EQ(got.coursesFinished, want.coursesFinished) << c.difficulty;
        EXPECT_EQ(got.medalsWon, want.medalsWon) << c.difficulty;
    }
    EXPECT_FALSE(figures.byDifficulty.contains(Normal));
}

TEST(LapStatisticsTest, FiguresPerCourseTakeTheBestLapTheAverageOfWonLapsAndTheRateOfCards)
{
    const LapFigures figures = ComputeFigures(Laps(Fixture));
    struct Case {
        int course;
        int bestScore, bestTime;
        std::optional<int> averageWon;
        double perMinute;
    } cases[] = {
        // Two laps of 320: the shorter, 25.00 s, is the best.
        {0, 320, 2500, (4000 + 3000 + 2500) / 3, 84.0 * 6000 / 20500},
        // The lap without a card (70 s) counts neither in the time nor in the rate.
        {1, 210, 3000, 3000, 44.0 * 6000 / 6000},
        {2, 530, 6000, 6000, 108.0 * 6000 / 45000},
    };
    ASSERT_EQ(figures.byCourse.size(), 3u);
    for (const Case& c : cases) {
        const CourseFigures& got = figures.byCourse.at(c.course);
        EXPECT_EQ(got.bestScore, c.bestScore) << c.course;
        EXPECT_EQ(got.bestTimeHundredths, c.bestTime) << c.course;
        EXPECT_EQ(got.averageWonTimeHundredths, c.averageWon) << c.course;
        ASSERT_TRUE(got.cardsPerMinute) << c.course;
        EXPECT_NEAR(*got.cardsPerMinute, c.perMinute, 1e-9) << c.course;
    }
}

TEST(LapStatisticsTest, LapsWithoutACardLaidCountNowhere)
{
    // Only a lap with no card: no figures at all; a lost lap with no card breaks no streak.
    EXPECT_TRUE(ComputeFigures(Laps({{Easy, 3, 1, false, 0, 5000, 0}})).byDifficulty.empty());
    EXPECT_TRUE(ComputeFigures(Laps({{Easy, 3, 1, false, 0, 5000, 0}})).byCourse.empty());
    const LapFigures figures =
        ComputeFigures(Laps({{Easy, 3, 4, true, 10, 100, 3}, {Easy, 3, 5, false, 0, 5000, 0}, {Easy, 3, 1, true, 10, 100, 3}}));
    EXPECT_EQ(figures.byDifficulty.at(Easy).lapsPlayed, 2);
    EXPECT_EQ(figures.byDifficulty.at(Easy).currentStreak, 2);
    // A run seen without its first lap is not a course finished.
    EXPECT_EQ(figures.byDifficulty.at(Easy).coursesFinished, 0);
    // Without a lap won there is no average to show.
    const LapFigures lost = ComputeFigures(Laps({{Easy, 3, 1, false, 10, 100, 3}}));
    EXPECT_EQ(lost.byCourse.at(3).averageWonTimeHundredths, std::nullopt);
}

TEST(LapStatisticsTest, EachLineIsLabelledWithWhatItCounts)
{
    const LapFigures figures = ComputeFigures(Laps(Fixture));
    const std::vector<FigureLine> easy = FigureLines(figures.byDifficulty.at(Easy));
    const std::vector<FigureLine> course = FigureLines(figures.byCourse.at(0));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Laps played", "7"},
        {"Laps won", "5"},
        {"Laps won, in percent", "71%"},
        {"Current winning streak (laps)", "2"},
        {"Longest winning streak (laps)", "2"},
        {"Courses finished (all five laps)", "1"},
        {"Medals won (three laps or more won)", "1"},
        {"Best lap score", "320"},
        {"Time of the best lap", "0:25.00"},
        {"Average time of won laps", "0:31.66"},
        {"Cards laid per minute", "24.6"},
    };
    std::vector<FigureLine> lines = easy;
    lines.insert(lines.end(), course.begin(), course.end());
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].label, expected[i].first);
        EXPECT_EQ(lines[i].value, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(LapTimeText(61 * 6000 + 5 * 100 + 7), "61:05.07");
    EXPECT_EQ(FigureLines(CourseFigures{})[2].value, "-");
}

TEST(LapStatisticsTest, AResetOrADeletedPlayerLeavesNoFiguresAndTheOthersUnchanged)
{
    namespace fs = std::filesystem;
    const fs::path folder = Zest::Test::ScratchDir() / "history" / "figures";
    fs::remove_all(folder);
    fs::create_directories(folder);
    LapHistory history((folder / "history.db").string());
    for (const HistoryLap& lap : Laps(Fixture, "Ann")) history.AddLap(lap);
    for (const HistoryLap& lap : Laps(Fixture, "Bob")) history.AddLap(lap);
    EXPECT_EQ(ComputeFigures(history.Laps("Bob")).byDifficulty.at(Hard).lapsPlayed, 7);

    history.ForgetPlayer("Ann");
    const LapFigures ann = ComputeFigures(history.Laps("Ann"));
    EXPECT_TRUE(ann.byDifficulty.empty());
    EXPECT_TRUE(ann.byCourse.empty());
    const LapFigures bob = ComputeFigures(history.Laps("Bob"));
    EXPECT_EQ(bob.byDifficulty.at(Easy).lapsPlayed, 7);
    EXPECT_EQ(bob.byDifficulty.at(Hard).medalsWon, 0);
    EXPECT_EQ(bob.byCourse.at(0).bestTimeHundredths, 2500);
}

}  // namespace
}  // namespace Vantro
