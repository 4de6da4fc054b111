/*
 * Checks how progress and the lap cycle evolve. CourseRecord turns laps won into medals, and
 * PlayerProfile unlocks courses and ignores out-of-range indexes. ComputerStrength derives think
 * time and move speed from level data and difficulty, and RaceCar picks sprite frames and limits
 * its run by cards laid. The RaceFlowTest cases drive a live Race through the RaceTest fixture,
 * whose recording seams count the countdowns and end-of-course dialogs each step asks for.
 */
#include "tests/match/RaceFixture.h"

#include "game/match/RaceCar.h"

namespace Vantro::Test {
namespace {

// Marks laps 0 to wins-1 won on a fresh record and leaves the medal flags alone, so callers must
// still run UpdateMedals or UpdateProgress before reading them.
CourseRecord CourseWithWins(int wins)
{
    CourseRecord course;
    for (int j = 0; j < wins; ++j) course.SetLapWon(j, true);
    return course;
}

TEST(ProgressTest, MedalsFollowLapsWonAndAreNeverTakenBack)
{
    // The rows show the thresholds: 0 or 2 wins give no medal, 3 gives bronze, 4 adds silver, 5
    // adds gold, and UpdateMedals returns the number of laps won.
    struct Case {
        int wins;
        bool bronze, silver, gold;
    } cases[] = {{0, false, false, false}, {2, false, false, false}, {3, true, false, false},
                 {4, true, true, false},   {5, true, true, true}};
    for (const Case& c : cases) {
        CourseRecord course = CourseWithWins(c.wins);
        EXPECT_EQ(course.UpdateMedals(), c.wins);
        EXPECT_EQ(course.bronze, c.bronze) << c.wins;
        EXPECT_EQ(course.silver, c.silver) << c.wins;
        EXPECT_EQ(course.gold, c.gold) << c.wins;
    }
    // Medals only accumulate: after gold at 5 wins, clearing every win makes UpdateMedals count 0
    // yet gold stays set.
    CourseRecord replayed = CourseWithWins(5);
    replayed.UpdateMedals();
    for (int j = 0; j < 5; ++j) replayed.SetLapWon(j, false);
    EXPECT_EQ(replayed.UpdateMedals(), 0);
    EXPECT_TRUE(replayed.gold);
}

TEST(ProgressTest, GoldUnlocksOnlyTheNextCourse)
{
    PlayerProfile player("Ann");
    player.courses[0] = CourseWithWins(5);
    player.courses[1] = CourseWithWins(4);
    player.courses[2] = CourseWithWins(5);
    player.UpdateProgress();
    // Each flag follows the previous course's gold, not the course's own record. 1 opens from 0's
    // gold, 2 stays shut after 1's silver despite its own gold, 3 opens from 2's gold and 4 stays
    // shut; course 0 is expected open.
    const bool unlocked[] = {true, true, false, true, false};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(player.courses[static_cast<std::size_t>(k)].unlocked, unlocked[k]) << k;
}

TEST(ProgressTest, RecordsIgnoreIndexesOutOfRange)
{
    PlayerProfile player("Ann");
    // -1 and 5 lie just outside the five courses and five laps, so every setter must ignore them
    // and every getter answer 0 or false.
    for (int bad : {-1, 5}) {
        player.SetLapScore(bad, 0, 10);
        player.SetLapScore(0, bad, 10);
        player.SetLapCounter(bad, 3);
        EXPECT_EQ(player.HighScore(bad), 0);
        EXPECT_FALSE(player.Gold(bad));
        EXPECT_EQ(player.courses[0].LapScore(bad), 0);
    }
    // Lap 4 is the last valid index; 1 minute 35 seconds totals 1 * 60 + 35 = 95 seconds.
    player.SetLapScore(0, 4, 7);
    player.SetLapTime(0, 4, 1, 35);
    EXPECT_EQ(player.TotalScore(0), 7);
    EXPECT_EQ(player.TotalTime(0), 95);
}

TEST(ComputerStrengthTest, CourseStartScalesTheLevelByDifficultyAndKeepsBothNumbersUsable)
{
    LevelData levels("levels.xml");
    levels.LoadFromBytes("<L><C thinktime='801' movetime='1.5'/><C thinktime='1' movetime='2'/>"
                         "<C thinktime='9' movetime='-2'/><C thinktime='9' movetime='1e39'/></L>");
    // Difficulty 0 doubles think time and halves speed, 1 keeps both, 2 halves think time and
    // doubles speed. A think time below 1 becomes 1, and a speed that is not positive or too large
    // for float falls back to 0.5.
    struct Case {
        int course, difficulty;
        int think;
        float move;
    } cases[] = {
        {0, 0, 1602, 0.75f}, {0, 1, 801, 1.5f}, {0, 2, 400, 3.0f},  // Hard halves 801 down to 400
        {1, 2, 1, 4.0f},                                             // 1 / 2 would be 0
        {4, 1, 1, 0.5f},    // no entry in the file: think 0 becomes 1, move 0 the default 0.5
        {4, 2, 1, 0.5f},    // 0 doubled is still no speed
        {2, 1, 9, 0.5f},    // a negative speed
        {3, 0, 18, 0.5f},   // a speed past the range of float
        {7, 1, 800, 0.5f},                                           // no such course: the defaults
    };
    for (const Case& c : cases) {
        ComputerStrength strength;
        strength.SetForCourse(levels, c.course, c.difficulty);
        EXPECT_EQ(strength.thinkTime, c.think) << c.course << "/" << c.difficulty;
        EXPECT_FLOAT_EQ(strength.moveSpeed, c.move) << c.course << "/" << c.difficulty;
    }
    // Easy doubles the slowest think times to the slowest possible, never past it.
    LevelData slow("levels.xml");
    slow.LoadFromBytes("<L><C thinktime='2000000000' movetime='1'/><C thinktime='1073741823' movetime='1'/></L>");
    // Doubling 2000000000 would overflow int, so Easy clamps it to 0x7fffffff; Hard still halves
    // it to 1000000000 and doubles speed 1 to 2.
    const Case slowCases[] = {
        {0, 0, 0x7fffffff, 0.5f}, {0, 2, 1000000000, 2.0f},
        {1, 0, 2147483646, 0.5f},  // the largest time that still doubles
    };
    for (const Case& c : slowCases) {
        ComputerStrength strength;
        strength.SetForCourse(slow, c.course, c.difficulty);
        EXPECT_EQ(strength.thinkTime, c.think) << c.course << "/" << c.difficulty;
        EXPECT_FLOAT_EQ(strength.moveSpeed, c.move) << c.course << "/" << c.difficulty;
    }

    // Difficulty 3 lies outside 0 to 2, and the call leaves the think time it found untouched.
    ComputerStrength unknown;
    unknown.thinkTime = 300;
    unknown.SetForCourse(levels, 0, 3);
    EXPECT_EQ(unknown.thinkTime, 300);

    // One SpeedUpAfterLap takes think time 12 to 2 and sets speed to 0.6; a second call stops at
    // the floor of 1, and the two ApplyStall calls leave it there.
    ComputerStrength tiring;
    tiring.thinkTime = 12;
    tiring.SpeedUpAfterLap();
    EXPECT_EQ(tiring.thinkTime, 2);
    EXPECT_FLOAT_EQ(tiring.moveSpeed, 0.6f);
    tiring.SpeedUpAfterLap();
    EXPECT_EQ(tiring.thinkTime, 1);
    tiring.ApplyStall(false);
    EXPECT_EQ(tiring.thinkTime, 1);
    tiring.ApplyStall(true);
    EXPECT_EQ(tiring.thinkTime, 1);

    // A stall running when a course starts: the new course's numbers hold once it ends.
    ComputerStrength stuck;
    // The stall begun here ends after SetForCourse, and ending it restores course 0's difficulty-1
    // values 801 and 1.5 rather than the numbers held before the stall.
    stuck.ApplyStall(false);
    stuck.SetForCourse(levels, 0, 1);
    stuck.ApplyStall(true);
    EXPECT_EQ(stuck.thinkTime, 801);
    EXPECT_FLOAT_EQ(stuck.moveSpeed, 1.5f);
}

using RaceFlowTest = RaceTest;

TEST_F(RaceFlowTest, FinishLapStartsTheNextLapUntilTheFifthThenEndsTheCourse)
{
    race.strength.thinkTime = 100;
    race.strength.moveSpeed = 1.0f;
    PlayerProfile& ann = *race.currentProfile;
    ann.courses[0].highScore = 10;
    // All laps but lap 2 are won, giving 4 wins and so silver without gold, and five scores of 5
    // total 25, beating the stored best of 10.
    for (int lap = 0; lap < 5; ++lap) {
        ann.courses[0].SetLapWon(lap, lap != 2);
        ann.courses[0].SetLapScore(lap, 5);
    }
    race.ResumeRace();
    for (int lap = 1; lap <= 4; ++lap) {
        // Zeroing the count makes each check see only this FinishLap's countdown; the countdown
        // already shown clears countdownPending, and the new deal leaves 17 stock cards.
        seams.countdowns = 0;
        race.FinishLap();
        EXPECT_EQ(ann.LapCounter(0), lap);
        EXPECT_EQ(seams.countdowns, 1);
        EXPECT_TRUE(race.state.paused && race.state.held && !race.state.countdownPending);
        EXPECT_EQ(race.state.playerStock.size(), 17u);
    }
    EXPECT_EQ(seams.endOfCourse, 0);
    race.FinishLap();
    EXPECT_EQ(ann.LapCounter(0), 5);
    EXPECT_EQ(seams.endOfCourse, 1);
    EXPECT_TRUE(race.state.paused && race.state.held);
    EXPECT_EQ(ann.HighScore(0), 25);
    EXPECT_TRUE(ann.Silver(0));
    EXPECT_FALSE(ann.Gold(0));
    // Course 1 stays locked because course 0 earned only silver.
    EXPECT_FALSE(ann.courses[1].unlocked);
    EXPECT_EQ(race.strength.thinkTime, 50);
    EXPECT_FLOAT_EQ(race.strength.moveSpeed, 1.5f);

    // Starting the complete course again starts it over; medals and the best score stay.
    race.StartCourse(0);
    EXPECT_EQ(ann.LapCounter(0), 0);
    EXPECT_TRUE(ann.Silver(0));
    EXPECT_EQ(ann.HighScore(0), 25);
    for (int lap = 0; lap < 5; ++lap) ann.courses[0].SetLapScore(lap, 1);
    for (int lap = 0; lap < 5; ++lap) race.FinishLap();
    EXPECT_EQ(seams.endOfCourse, 2);
    EXPECT_EQ(ann.HighScore(0), 25) << "a lower total leaves the best score alone";
}

TEST_F(RaceFlowTest, NewLapResetsScoreClockFlagsAndCarsButKeepsChainAndHundredths)
{
    race.state.score = 50;
    race.state.chain = 3;
    // The first value lands in hundredths, which NewLap keeps, while the other two fields are
    // zeroed.
    race.state.clock = {42, 10, 2};
    race.state.inRaceMenu = true;
    race.leftSide.SetActive(true);
    race.playerCar.angle = 400.0f;
    race.playerCar.speed = 9.0f;
    race.computer.busy = true;        // a card of the old deal on its way to a pile
    race.state.grip.dragging = true;  // and one in the player's hand
    race.NewLap();
    EXPECT_FALSE(race.computer.busy || race.state.grip.dragging);
    EXPECT_EQ(race.state.score, 0);
    EXPECT_EQ(race.state.chain, 3);
    EXPECT_EQ(race.state.clock.minutes, 0);
    EXPECT_EQ(race.state.clock.seconds, 0);
    EXPECT_EQ(race.state.clock.hundredths, 42);
    EXPECT_TRUE(race.state.paused && race.state.held && race.state.countdownPending);
    EXPECT_FALSE(race.state.lapRecorded || race.state.inRaceMenu || race.leftSide.active);
    EXPECT_FLOAT_EQ(race.playerCar.angle, 270.0f);
    EXPECT_FLOAT_EQ(race.playerCar.speed, 0.0f);
    EXPECT_NEAR(race.playerCar.y, 300.0f - 254.0f, 0.01f);
    // NewLap leaves the countdown pending and the first ShowCountdown consumes it, so the second
    // call asks the seam for nothing.
    race.ShowCountdown();
    race.ShowCountdown();
    EXPECT_EQ(seams.countdowns, 1);
}

TEST_F(RaceFlowTest, RecordLapWritesTheLapEndIntoTheCurrentLapOfTheCourse)
{
    PlayerProfile& ann = *race.currentProfile;
    // RecordLap writes into laps[lapCounter], so counter 2 targets the third lap; LapEnd's fields
    // run won, score, minutes, seconds.
    ann.courses[0].lapCounter = 2;
    race.RecordLap(LapEnd{true, 42, 1, 35});
    race.RecordLap(LapEnd{false, 7, 0, 9});  // the same lap again: the last one holds
    ann.courses[0].lapCounter = 3;
    race.RecordLap(LapEnd{true, 11, 12, 0});
    const LapRecord& third = ann.courses[0].laps[2];
    EXPECT_EQ(third.score, 7);
    EXPECT_EQ(third.minutes, 0);
    EXPECT_EQ(third.seconds, 9);
    EXPECT_FALSE(third.won);
    const LapRecord& fourth = ann.courses[0].laps[3];
    EXPECT_EQ(fourth.score, 11);
    EXPECT_EQ(fourth.minutes, 12);
    EXPECT_TRUE(fourth.won);
    EXPECT_EQ(ann.courses[0].laps[1].score, 0);
    // With no current profile RecordLap must return without writing; the test passes if the call
    // does not crash.
    race.SetCurrentProfile(nullptr);
    race.RecordLap(LapEnd{true, 1, 0, 1});  // no player: nothing to write into
}

TEST_F(RaceFlowTest, UpdateCounterWrapsAt6000WhileTheBoardIsVisible)
{
    // A tick leaves 5999 as is and resets 6000 to 0; the second half shows board.Update ticks the
    // counter while paused, but only when the board is visible.
    race.updateCounter = 5999;
    race.TickUpdateCounter();
    EXPECT_EQ(race.updateCounter, 5999);
    race.updateCounter = 6000;
    race.TickUpdateCounter();
    EXPECT_EQ(race.updateCounter, 0);
    race.state.paused = true;
    race.updateCounter = 6000;
    board.visible = false;
    board.Update();
    EXPECT_EQ(race.updateCounter, 6000);
    board.visible = true;
    board.Update();
    EXPECT_EQ(race.updateCounter, 0);
}

TEST(RaceCarTest, FramesFollowTheAngleAndSheetRowsBySide)
{
    // Frames step from 270 degrees through 0, 90 and 180 at 8 per quarter turn; the computer's
    // frames start 32 later, and 258 and 629.6 both land on frame 0.
    struct Case {
        float angle;
        Side which;
        int frame;
    } cases[] = {{270.0f, Side::Player, 0},   {270.0f, Side::Computer, 32}, {0.0f, Side::Player, 8},
                 {90.0f, Side::Player, 16},   {180.0f, Side::Player, 24},   {250.0f, Side::Player, 30},
                 {258.0f, Side::Player, 0},   {629.6f, Side::Player, 0}};
    for (const Case& c : cases) EXPECT_EQ(RaceCar::FrameFor(c.angle, c.which), c.frame) << c.angle;
    RaceCar car(375.0f, 275.0f, Side::Computer);
    // Update with null arguments still sets the rectangles: frame 32 sits at x 0, y 96 in 48-pixel
    // cells, and screen y counts down from 300 with the square centred on the car.
    car.Update(nullptr, nullptr, nullptr);
    EXPECT_EQ(car.source, Zest::Rect(0, 96, 48, 48));
    EXPECT_EQ(car.destination, Zest::Rect(400 - 24 - 1, 300 - 275 - 24, 48, 48));
}

TEST_F(RaceFlowTest, CarsDecayOnceASecondAndRunAtMostSixteenDegreesPerCardLaid)
{
    // Rank-9 hands, pile tops 2 and 5, and 17-card stocks; a full 17-card stock is what the later
    // cases treat as no card laid.
    Table({9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, 2, 5, std::vector<int>(17), std::vector<int>(17));
    RaceCar& car = race.playerCar;
    car.Advance(3);
    car.angle = 270.0f;
    // Speed holds for 99 updates and drops by 1 on the 100th, so decay comes once per 100 updates
    // and stops at 0.
    for (int i = 0; i < 99; ++i) car.Update(nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(car.speed, 3.0f);
    car.Update(nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(car.speed, 2.0f);
    for (int i = 0; i < 300; ++i) car.Update(nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(car.speed, 0.0f);

    // No card laid: the car stops once it passes 280 degrees.
    car.angle = 279.5f;
    car.Advance(20);
    // Given the state, the limit is 280 degrees plus 16 per card laid, counted as 17 minus the
    // stock size; one update at speed 20 moves the angle by 2, so 279.5 overshoots 280.
    car.Update(&race.state, race.state.playerHand.data(), &race.state.playerStock);
    EXPECT_FLOAT_EQ(car.speed, 0.0f);
    // Two cards laid: 32 degrees past the line are allowed.
    race.state.playerStock.resize(15);
    car.angle = 300.0f;
    car.Advance(20);
    car.Update(&race.state, race.state.playerHand.data(), &race.state.playerStock);
    EXPECT_FLOAT_EQ(car.speed, 20.0f);
    EXPECT_FLOAT_EQ(car.angle, 302.0f);
    // Exactly on the two cards' 32 degrees: still running.
    car.angle = 310.0f;
    car.Update(&race.state, race.state.playerHand.data(), &race.state.playerStock);
    EXPECT_FLOAT_EQ(car.angle, 312.0f);
    EXPECT_FLOAT_EQ(car.speed, 20.0f);
}

}  // namespace
}  // namespace Vantro::Test
