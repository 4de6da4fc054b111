/*
 * Tests demo playback in the app base: catch-up jumps, pausing and single steps, fast forward, the
 * sound toggle, and the jump-to-time and marker-list dialogs. ReplayApp plays a synthetic
 * recording on a fake clock. Its TraceWidget folds every input and update into one number, so two
 * replays can be compared. Its FakeSoundManager keeps the last volume set and counts stop-all
 * calls. Each test sends playback keys through HandlePlaybackChar, then drives the loop with
 * RunLoop, Pass or RunUntil and checks the counters ReplayApp keeps. The dialog tests need
 * PlatformStartup first, and they route the replay's settings through its demo stream.
 */
#include "framework/app/DemoStream.h"
#include "framework/app/JumpToTimeDialog.h"
#include "framework/app/MarkerListDialog.h"
#include "framework/app/ZestAppBase.h"
#include "framework/audio/SoundManager.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Clipboard.h"
#include "framework/platform/FakeClock.h"
#include "framework/platform/KeyCodes.h"
#include "framework/platform/Platform.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zest {
namespace {

// The screen size bounds the synthetic mouse coordinates and is the area the trace widget covers.
// UpdatesPerSecond turns seconds into update counts: 60 s is 6000 updates.
constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;
constexpr int UpdatesPerSecond = 100;

// Folds every input and update it sees, with the update it came at, into one number: two runs
// that end on the same number took the same path.
class TraceWidget : public Widget {
public:
    // The reference is to the app's live update counter, so each fold uses the update that is
    // current when the event arrives. The counter must outlive the widget.
    explicit TraceWidget(const int& updateCount) : updateCount(updateCount) {}

    bool WantsFocus() const override { return true; }
    void Update() override { Fold(1, 0); }
    void KeyDown(int key) override { Fold(2, key); }
    // Scaling x by the screen height gives distinct values to distinct on-screen points, because y
    // stays below 600.
    void MouseMove(int mx, int my) override { Fold(3, mx * ScreenHeight + my); }
    void MouseDown(int mx, int my, int clickCount) override { Fold(4, mx + my + clickCount); }

    std::uint64_t state = 0;

private:
    void Fold(int kind, int value)
    {
        // Multiplying before the xor makes the result depend on order, so the same events in
        // another order, or at other updates, end on another state.
        state = (state * 1000003u) ^ static_cast<std::uint64_t>(kind * 7919 + value * 31 + updateCount);
    }

    const int& updateCount;
};

class FakeSoundManager : public SoundManager {
public:
    // Keeping the last volume set lets the tests check that muting for a catch-up gives the volume
    // back.
    void SetVolume(double volume) override { this->volume = volume; }
    void StopAllSounds() override { ++stopAll; }
    // -1 means SetVolume was never called.
    double volume = -1;
    int stopAll = 0;
};

// A demo of `seconds` of play: every 37 updates a key and a mouse move, now and then a click,
// ending with the close unless `withClose` is false (as a crashed run's demo).
std::vector<std::uint8_t> SyntheticDemo(int seconds, bool withClose)
{
    int update = 0;
    // The recorder reads `update` by reference, so setting it before each call stamps that record
    // with that update.
    DemoStream recorder(update);
    recorder.mode = DemoStream::Mode::Record;
    const int length = seconds * UpdatesPerSecond;
    // For 60 s, records fall at 0, 37, … 5994: 163 groups. A click is added every third group,
    // since 111 is 3 × 37.
    for (update = 0; update < length; update += 37) {
        recorder.RecordCode(RecKeyDown, 'A' + update % 26);
        recorder.RecordMouseMove(update * 7 % ScreenWidth, update * 3 % ScreenHeight);
        if (update % 111 == 0) {
            recorder.RecordButton(true, 1);
            recorder.RecordButton(false, 1);
        }
    }
    // Stamping the close at the length makes playback end exactly at seconds × 100 updates.
    update = length;
    if (withClose)
        recorder.RecordSimple(RecClose);
    // The bytes are returned by value because the recorder is local to this function.
    return {recorder.buffer.GetData(), recorder.buffer.GetData() + recorder.buffer.GetDataLen()};
}

// Plays a synthetic demo on a fake clock; every update costs `updateCostMs` of it, so catching up
// takes time and its once-a-second redraws can be counted.
class ReplayApp : public ZestAppBase {
public:
    // The base class is built before the members, so the counter that trace refers to already
    // exists here.
    ReplayApp(int seconds, bool withClose = true) : trace(updateCount)
    {
        // With the base reading the fake clock, time moves only through fake.Advance in UpdateApp,
        // and every run repeats exactly.
        clock = &fake;
        nextDrawTime = 0;
        loaded = true;
        loadingThreadCompleted = true;
        widgetManager = CreateWidgetManager();
        widgetManager->Resize(ScreenWidth, ScreenHeight);
        trace.Resize(0, 0, ScreenWidth, ScreenHeight);
        widgetManager->AddWidget(&trace);
        widgetManager->SetFocus(&trace);
        // The raw pointer is taken before ownership moves into soundManager, and it stays valid
        // while the app owns the manager.
        auto sounds = std::make_unique<FakeSoundManager>();
        sound = sounds.get();
        soundManager = std::move(sounds);
        // 0.5 is the effects volume that the tests expect back after a muted catch-up.
        SetSfxVolume(0.5);

        const std::vector<std::uint8_t> demo = SyntheticDemo(seconds, withClose);
        playingDemo = true;
        // The length matches the update that SyntheticDemo stamps its close at.
        demoLength = seconds * UpdatesPerSecond;
        Demo().mode = DemoStream::Mode::Play;
        Demo().buffer.SetData(demo.data(), demo.size());
    }

    ~ReplayApp() override { widgetManager->RemoveWidget(&trace); }

    void UpdateApp() override
    {
        // The clock advances before the base update, so each update costs updateCostMs of fake
        // time. At 1 ms, 1000 updates make one second, which is why catch-ups expect one redraw
        // per 1000 updates.
        fake.Advance(updateCostMs);
        // The mute state is sampled at the start of each update, before the base class runs it.
        if (IsMuted())
            ++mutedUpdates;
        ZestAppBase::UpdateApp();
    }

    bool DrawDirtyStuff() override
    {
        // Draws are split by whether fast forward is on, so catch-up redraws and normal redraws
        // are counted apart.
        ++(inFastForward ? catchUpDraws : playDraws);
        return ZestAppBase::DrawDirtyStuff();
    }

    // One pass of RunLoop.
    void Pass()
    {
        // Demo input is fed first, then deferred messages, then one Process unless the demo's
        // close has shut the app down.
        ProcessDemo();
        ProcessDeferredMessages();
        if (!shutdown)
            Process(true);
    }

    // Passes until `done` holds (or a bound that no test reaches).
    template <typename Done>
    void RunUntil(Done done)
    {
        // The million-pass bound keeps a broken condition from hanging the test.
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

// A replay run with no jumps; the jump cases are compared against it.
struct PlainRun {
    int updates;
    std::uint64_t state;
};

PlainRun PlayToTheEnd(int seconds)
{
    ReplayApp app(seconds);
    // The loop returns once the recorded close shuts the app down.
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
    // Each case pairs a key with the updates it must run muted: '0' catches up all 6000, '7' the
    // last 3000, and '9' the first 5500 of them.
    for (const Case c : {Case{'0', 6000}, Case{'7', 3000}, Case{'9', 5500}}) {
        ReplayApp app(Seconds);
        app.HandlePlaybackChar(c.key);
        app.RunLoop(-1);

        EXPECT_EQ(app.updateCount, plain.updates) << c.key;
        // An equal trace proves that the caught-up updates got the same input at the same updates
        // as the plain replay.
        EXPECT_EQ(app.trace.state, plain.state) << c.key;
        EXPECT_EQ(app.mutedUpdates, c.caughtUp) << c.key;
        // One redraw per second of (fake) time: one update costs 1 ms here.
        EXPECT_NEAR(app.catchUpDraws, c.caughtUp / 1000, 1) << c.key;
        EXPECT_FALSE(app.IsMuted()) << c.key;
        EXPECT_DOUBLE_EQ(app.sound->volume, 0.5) << c.key;
        // Exactly one stop-all per jump: sounds started while muted are cut when the volume comes
        // back.
        EXPECT_EQ(app.sound->stopAll, 1) << "what played while muted is stopped, " << c.key;
    }
}

TEST(DemoCatchUpTest, AJumpBehindThePlaybackDoesNothing)
{
    ReplayApp app(60);
    // 2000 updates is 20 s into the demo.
    app.RunUntil([&] { return app.updateCount >= 2000; });
    app.HandlePlaybackChar('4');  // 120 s before the end of a 60 s demo: its start
    const int before = app.updateCount;
    const std::int64_t start = app.fake.now;
    // At normal pace the loop runs about 100 updates per fake second. A jump that had started
    // would run many more, all muted.
    app.RunUntil([&] { return app.fake.now - start >= 1000; });

    EXPECT_EQ(app.mutedUpdates, 0);
    EXPECT_NEAR(app.updateCount - before, 100, 2) << "plays on at the normal pace";
}

TEST(DemoCatchUpTest, SingleStepsWhilePausedRunOneUpdateAndDrawIt)
{
    ReplayApp app(60);
    app.RunUntil([&] { return app.updateCount >= 500; });
    // The pause comes before stepping, so no update runs between the steps.
    app.HandlePlaybackChar('p');
    for (int step = 1; step <= 3; ++step) {
        const int draws = app.playDraws;
        app.HandlePlaybackChar('n');
        // Twenty passes show that one 'n' runs exactly one update, however long the loop spins
        // afterwards.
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
    // Without its close, nothing in the stream shuts the app down at the end.
    ReplayApp app(20, false);
    app.HandlePlaybackChar('m');
    app.RunUntil([&] { return !app.fastForwardToEnd; });

    EXPECT_EQ(app.updateCount, 2000);
    EXPECT_FALSE(app.shutdown);
    EXPECT_FALSE(app.IsMuted());
    // All 2000 updates ran muted, and the mute is lifted once fast forward stops.
    EXPECT_EQ(app.mutedUpdates, 2000);
}

// "S" silences and brings back the music and the effects each on its own: music switched off in
// the options stays off and leaves the effects' volume alone; the end of the replay gives back
// whatever the toggle silenced.
TEST(DemoSoundToggleTest, EachVolumeTogglesOnItsOwnAndComesBackAtTheEnd)
{
    struct Volumes {
        double music;
        double sfx;
    };
    // The three starts are music off, both on, and effects off.
    for (const Volumes start : {Volumes{0.0, 0.5}, Volumes{0.7, 0.5}, Volumes{0.7, 0.0}}) {
        ReplayApp app(1);
        app.SetMusicVolume(start.music);
        app.SetSfxVolume(start.sfx);
        const auto expect = [&](Volumes v, const char* when) {
            EXPECT_DOUBLE_EQ(app.GetMusicVolume(), v.music) << when << ", from " << start.music << "/" << start.sfx;
            EXPECT_DOUBLE_EQ(app.GetSfxVolume(), v.sfx) << when << ", from " << start.music << "/" << start.sfx;
        };
        app.HandlePlaybackChar('s');
        expect({0.0, 0.0}, "silenced");
        // The upper-case key works the toggle as well, bringing back the starting volumes.
        app.HandlePlaybackChar('S');
        expect(start, "back");
        app.HandlePlaybackChar('s');
        // Shutting down while still silenced must give back the starting volumes.
        app.Shutdown();
        expect(start, "at the end");
    }
}

TEST(DemoDialogLayoutTest, OkAndCancelSitSideBySideCentredAboveTheBottomEdge)
{
    // Both dialog sizes must satisfy the same button layout.
    for (const auto& [width, height] : {std::pair{JumpToTimeDialog::Width, JumpToTimeDialog::Height},
                                       std::pair{MarkerListDialog::Width, MarkerListDialog::Height}}) {
        const Rect ok = DemoDialog::ButtonRect(DemoDialog::OkId, width, height);
        const Rect cancel = DemoDialog::ButtonRect(DemoDialog::CancelId, width, height);
        EXPECT_EQ(ok.y + ok.height, height - DemoDialog::Margin) << width;
        EXPECT_EQ(cancel.y, ok.y) << width;
        EXPECT_EQ(cancel.x - (ok.x + ok.width), DemoDialog::Margin) << width;
        // A tolerance of one pixel allows for an odd amount of spare width.
        EXPECT_LE(std::abs(ok.x - (width - (cancel.x + cancel.width))), 1) << "centred, " << width;
    }
}

// The dialogs open real (dummy-driver) windows; the replay's settings go through its demo stream,
// as in a real playback, so a dialog that read its setting from the stream would fail the demo.
class DemoDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // Without the platform, the dialogs cannot open their windows; the ASSERT in SetUp stops
        // the test.
        ASSERT_TRUE(PlatformStartup(error)) << error;
    }

    static void PrepareSettings(ReplayApp& app, const std::string& jumpTime)
    {
        app.registryKey = "ZestAppFramework\\DemoDialogTest";
        app.RegistryWriteString("DemoJumpTime", jumpTime);
        // With the hook set, settings reads go through the demo stream, as they do in real
        // playback.
        app.settingsDemoHook = &app.Demo();
    }

    // A message from the open dialog's window.
    static WindowMessage FromDialog(ReplayApp& app, MessageKind kind, std::uint32_t wParam = 0,
                                    std::int32_t lParam = 0)
    {
        // The window id marks the message as coming from the dialog rather than the game's window.
        return WindowMessage{MessageTarget::Main, kind, wParam, lParam, app.OpenDemoDialog()->WindowId()};
    }

    static void ClickInDialog(ReplayApp& app, const Rect& r)
    {
        // Clicks land at the rectangle's centre, preceded by a move, as a real mouse would send
        // them.
        const std::int32_t at = MakePointParam(r.x + r.width / 2, r.y + r.height / 2);
        for (const MessageKind kind : {MessageKind::MouseMove, MessageKind::LButtonDown, MessageKind::LButtonUp})
            app.WindowProc(FromDialog(app, kind, 0, at));
    }

    static std::string StoredJumpTime(ReplayApp& app)
    {
        std::uint8_t bytes[64] = {};
        std::uint32_t type = 0;
        std::uint32_t length = sizeof bytes;
        // Clearing the hook reads the stored setting itself rather than through the demo stream.
        app.settingsDemoHook = nullptr;
        if (!app.RegistryRead("DemoJumpTime", type, bytes, length) || type != RegString)
            return "(none)";
        // The stored length is used as read, so a terminator written with the string stays in the
        // result.
        return std::string(reinterpret_cast<const char*>(bytes), length);
    }
};

TEST_F(DemoDialogTest, JumpToTimeIsTypedInItsOwnWindowWhileTheReplayWaits)
{
    // 300 s makes a demo of 30000 updates.
    ReplayApp app(300);
    PrepareSettings(app, "0:45");
    app.RunUntil([&] { return app.updateCount >= 100; });
    app.HandlePlaybackChar('j');
    const auto* dialog = dynamic_cast<const JumpToTimeDialog*>(app.OpenDemoDialog());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->WindowId(), 0u);
    EXPECT_EQ(dialog->Text(), "0:45");
    EXPECT_TRUE(dialog->Field().HasSelection()) << "typing replaces the stored time";

    const int waitingAt = app.updateCount;
    const std::uint64_t traced = app.trace.state;
    for (const char c : std::string("1:30"))
        app.WindowProc(FromDialog(app, MessageKind::Char, static_cast<std::uint8_t>(c)));
    for (int pass = 0; pass < 50; ++pass)
        app.Pass();
    EXPECT_EQ(dialog->Text(), "1:30");
    // The replay holds its update while the dialog is open.
    EXPECT_EQ(app.updateCount, waitingAt);
    EXPECT_EQ(app.trace.state, traced) << "the dialog's input reached the game";
    // 0 means that no jump target is set.
    EXPECT_EQ(app.playbackTargetUpdate, 0) << "the 0 typed in the field was taken as the jump key";
    const MemoryImage& shown = dialog->Window().Picture();
    EXPECT_EQ(Color::FromPacked(shown.PixelAt(1, 1)), ToolWindow::FaceColor);
    EXPECT_EQ(Color::FromPacked(shown.PixelAt(JumpToTimeDialog::Width - 30, DemoDialog::Margin + 4)), Color::White)
        << "the field's background";

    // The buttons' labels are drawn: dark pixels inside the Ok button's bevel.
    const Rect ok = DemoDialog::ButtonRect(DemoDialog::OkId, JumpToTimeDialog::Width, JumpToTimeDialog::Height);
    int labelPixels = 0;
    for (int y = ok.y + 4; y < ok.y + ok.height - 4; ++y) {
        for (int x = ok.x + 4; x < ok.x + ok.width - 4; ++x)
            labelPixels += (shown.PixelAt(x, y) & 0xFF) < 0x60;
    }
    EXPECT_GT(labelPixels, 10);

    const unsigned closedWindow = dialog->WindowId();
    ClickInDialog(app, DemoDialog::ButtonRect(DemoDialog::OkId, JumpToTimeDialog::Width, JumpToTimeDialog::Height));
    app.Pass();
    EXPECT_EQ(app.OpenDemoDialog(), nullptr);
    // The target counts back from the end of 30000 updates: 30000 − 9100 = 20900.
    EXPECT_EQ(app.playbackTargetUpdate, 30000 - 91 * UpdatesPerSecond);
    EXPECT_FALSE(app.Demo().failed);
    EXPECT_FALSE(app.shutdown);
    EXPECT_EQ(StoredJumpTime(app), std::string("1:30\0", 5));

    // Input still on its way from the closed window goes nowhere.
    app.WindowProc(WindowMessage{MessageTarget::Main, MessageKind::Char, 'x', 0, closedWindow});
    EXPECT_TRUE(app.deferredMessages.empty());
}

TEST_F(DemoDialogTest, DismissingJumpToTimeChangesNothingAndTheReplayGoesOn)
{
    enum class Way { CancelButton, Escape, CloseBox };
    for (const Way way : {Way::CancelButton, Way::Escape, Way::CloseBox}) {
        ReplayApp app(60);
        PrepareSettings(app, "0:45");
        // The upper-case key opens the same dialog.
        app.HandlePlaybackChar('J');
        ASSERT_NE(app.OpenDemoDialog(), nullptr);
        // A digit is typed first, so dismissing must also drop an edited value.
        app.WindowProc(FromDialog(app, MessageKind::Char, '7'));
        if (way == Way::CancelButton)
            ClickInDialog(app, DemoDialog::ButtonRect(DemoDialog::CancelId, JumpToTimeDialog::Width,
                                                      JumpToTimeDialog::Height));
        else if (way == Way::Escape)
            app.WindowProc(FromDialog(app, MessageKind::Char, KeyEscape));
        else
            app.WindowProc(FromDialog(app, MessageKind::Close));
        app.Pass();
        EXPECT_EQ(app.OpenDemoDialog(), nullptr) << static_cast<int>(way);
        EXPECT_EQ(app.playbackTargetUpdate, 0) << static_cast<int>(way);
        EXPECT_FALSE(app.shutdown) << static_cast<int>(way);
        app.RunUntil([&] { return app.updateCount >= 50; });
        EXPECT_EQ(app.mutedUpdates, 0);
        // The stored time is still the prepared one, whichever way the dialog was dismissed.
        EXPECT_EQ(StoredJumpTime(app), std::string("0:45")) << static_cast<int>(way);
    }
}

// The dialog is no part of the replayed run: a paste into it reads the desktop's clipboard, where
// the game's own widgets would take the next recorded text from the stream.
TEST_F(DemoDialogTest, APasteIntoJumpToTimeLeavesTheDemoStreamAlone)
{
    ReplayApp app(300);
    PrepareSettings(app, "0:45");
    SetClipboardText("2:00");
    app.HandlePlaybackChar('j');
    ASSERT_NE(app.OpenDemoDialog(), nullptr);
    // Ctrl+V arrives as character 22.
    constexpr int CtrlV = 22;
    app.WindowProc(FromDialog(app, MessageKind::Char, CtrlV));
    EXPECT_EQ(dynamic_cast<const JumpToTimeDialog&>(*app.OpenDemoDialog()).Text(), "2:00");
    app.WindowProc(FromDialog(app, MessageKind::Char, KeyReturn));
    app.Pass();
    EXPECT_EQ(app.OpenDemoDialog(), nullptr);
    // "2:00" gives 30000 − 12100 = 17900.
    EXPECT_EQ(app.playbackTargetUpdate, 30000 - 121 * UpdatesPerSecond);
    EXPECT_FALSE(app.Demo().failed);
}

TEST_F(DemoDialogTest, TheMarkerListJumpsOnlyToMarkersAhead)
{
    ReplayApp app(30);
    // Marker updates within a 3000-update demo.
    app.markers = {{"start", 100}, {"lap two", 1500}, {"finish", 2900}};
    app.RunUntil([&] { return app.updateCount >= 1000; });
    const auto open = [&] {
        app.HandlePlaybackChar('l');
        return dynamic_cast<MarkerListDialog*>(app.OpenDemoDialog());
    };
    MarkerListDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Each line shows the time left to the demo's end: (3000 − 100) / 100 = 29 s, 15 s and 1 s.
    EXPECT_EQ(dialog->List().lines, (std::vector<std::string>{"start (00:00:29)", "lap two (00:00:15)", "finish (00:00:01)"}));

    dialog->ListClicked(MarkerListDialog::ListId, 0, 2);  // a double-click chooses at once
    app.Pass();
    EXPECT_EQ(app.OpenDemoDialog(), nullptr);
    EXPECT_EQ(app.playbackTargetUpdate, 0) << "jumping backwards is not possible";

    dialog = open();
    ASSERT_NE(dialog, nullptr);
    // A single click selects "finish" at update 2900.
    dialog->ListClicked(MarkerListDialog::ListId, 2, 1);
    dialog->ListClicked(MarkerListDialog::ListId, 1, -1);  // the right button selects nothing
    dialog->ButtonDepress(DemoDialog::OkId);
    app.Pass();
    EXPECT_EQ(app.playbackTargetUpdate, 2900);
    app.RunUntil([&] { return app.updateCount >= 2900; });
    // The catch-up runs muted from update 1000 to the marker.
    EXPECT_EQ(app.mutedUpdates, 2900 - 1000) << "caught up from where the list was opened";
}

TEST_F(DemoDialogTest, AListWithoutMarkersSaysSoAndItsLineJumpsNowhere)
{
    ReplayApp app(30);
    app.RunUntil([&] { return app.updateCount >= 1000; });
    app.HandlePlaybackChar('l');
    auto* dialog = dynamic_cast<MarkerListDialog*>(app.OpenDemoDialog());
    ASSERT_NE(dialog, nullptr);
    // The single line stands in for the list when there are no markers.
    ASSERT_EQ(dialog->List().lines.size(), 1u);
    dialog->ListClicked(MarkerListDialog::ListId, 0, 2);
    app.Pass();
    EXPECT_EQ(app.OpenDemoDialog(), nullptr);
    EXPECT_EQ(app.playbackTargetUpdate, 0);
    EXPECT_FALSE(app.Demo().failed);
}

}  // namespace
}  // namespace Zest
