#include "tests/match/RaceFixture.h"
#include "tests/match/ScriptedPlayer.h"

namespace Vantro::Test {
namespace {

// Five laps against the real computer on fixed shuffles (each deal seeded by its own second),
// driven only by the board's update and mouse handlers, the way the screens drive them.
class CourseTest : public RaceTest {
protected:
    CourseTest()
    {
        race.services.calendarSeconds = [this] { return seconds++; };
        levels.LoadFromBytes("<Levels><C thinktime='300' movetime='1.0'/><C thinktime='200' movetime='1.5'/>"
                             "<C thinktime='150' movetime='2'/><C thinktime='100' movetime='2.5'/>"
                             "<C thinktime='60' movetime='3'/></Levels>");
    }

    // Runs course `course` to its end-of-course dialog; false if it never got there.
    bool RunCourse(int course, int reaction)
    {
        ScriptedPlayer player(race, board, reaction);
        Ann().currentCourse = course;
        race.StartCourse(course);
        race.NewLap();
        race.ShowCountdown();
        std::size_t laps = 0;
        for (int update = 0; update < 5 * 60 * 100 * 5; ++update) {
            if (seams.countdowns > 0) {  // the countdown ends
                seams.countdowns = 0;
                race.ResumeRace();
            }
            board.Update();
            player.Update();
            if (seams.lapEnds.size() > laps) {  // the screens record and save, then the dialog's OK
                race.RecordLap(seams.lapEnds[laps++]);
                profiles.Save();
                race.FinishLap();
            }
            if (seams.endOfCourse) return true;
        }
        return false;
    }

    PlayerProfile& Ann() { return *race.currentProfile; }
};

TEST_F(CourseTest, QuickPlayerEarnsMedalsByLapsWonAndGoldUnlocksTheNextCourse)
{
    struct Case {
        std::int64_t firstSecond;
        std::vector<bool> results;
        bool silver, gold;
    } cases[] = {
        {1000, {true, true, true, true, true}, true, true},
        {1220, {true, true, true, false, true}, true, false},  // stuck in lap 4 while the computer went on
    };
    for (const Case& c : cases) {
        seconds = c.firstSecond;
        seams = RecordingSeams();
        Ann().courses = {};
        ASSERT_TRUE(RunCourse(0, 20));
        const CourseRecord& course = Ann().courses[0];
        EXPECT_EQ(course.lapCounter, 5);
        EXPECT_EQ(seams.lapResults, c.results);
        EXPECT_TRUE(course.bronze);
        EXPECT_EQ(course.silver, c.silver);
        EXPECT_EQ(course.gold, c.gold);
        EXPECT_EQ(course.highScore, course.TotalScore());
        EXPECT_GT(course.TotalScore(), 5 * 22);
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(course.LapWon(j), c.results[static_cast<std::size_t>(j)]);
            EXPECT_GT(course.LapTime(j), 0);
        }
        EXPECT_TRUE(Ann().courses[0].unlocked);
        EXPECT_EQ(Ann().courses[1].unlocked, c.gold);
        EXPECT_FALSE(Ann().courses[2].unlocked);
        EXPECT_EQ(race.strength.thinkTime, 300 - 50);

        // The store was written at every lap end: the file holds the five laps (the last save
        // came before FinishLap counted the fifth lap).
        ProfileStore saved("profiles.xml");
        ASSERT_TRUE(saved.Load());
        EXPECT_EQ(saved.GetPlayer(0).courses[0].TotalScore(), course.TotalScore());
        EXPECT_EQ(saved.GetPlayer(0).courses[0].lapCounter, 4);
    }
}

TEST_F(CourseTest, SlowPlayerLosesToAFastComputerAndEarnsNothing)
{
    profiles.difficulty = 2;
    ASSERT_TRUE(RunCourse(4, 400));
    const CourseRecord& course = Ann().courses[4];
    EXPECT_EQ(course.LapsWon(), 0);
    EXPECT_FALSE(course.bronze);
    EXPECT_EQ(seams.lapResults, std::vector<bool>(5, false));
    EXPECT_EQ(course.highScore, course.TotalScore());
    EXPECT_FALSE(Ann().courses[1].unlocked);
}

TEST_F(CourseTest, TheSameSecondsReplayTheSameCourse)
{
    ASSERT_TRUE(RunCourse(1, 120));
    const CourseRecord first = Ann().courses[1];
    std::vector<bool> firstResults = seams.lapResults;

    seams = RecordingSeams();
    seconds = 1000;
    Ann().courses[1] = CourseRecord();
    race.strength = ComputerStrength();
    race.computer = ComputerOpponent();
    race.state.chain = 0;
    race.state.clock = LapClock();
    ASSERT_TRUE(RunCourse(1, 120));
    EXPECT_EQ(seams.lapResults, firstResults);
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(Ann().courses[1].LapScore(j), first.LapScore(j)) << j;
        EXPECT_EQ(Ann().courses[1].LapTime(j), first.LapTime(j)) << j;
    }
}

}  // namespace
}  // namespace Vantro::Test
