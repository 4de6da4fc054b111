// Screen-saver mode through the real input path: what ends it, what it swallows, where its
// messages go.
#include "framework/app/ZestAppBase.h"
#include "framework/platform/KeyCodes.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Zest {
namespace {

// Counts every key-down, move and press that reaches it, so a case can check how much input
// screen-saver mode let through to the widgets.
class InputLog : public Widget {
public:
    bool WantsFocus() const override { return true; }
    void KeyDown(int) override { ++received; }
    void MouseMove(int, int) override { ++received; }
    void MouseDown(int, int, int) override { ++received; }
    int received = 0;
};

// Puts the application in screen-saver mode with one focused probe covering the whole 800 by 600
// manager, and starts the saver's input tracking from a pointer at (100, 100).
class SaverApp : public ZestAppBase {
public:
    SaverApp()
    {
        widgetManager = CreateWidgetManager();
        widgetManager->Resize(800, 600);
        probe.Resize(0, 0, 800, 600);
        widgetManager->AddWidget(&probe);
        widgetManager->SetFocus(&probe);
        isScreenSaver = true;
        screenSaverInput.Start(100, 100);
    }
    // The probe is a member that the manager points to, so it is taken out of the manager before
    // it is destroyed.
    ~SaverApp() override { widgetManager->RemoveWidget(&probe); }
    using ZestAppBase::screenSaverInput;

    InputLog probe;
};

WindowMessage Move(int x, int y)
{
    return {MessageTarget::Main, MessageKind::MouseMove, 0, MakePointParam(x, y)};
}
// The pointer sits at (100, 100), the point the saver starts from, so these messages are never
// also a move to a new place.
WindowMessage Message(MessageKind kind, std::uint32_t wParam = 0)
{
    return {MessageTarget::Main, kind, wParam, MakePointParam(100, 100)};
}

// Each case gets a fresh application, so the move count, the shutdown flag and the probe's count
// start over. The saver starts from (100, 100), and Message puts its pointer there too, so a press
// or key is judged on its kind alone. For a case to pass, shutdown and closeRequested must both
// equal ends.
TEST(ScreenSaverTest, InputThatWakesTheDesktopClosesTheWindowThroughTheQueue)
{
    struct Case {
        const char* what;
        std::vector<WindowMessage> messages;
        bool ends;
        // The number the probe's counter must reach once the case's messages are processed.
        int delivered;  // input the widgets received
    };
    const Case cases[] = {
        {"three moves to new places are forgiven", {Move(101, 100), Move(102, 100), Move(103, 101)}, false, 0},
        {"the fourth move ends it", {Move(101, 100), Move(102, 100), Move(103, 101), Move(90, 90)}, true, 0},
        {"moves that go nowhere do not count",
         {Move(100, 100), Move(101, 100), Move(101, 100), Move(101, 100), Move(101, 100)}, false, 2},
        {"a left press", {Message(MessageKind::LButtonDown)}, true, 0},
        {"a right double-click", {Message(MessageKind::RButtonDblClk)}, true, 0},
        {"a middle press", {Message(MessageKind::MButtonDown)}, true, 0},
        {"a key", {Message(MessageKind::KeyDown, KeySpace)}, true, 0},
        {"an Alt key", {Message(MessageKind::SysKeyDown, KeyAlt)}, true, 0},
        {"the window's close", {Message(MessageKind::Close)}, true, 0},
        {"losing the focus", {Message(MessageKind::ActivateApp, 0)}, true, 0},
        {"gaining the focus", {Message(MessageKind::ActivateApp, 1)}, false, 0},
        {"a key let go (the one that started the program)", {Message(MessageKind::KeyUp, KeyReturn)}, false, 0},
        {"input after the end goes nowhere", {Message(MessageKind::KeyDown, KeySpace), Move(300, 300)}, true, 0},
    };
    for (const Case& c : cases) {
        SaverApp app;
        for (const WindowMessage& message : c.messages)
            app.WindowProc(message);
        // The end of the saver is queued by WindowProc, so shutdown and closeRequested are read
        // only after the deferred messages have run.
        app.ProcessDeferredMessages();
        EXPECT_EQ(app.shutdown.load(), c.ends) << c.what;
        EXPECT_EQ(app.closeRequested, c.ends) << c.what;
        EXPECT_EQ(app.probe.received, c.delivered) << c.what;
    }
}

// Trace: the move to (10, 10) only records the pointer; (20, 10), (30, 10) and (40, 10) are the
// three forgiven moves; (99, 10) is the fourth move to a new place and ends the run.
TEST(ScreenSaverTest, WithoutAKnownPointerTheFirstMoveOnlyNotesIt)
{
    SaverApp app;
    app.screenSaverInput.StartWithoutPointer();
    for (int i = 1; i <= 4; ++i)
        app.WindowProc(Move(10 * i, 10));
    app.ProcessDeferredMessages();
    EXPECT_FALSE(app.shutdown);
    app.WindowProc(Move(99, 10));
    app.ProcessDeferredMessages();
    EXPECT_TRUE(app.shutdown);
}

// With isScreenSaver cleared, all five moves and the press reach the probe (5 + 1 = 6), and none
// of them ends the run.
TEST(ScreenSaverTest, AnOrdinaryRunTakesTheSameInputAsInput)
{
    SaverApp app;
    app.isScreenSaver = false;
    for (int i = 1; i <= 5; ++i)
        app.WindowProc(Move(10 * i, 10));
    app.WindowProc(WindowMessage{MessageTarget::Main, MessageKind::LButtonDown, 0, MakePointParam(50, 10)});
    app.ProcessDeferredMessages();
    EXPECT_FALSE(app.shutdown);
    EXPECT_EQ(app.probe.received, 6);
}

// XDG_STATE_HOME points the state folder at a scratch path. In screen-saver mode, Popup and MsgBox
// each append one line to vantro/ScrError.txt there and show no box. MsgBox answers IdOk even when
// it is asked a yes/no question.
TEST(ScreenSaverTest, MessageBoxesGoToTheStateFolderLogInstead)
{
    namespace fs = std::filesystem;
    const fs::path state = fs::current_path() / "saver-state";
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    SaverApp app;
    int boxes = 0;
    // Counts the boxes that would be shown; the check below expects it to stay at zero.
    app.messageBox = [&](const PlatformWindow*, const std::string&, const std::string&, int) { return ++boxes; };
    app.Popup("Failed to load image: x.png");
    EXPECT_EQ(app.MsgBox("A question?", "Title", MbYesNo), IdOk);
    unsetenv("XDG_STATE_HOME");

    EXPECT_EQ(boxes, 0);
    std::ifstream log(state / "vantro" / "ScrError.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    // Each logged line holds the message with a space on each side.
    EXPECT_NE(lines[0].find(" Failed to load image: x.png "), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(" A question? "), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace Zest
