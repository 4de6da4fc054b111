#include "framework/app/DemoStream.h"
#include "framework/app/ZestAppBase.h"
#include "framework/graphics/DDInterface.h"
#include "framework/platform/Clipboard.h"
#include "framework/platform/KeyCodes.h"
#include "framework/platform/Platform.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/graphics/DisplayTestSupport.h"
#include "tests/graphics/FakeFont.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace Zest {
namespace {

// Record kinds in the order the recorder wrote them (fillers left out).
std::vector<int> RecordedTypes(DemoStream& recorded)
{
    int update = 0;
    DemoStream player(update);
    player.mode = DemoStream::Mode::Play;
    player.buffer.SetData(recorded.buffer.GetData(), recorded.buffer.GetDataLen());
    std::vector<int> types;
    for (; update <= recorded.lastRecordUpdate; ++update) {
        while (player.RecordDue()) {
            if (player.DueType() != RecFiller)
                types.push_back(player.DueType());
            if (player.DueType() == RecSyncBlock) {
                std::vector<std::uint8_t> ignored;
                player.TakeBlock(ignored);
            } else {
                player.TakeInput();
            }
        }
    }
    return types;
}

// Puts the app into playback of what `recorder` wrote.
void PlayBack(ZestAppBase& app, const DemoStream& recorder)
{
    app.playingDemo = true;
    app.Demo().mode = DemoStream::Mode::Play;
    app.Demo().buffer.SetData(recorder.buffer.GetData(), recorder.buffer.GetDataLen());
}

TEST(DemoAppTest, QueuedInputAndTheCloseBehindItAreRecordedInOrder)
{
    ZestAppBase app;
    app.recordingDemo = true;
    app.Demo().mode = DemoStream::Mode::Record;
    app.WindowProc(WindowMessage{MessageTarget::Main, MessageKind::KeyDown, 'A', 0});
    app.WindowProc(WindowMessage{MessageTarget::Main, MessageKind::Char, 'a', 0});
    app.WindowProc(WindowMessage{MessageTarget::Main, MessageKind::Close, 0, 0});
    app.ProcessDeferredMessages();
    EXPECT_TRUE(app.shutdown);
    EXPECT_EQ(RecordedTypes(app.Demo()), (std::vector<int>{RecKeyDown, RecChar, RecClose}));
}

TEST(DemoAppTest, PlaybackIgnoresLiveFocusButFollowsTheRecordedOne)
{
    int update = 0;
    DemoStream recorder(update);
    recorder.mode = DemoStream::Mode::Record;
    recorder.RecordBit(RecActivation, false);
    ZestAppBase app;
    PlayBack(app, recorder);
    app.WindowProc(WindowMessage{MessageTarget::Main, MessageKind::ActivateApp, 0, 0});
    app.WindowProc(WindowMessage{MessageTarget::Main, MessageKind::Size, SizeMinimized, 0});
    app.ProcessDeferredMessages();
    EXPECT_TRUE(app.active);
    EXPECT_FALSE(app.minimized);
    app.ProcessDemo();
    EXPECT_FALSE(app.active);
}

TEST(DemoAppTest, SyncedTextIsCutAtALineBreakAndReplacedInPlayback)
{
    ZestAppBase recording;
    recording.recordingDemo = true;
    recording.Demo().mode = DemoStream::Mode::Record;
    EXPECT_EQ(recording.SyncString("first line\r\nsecond"), "first line");
    EXPECT_EQ(recording.SyncString(std::string(70000, 'x')).size(), 65535u);
    EXPECT_EQ(recording.SyncLong(-1234567890123), -1234567890123);

    ZestAppBase playing;
    PlayBack(playing, recording.Demo());
    EXPECT_EQ(playing.SyncString("live text"), "first line");
    EXPECT_EQ(playing.SyncString("live"), std::string(65535, 'x'));
    EXPECT_EQ(playing.SyncLong(5), -1234567890123);
    EXPECT_FALSE(playing.Demo().failed);
}

// The demo goes to a temporary first: when that cannot be made or written (the disk is full),
// the demo of an older run stays as it was, and the run's demo may still be written later.
TEST(DemoAppTest, ADemoThatCannotBeWrittenKeepsTheOlderFile)
{
    namespace fs = std::filesystem;
    const fs::path folder = Zest::Test::ScratchDir() / "demo-write";
    const fs::path demo = folder / "run.dmo";
    const fs::path temporary = folder / "run.dmo.tmp";
    struct Case {
        const char* what;
        std::function<void()> block;
    };
    const Case cases[] = {
        {"no temporary", [&] { fs::create_directories(temporary / "in-the-way"); }},
        {"a full disk", [&] { fs::create_symlink("/dev/full", temporary); }},
    };
    ZestAppBase app;
    app.recordingDemo = true;
    app.Demo().mode = DemoStream::Mode::Record;
    app.demoFileName = demo.string();
    app.Demo().RecordSimple(RecClose);
    for (const Case& c : cases) {
        fs::create_directories(folder);
        std::ofstream(demo) << "older demo";
        c.block();
        EXPECT_FALSE(app.WriteDemoFile()) << c.what;
        EXPECT_EQ(Zest::Test::ReadFileBytes(demo), "older demo") << c.what;
        fs::remove_all(temporary);
    }
    EXPECT_TRUE(app.WriteDemoFile());
    EXPECT_NE(Zest::Test::ReadFileBytes(demo), "older demo");
    EXPECT_FALSE(fs::exists(temporary));
}

// An application with one focused text field, fed through the real queue and demo paths.
class PasteApp : public ZestAppBase {
public:
    PasteApp()
    {
        widgetManager = CreateWidgetManager();
        widgetManager->Resize(800, 600);
        edit.SetFont(&font);
        edit.Resize(10, 10, 400, 20);
        widgetManager->AddWidget(&edit);
        widgetManager->SetFocus(&edit);
    }
    ~PasteApp() override { widgetManager->RemoveWidget(&edit); }
    void Queue(MessageKind kind, std::uint32_t wParam)
    {
        WindowProc(WindowMessage{MessageTarget::Main, kind, wParam, 0});
    }

    Zest::Test::FakeFont font;
    EditWidget edit{1, nullptr};
};

class DemoClipboardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_TRUE(PlatformStartup(error)) << error;  // the clipboard needs the platform
    }
    static void TearDownTestSuite() { PlatformShutdown(); }
};

constexpr std::uint32_t kCtrlV = 22;

TEST_F(DemoClipboardTest, ARecordedPasteReplaysItsTextWithoutReadingTheClipboard)
{
    PasteApp recording;
    recording.recordingDemo = true;
    recording.Demo().mode = DemoStream::Mode::Record;
    ASSERT_TRUE(SetClipboardText("pasted once\nsecond line"));
    recording.Queue(MessageKind::Char, 'a');
    recording.Queue(MessageKind::Char, kCtrlV);
    recording.Queue(MessageKind::Close, 0);
    recording.ProcessDeferredMessages();
    EXPECT_EQ(recording.edit.text, "apasted once");
    EXPECT_EQ(RecordedTypes(recording.Demo()), (std::vector<int>{RecChar, RecChar, RecSyncBlock, RecClose}));

    ASSERT_TRUE(SetClipboardText("something else entirely"));
    PasteApp playing;
    PlayBack(playing, recording.Demo());
    playing.ProcessDemo();
    EXPECT_FALSE(playing.Demo().failed);
    EXPECT_TRUE(playing.shutdown) << "the run ends at its close record";
    EXPECT_EQ(playing.edit.text, "apasted once");
    EXPECT_EQ(GetClipboardText(), "something else entirely");
}

// The tester decides on the driver the recording saw: a replay on a machine whose driver the
// card lists refuse still takes the recorded verdict, and stays in step when no accelerated
// renderer opens at all.
TEST_F(DemoClipboardTest, TheDriverDescriptionGoesThroughTheDemoStream)
{
    struct DisplayApp : ZestAppBase {
        explicit DisplayApp(const std::string& device, bool accelerated)
        {
            registryKey = "ZestAppFramework\\DemoDriver";
            is3DRequested = true;
            auto backend = std::make_unique<Zest::Test::FakeBackend>();
            backend->description = device;
            backend->acceleratedResult = accelerated ? DisplayResult::Ok : DisplayResult::SurfaceFailed;
            display = std::make_unique<DDInterface>(std::move(backend));
        }
        using ZestAppBase::InitDisplay;
    };
    DisplayApp recording("NVIDIA recorded card", true);
    recording.recordingDemo = true;
    recording.Demo().mode = DemoStream::Mode::Record;
    ASSERT_EQ(recording.InitDisplay(), DDInterface::RESULT_OK);
    ASSERT_EQ(recording.InitDisplay(), DDInterface::RESULT_OK);
    EXPECT_TRUE(recording.display->Is3DActive());
    EXPECT_EQ(RecordedTypes(recording.Demo()), (std::vector<int>{RecSyncBlock, RecSyncBlock}));

    DisplayApp refused("llvmpipe software", true);
    ASSERT_EQ(refused.InitDisplay(), DDInterface::RESULT_OK);
    EXPECT_FALSE(refused.display->Is3DActive()) << "the live driver alone is refused by the card rule";

    DisplayApp playing("llvmpipe software", true);
    PlayBack(playing, recording.Demo());
    ASSERT_EQ(playing.InitDisplay(), DDInterface::RESULT_OK);
    EXPECT_TRUE(playing.display->Is3DActive());
    DisplayApp noAcceleration("none", false);
    PlayBack(noAcceleration, recording.Demo());
    ASSERT_EQ(noAcceleration.InitDisplay(), DDInterface::RESULT_OK);
    ASSERT_EQ(noAcceleration.InitDisplay(), DDInterface::RESULT_OK);
    EXPECT_FALSE(noAcceleration.display->Is3DActive());
    EXPECT_FALSE(noAcceleration.Demo().failed);
    EXPECT_LT(noAcceleration.Demo().buffer.RemainingBits(), 8) << "both recorded descriptions were taken";
}

// A recording or a replay whose display is a fake with an accelerated renderer: every display
// set-up with 3D asked for takes the driver text through the demo stream.
class ScreenApp : public ZestAppBase {
public:
    ScreenApp()
    {
        is3DRequested = true;
        auto fake = std::make_unique<Zest::Test::FakeBackend>();
        backend = fake.get();
        display = std::make_unique<DDInterface>(std::move(fake));
        widgetManager = CreateWidgetManager();
        widgetManager->Resize(800, 600);
    }
    void Popup(const std::string& text) override { popups.push_back(text); }
    int MsgBox(const std::string&, const std::string&, int) override { return IdOk; }
    void Send(MessageKind kind, std::uint32_t wParam)
    {
        WindowProc(WindowMessage{MessageTarget::Main, kind, wParam, 0});
        ProcessDeferredMessages();
    }
    // Replays until the run ends, at most `updates` updates.
    void Play(int updates)
    {
        for (int pass = 0; pass < 4 * updates && !shutdown && updateCount < updates; ++pass) {
            ProcessDemo();
            if (!shutdown && !DemoHoldsUpdates())
                UpdateApp();
        }
    }
    using ZestAppBase::InitDisplay;

    Zest::Test::FakeBackend* backend = nullptr;
    std::vector<std::string> popups;
};

class DemoScreenTest : public DemoClipboardTest {};

// Alt+Enter is seen by the window alone: a replay does not press it again, so the display it
// re-makes leaves only its screen mode, which the replay follows like input. The player's own
// Alt+Enter and F8 during a replay change nothing.
TEST_F(DemoScreenTest, AltEnterWhileRecordingReplaysAsItsScreenMode)
{
    ScreenApp recording;
    recording.recordingDemo = true;
    recording.Demo().mode = DemoStream::Mode::Record;
    ASSERT_EQ(recording.InitDisplay(), DDInterface::RESULT_OK);
    recording.updateCount = 5;
    recording.Send(MessageKind::SysKeyDown, KeyReturn);
    ASSERT_FALSE(recording.windowed);
    recording.updateCount = 9;
    recording.Send(MessageKind::SysKeyDown, KeyReturn);
    ASSERT_TRUE(recording.windowed);
    recording.updateCount = 12;
    recording.Send(MessageKind::Close, 0);
    EXPECT_EQ(RecordedTypes(recording.Demo()), (std::vector<int>{RecSyncBlock, RecScreenMode, RecKeyDown,
                                                                 RecScreenMode, RecKeyDown, RecClose}));

    ScreenApp playing;
    PlayBack(playing, recording.Demo());
    playing.debugKeysEnabled = true;
    ASSERT_EQ(playing.InitDisplay(), DDInterface::RESULT_OK);
    playing.Play(7);
    EXPECT_FALSE(playing.windowed) << "the recorded full screen";
    playing.Send(MessageKind::SysKeyDown, KeyReturn);
    playing.Send(MessageKind::KeyDown, KeyF8);
    EXPECT_FALSE(playing.windowed);
    EXPECT_TRUE(playing.display->GetIs3D());
    playing.Play(100);
    EXPECT_TRUE(playing.shutdown);
    EXPECT_EQ(playing.updateCount, 12);
    EXPECT_TRUE(playing.windowed);
    EXPECT_TRUE(playing.popups.empty()) << playing.popups.front();
}

// A display lost and made again is no part of the replayed run: while recording it leaves its
// screen mode only, and a replay that loses its own display reads nothing from the stream.
TEST_F(DemoScreenTest, ALostDisplayIsMadeAgainOutsideTheStream)
{
    ScreenApp recording;
    recording.recordingDemo = true;
    recording.Demo().mode = DemoStream::Mode::Record;
    ASSERT_EQ(recording.InitDisplay(), DDInterface::RESULT_OK);
    recording.backend->lost = true;
    recording.updateCount = 3;
    recording.Redraw(nullptr);
    ASSERT_EQ(recording.backend->opens, 2);
    recording.updateCount = 6;
    recording.Send(MessageKind::Close, 0);
    EXPECT_EQ(RecordedTypes(recording.Demo()), (std::vector<int>{RecSyncBlock, RecScreenMode, RecClose}));

    ScreenApp playing;
    PlayBack(playing, recording.Demo());
    ASSERT_EQ(playing.InitDisplay(), DDInterface::RESULT_OK);
    playing.backend->lost = true;
    playing.Redraw(nullptr);
    ASSERT_EQ(playing.backend->opens, 2);
    playing.Play(100);
    EXPECT_TRUE(playing.shutdown);
    EXPECT_EQ(playing.updateCount, 6);
    EXPECT_TRUE(playing.popups.empty()) << playing.popups.front();
}

// A block, settings or file record that nothing asks for when it is due would hold the rest of
// the replay back for ever: the replay ends there as an invalid demo.
TEST(DemoAppTest, AnOperationRecordNothingTakesEndsTheReplay)
{
    int update = 0;
    DemoStream recorder(update);
    recorder.mode = DemoStream::Mode::Record;
    update = 3;
    recorder.RecordBlock({1, 2, 3});
    update = 10;
    recorder.RecordSimple(RecClose);

    ScreenApp playing;
    PlayBack(playing, recorder);
    playing.Play(100);
    EXPECT_TRUE(playing.shutdown);
    EXPECT_EQ(playing.updateCount, 4);
    EXPECT_EQ(playing.popups, (std::vector<std::string>{"Invalid demo file."}));
}

}  // namespace
}  // namespace Zest
