#include "framework/app/DemoStream.h"
#include "framework/app/ZestAppBase.h"
#include "framework/audio/SoundManager.h"
#include "framework/platform/FakeClock.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Zest {
namespace {

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;
constexpr int UpdatesPerSecond = 100;

// Folds every input and update it sees, with the update it came at, into one number: two runs
// that end on the same number took the same path.
class TraceWidget : public Widget {
public:
    explicit TraceWidget(const int& updateCount) : updateCount(updateCount) {}

    bool WantsFocus() const override { return true; }
    void Update() override { Fold(1, 0); }
    void KeyDown(int key) override { Fold(2, key); }
    void MouseMove(int mx, int my) override { Fold(3, mx * ScreenHeight + my); }
    void MouseDown(int mx, int my, int clickCount) override { Fold(4, mx + my + clickCount); }

    std::uint64_t state = 0;

private:
    void Fold(int kind, int value)
    {
        state = (state * 1000003u) ^ static_cast<std::uint64_t>(kind * 7919 + value * 31 + updateCount);
    }

    const int& updateCount;
};

class FakeSoundManager : public SoundManager {
public:
    void SetVolume(double volume) override { this->volume = volume; }
    void StopAllSounds() override { ++stopAll; }
    double volume = -1;
    int stopAll = 0;
};

// A demo of `seconds` of play: every 37 updates a key and a mouse move, now and then a click,
// ending with the close unless `withClose` is false (as a crashed run's demo).
std::vector<std::uint8_t> SyntheticDemo(int seconds, bool withClose)
{
    int update = 0;
    DemoStream recorder(update);
    recorder.mode = DemoStream::Mode::Record;
    const int length = seconds * UpdatesPerSecond;
    for (update = 0; update < length; update += 37) {
        recorder.RecordCode(RecKeyDown, 'A' + update % 26);
        recorder.RecordMouseMove(update * 7 % ScreenWidth, update * 3 % ScreenHeight);
        if (update % 111 == 0) {
            recorder.RecordButton(true, 1);
            recorder.RecordButton(false, 1);
        }
    }
    update = length;
    if (withClose)
        recorder.RecordSimple(RecClose);
    return {recorder.buffer.GetData(), recorder.buffer.GetData() + recorder.buffer.GetDataLen()};
}

// Plays a synthetic demo on a fake clock; every update costs `updateCostMs` of it, so catching up
// takes time and its once-a-second redraws can be counted.
class ReplayApp : public ZestAppBase {
public:
    ReplayApp(int seconds, bool withClose = true) : trace(updateCount)
    {
        clock = &fake;
        nextDrawTime = 0;
        loaded = true;
        loadingThreadCompleted = true;
        widgetManager = CreateWidgetManager();
        widgetManager->Resize(ScreenWidth, ScreenHeight);
        trace.Resize(0, 0, ScreenWidth, ScreenHeight);
        widgetManager->AddWidget(&trace);
        widgetManager->SetFocus(&trace);
        auto sounds = std::make_unique<FakeSoundManager>();
        sound = sounds.get();
        soundManager = std::move(sounds);
        SetSfxVolume(0.5);

        const std::vector<std::uint8_t> demo = SyntheticDemo(seconds, withClose);
        playingDemo = true;
        demoLength = seconds * UpdatesPerSecond;
        Demo().mode = DemoStream::Mode::Play;
        Demo().buffer.SetData(demo.data(), demo.size());
    }

    ~ReplayApp() override { widgetManager->RemoveWidget(&trace); }

    void UpdateApp() override
    {
        fake.Advance(updateCostMs);
        if (IsMuted())
            ++mutedUpdates;
        ZestAppBase::UpdateApp();
    }

    bool DrawDirtyStuff() override
    {
        ++(inFastForward ? catchUpDraws : playDraws);
        return ZestAppBase::DrawDirtyStuff();
    }

    // One pass of RunLoop.
    void Pass()
    {
        ProcessDemo();
        ProcessDeferredMessages();
        if (!shutdown)
            Process(true);
    }

    // Passes until `done` holds (or a bound that no test reaches).
    template <typename Done>
    void RunUntil(Done done)
    {
        for (int pass = 0; pass < 1000000 && !done(); ++pass)
            Pass();
    }

    FakeClock fake;
    TraceWidget trace;
    FakeSoundManager* sound = nullptr;
    int updateCostMs = 1;
    int mutedUpdates = 0;
    int catchUpDraws = 0;
    int playDraws = 0;
};

struct PlainRun {
    int updates;
    std::uint64_t state;
};

PlainRun PlayToTheEnd(int seconds)
{
    ReplayApp app(seconds);
    app.RunLoop(-1);
    return {app.updateCount, app.trace.state};
}

TEST(DemoCatchUpTest, JumpsReachTheSameStateAsAPlainReplayMutedAndWithoutDrawing)
{
    constexpr int Seconds = 60;
    const PlainRun plain = PlayToTheEnd(Seconds);
    ASSERT_EQ(plain.updates, Seconds * UpdatesPerSecond);

    struct Case {
        char key;
        int caughtUp;  // updates run while catching up
    };
    for (const Case c : {Case{'0', 6000}, Case{'7', 3000}, Case{'9', 5500}}) {
        ReplayApp app(Seconds);
        app.HandlePlaybackChar(c.key);
        app.RunLoop(-1);

        EXPECT_EQ(app.updateCount, plain.updates) << c.key;
        EXPECT_EQ(app.trace.state, plain.state) << c.key;
        EXPECT_EQ(app.mutedUpdates, c.caughtUp) << c.key;
        // One redraw per second of (fake) time: one update costs 1 ms here.
        EXPECT_NEAR(app.catchUpDraws, c.caughtUp / 1000, 1) << c.key;
        EXPECT_FALSE(app.IsMuted()) << c.key;
        EXPECT_DOUBLE_EQ(app.sound->volume, 0.5) << c.key;
        EXPECT_EQ(app.sound->stopAll, 1) << "what played while muted is stopped, " << c.key;
    }
}

TEST(DemoCatchUpTest, AJumpBehindThePlaybackDoesNothing)
{
    ReplayApp app(60);
    app.RunUntil([&] { return app.updateCount >= 2000; });
    app.HandlePlaybackChar('4');  // 120 s before the end of a 60 s demo: its start
    const int before = app.updateCount;
    const std::int64_t start = app.fake.now;
    app.RunUntil([&] { return app.fake.now - start >= 1000; });

    EXPECT_EQ(app.mutedUpdates, 0);
    EXPECT_NEAR(app.updateCount - before, 100, 2) << "plays on at the normal pace";
}

TEST(DemoCatchUpTest, SingleStepsWhilePausedRunOneUpdateAndDrawIt)
{
    ReplayApp app(60);
    app.RunUntil([&] { return app.updateCount >= 500; });
    app.HandlePlaybackChar('p');
    for (int step = 1; step <= 3; ++step) {
        const int draws = app.playDraws;
        app.HandlePlaybackChar('n');
        for (int pass = 0; pass < 20; ++pass)
            app.Pass();
        EXPECT_EQ(app.updateCount, 500 + step);
        EXPECT_EQ(app.playDraws, draws + 1);
    }
    EXPECT_EQ(app.mutedUpdates, 0);
    EXPECT_EQ(app.sound->stopAll, 0);
}

TEST(DemoCatchUpTest, FastForwardEndsWhereARecordingWithoutItsCloseRunsOut)
{
    ReplayApp app(20, false);
    app.HandlePlaybackChar('m');
    app.RunUntil([&] { return !app.fastForwardToEnd; });

    EXPECT_EQ(app.updateCount, 2000);
    EXPECT_FALSE(app.shutdown);
    EXPECT_FALSE(app.IsMuted());
    EXPECT_EQ(app.mutedUpdates, 2000);
}

}  // namespace
}  // namespace Zest
