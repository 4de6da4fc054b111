#include "framework/app/ZestAppBase.h"
#include "framework/platform/FakeClock.h"
#include "framework/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Zest {
namespace {

// Counts updates and draw attempts; an update can be made to take time on the fake clock.
class StepApp : public ZestAppBase {
public:
    StepApp()
    {
        clock = &fake;
        nextDrawTime = 0;  // stamped from the real clock at construction
    }

    void UpdateApp() override
    {
        ++updates;
        ++updatesSinceDraw;
        fake.Advance(updateCostMs);
        ZestAppBase::UpdateApp();
    }

    bool DrawDirtyStuff() override
    {
        ++draws;
        maxUpdatesBetweenDraws = std::max(maxUpdatesBetweenDraws, updatesSinceDraw);
        updatesSinceDraw = 0;
        return ZestAppBase::DrawDirtyStuff();
    }

    // Runs passes until the clock has moved `ms` forward; returns the number of passes.
    int RunFor(std::int64_t ms)
    {
        const std::int64_t end = fake.now + ms;
        int passes = 0;
        while (fake.now < end && passes < 100000) {
            Process(true);
            ++passes;
        }
        return passes;
    }

    // Runs passes until the next sleep; returns the updates made before it.
    int UpdatesUntilSleep()
    {
        const int before = updates;
        const std::size_t sleeps = fake.sleeps.size();
        for (int pass = 0; pass < 10000 && fake.sleeps.size() == sleeps; ++pass)
            Process(true);
        return updates - before;
    }

    FakeClock fake;
    int updates = 0;
    int draws = 0;
    int updatesSinceDraw = 0;
    int maxUpdatesBetweenDraws = 0;
    int updateCostMs = 0;
};

TEST(FrameStepTest, RunsAHundredUpdatesASecondAndSleepsBetweenThem)
{
    StepApp app;
    app.RunFor(100);  // settle
    const int updatesBefore = app.updates;
    const int sleepsBefore = app.sleepCount;
    const int passes = app.RunFor(1000);

    EXPECT_NEAR(app.updates - updatesBefore, 100, 1);
    EXPECT_NEAR(app.sleepCount - sleepsBefore, 100, 2);
    // Never spins: each update costs a handful of passes at most (update, draw, sleep).
    EXPECT_LE(passes, 400);
    // Nothing is dirty, so nothing is presented.
    EXPECT_EQ(app.drawCount, 0);
}

TEST(FrameStepTest, CatchesUpAtMostOneSecondAfterAStall)
{
    StepApp app;
    app.RunFor(100);
    app.fake.Advance(5000);
    EXPECT_NEAR(app.UpdatesUntilSleep(), 100, 1);
}

TEST(FrameStepTest, CatchesNothingUpWhileNoCatchUpRuns)
{
    StepApp app;
    app.RunFor(100);
    app.ResetTiming(true);
    app.RunFor(100);
    app.fake.Advance(300);  // a stall inside the no-catch-up second
    EXPECT_EQ(app.UpdatesUntilSleep(), 1);
    app.RunFor(1000);
    EXPECT_EQ(app.noCatchUpTimeMs, 0);
    app.fake.Advance(300);  // after it, the stall is caught up again
    EXPECT_NEAR(app.UpdatesUntilSleep(), 30, 1);
}

TEST(FrameStepTest, SpeedZeroStopsUpdatesAndDrawsButStillDispatchesMessages)
{
    StepApp app;
    app.widgetManager = app.CreateWidgetManager();
    app.updateSpeed = 0;
    app.RunFor(500);
    EXPECT_EQ(app.updates, 0);
    EXPECT_EQ(app.draws, 0);
    EXPECT_GT(app.fake.sleeps.size(), 0u);  // waiting, not spinning

    app.WindowProc(WindowMessage{MessageTarget::Main, MessageKind::KeyDown, 'A', 0});
    app.WindowProc(WindowMessage{MessageTarget::Main, MessageKind::Close, 0, 0});
    app.RunLoop(-1);
    EXPECT_TRUE(app.widgetManager->keyDown['A']);
    EXPECT_TRUE(app.shutdown);
    EXPECT_EQ(app.updates, 0);
}

// The forced draw comes on the ceil(10 x speed)-th pass since the last draw; that pass draws
// instead of updating, so at most ceil(10 x speed) - 1 updates run back to back.
TEST(FrameStepTest, ForcesADrawWithinCeilTenTimesSpeedPassesOnceLoaded)
{
    struct Case {
        double speed;
        bool loaded;
        int expectedMax;
    };
    for (const Case c : {Case{1.0, true, 9}, Case{1.5, true, 14}, Case{0.5, true, 4}, Case{1.0, false, 0}}) {
        StepApp app;
        app.updateSpeed = c.speed;
        app.loaded = c.loaded;
        app.RunFor(50);
        app.updateCostMs = 30;  // updates slower than real time: the debt is never paid
        app.RunFor(3000);
        if (c.loaded) {
            EXPECT_EQ(app.maxUpdatesBetweenDraws, c.expectedMax) << "speed " << c.speed;
        } else {
            EXPECT_GT(app.updatesSinceDraw, 50) << "no forced draws before loading is acknowledged";
        }
    }
}

TEST(FrameStepTest, LoadingCompletionIsAcknowledgedOnTheNextUpdate)
{
    StepApp app;
    app.loadingThreadCompleted = true;
    EXPECT_FALSE(app.loaded);
    app.RunFor(20);
    EXPECT_TRUE(app.loaded);
    EXPECT_FALSE(app.throttleWhileLoading);
    EXPECT_DOUBLE_EQ(app.GetLoadingThreadProgress(), 1.0);
}

TEST(FrameStepTest, ProcessWithoutSleepReportsInsteadOfSleeping)
{
    StepApp app;
    app.RunFor(100);
    const std::size_t sleeps = app.fake.sleeps.size();
    bool sawFalse = false;
    for (int i = 0; i < 10 && !sawFalse; ++i)
        sawFalse = !app.Process(false);
    EXPECT_TRUE(sawFalse);
    EXPECT_EQ(app.fake.sleeps.size(), sleeps);
}

}  // namespace
}  // namespace Zest

namespace Zest {
namespace {

// A desktop that reports its screen saver (Linux reports nothing, so the real program never
// suspends): after the time-out less 2 s without input, updates and drawing stop; input brings
// them back.
class IdleApp : public StepApp {
public:
    ScreenSaverInfo QueryScreenSaver() override
    {
        ScreenSaverInfo info;
        info.known = true;
        info.enabled = saverEnabled;
        info.timeoutSeconds = 10;
        return info;
    }
    bool saverEnabled = true;
};

TEST(FrameStepTest, IdleUserLetsTheScreenSaverStartAndInputResumes)
{
    IdleApp app;
    app.lastUserInputTime = app.fake.now;
    app.RunFor(7000);
    const int before = app.updates;
    app.RunFor(3000);  // idle passes the 8 s limit
    EXPECT_LT(app.updates - before, 250);
    const int suspendedAt = app.updates;
    app.RunFor(2000);
    EXPECT_EQ(app.updates, suspendedAt) << "nothing updates while suspended";

    app.lastUserInputTime = app.fake.now;  // the user comes back
    app.RunFor(2000);
    EXPECT_GT(app.updates, suspendedAt + 50);
}

TEST(FrameStepTest, DisabledScreenSaverNeverSuspends)
{
    IdleApp app;
    app.saverEnabled = false;
    app.lastUserInputTime = app.fake.now;
    app.RunFor(20000);
    EXPECT_NEAR(app.updates, 2000, 5);
}

}  // namespace
}  // namespace Zest
