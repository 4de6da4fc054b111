/*
 * Checks how the application turns window messages into widget events. WindowProc queues most
 * input in deferredMessages, and ProcessDeferredMessages later hands it to a widget manager whose
 * only widget is a full-screen ProbeWidget that logs every event as text, so each test compares
 * that log. Some messages act at once inside WindowProc: Alt+Enter asks for a mode switch, and
 * input is dropped while a popup is up. The tests also cover closing, click counts, wheel notches,
 * what a focus loss or minimising does to the sound and to held input, the debug-key switch and
 * deferred widget deletion.
 */
#include "framework/app/ZestAppBase.h"
#include "framework/platform/FakeClock.h"
#include "framework/platform/KeyCodes.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Zest {
namespace {

// Logs the events it receives.
class ProbeWidget : public Widget {
public:
    // Accepting focus lets the SetFocus call in InputApp make the probe the target of keys,
    // characters and the wheel.
    bool WantsFocus() const override { return true; }
    void KeyDown(int key) override { log.push_back("down " + std::to_string(key)); }
    void KeyUp(int key) override { log.push_back("up " + std::to_string(key)); }
    void KeyChar(unsigned char c) override { log.push_back("char " + std::to_string(c)); }
    void MouseDown(int mx, int my, int clickCount) override
    {
        // The sign and size of clickCount tell the buttons apart in the cases below: left 1, left
        // double 2, right -1, right double -2, middle 3.
        log.push_back("press " + std::to_string(mx) + "," + std::to_string(my) + " " + std::to_string(clickCount));
        Widget::MouseDown(mx, my, clickCount);
    }
    void MouseUp(int mx, int my, int clickCount) override
    {
        log.push_back("release " + std::to_string(clickCount));
        Widget::MouseUp(mx, my, clickCount);
    }
    void MouseWheel(int delta) override { log.push_back("wheel " + std::to_string(delta)); }
    std::vector<std::string> log;
};

// The probe covers the whole 800x600 screen, so every point inside it lands on the probe.
class InputApp : public ZestAppBase {
public:
    InputApp()
    {
        clock = &fake;
        widgetManager = CreateWidgetManager();
        widgetManager->Resize(800, 600);
        probe.Resize(0, 0, 800, 600);
        widgetManager->AddWidget(&probe);
        widgetManager->SetFocus(&probe);
    }
    // The probe is a member of this class and is destroyed before the inherited widget manager, so
    // it is removed first to leave the manager no pointer to it.
    ~InputApp() override { widgetManager->RemoveWidget(&probe); }

    // Records the requested mode instead of switching, so Alt+Enter can be checked without a
    // display.
    void SwitchScreenMode(bool wantWindowed) override { switches.push_back(wantWindowed); }
    void GotFocus() override { ++gotFocus; }
    void LostFocus() override { ++lostFocus; }

    // Every message goes to the main window target.
    void Send(MessageKind kind, std::uint32_t wParam = 0, std::int32_t lParam = 0)
    {
        WindowProc(WindowMessage{MessageTarget::Main, kind, wParam, lParam});
    }

    FakeClock fake;
    ProbeWidget probe;
    std::vector<bool> switches;
    int gotFocus = 0;
    int lostFocus = 0;
};

TEST(InputTest, CloseIsProcessedLastAndNothingIsQueuedBehindIt)
{
    InputApp app;
    app.Send(MessageKind::KeyDown, 'A');
    app.Send(MessageKind::Close);
    app.Send(MessageKind::KeyDown, 'B');
    app.Send(MessageKind::Close);
    // Only the first KeyDown and the first Close are queued; nothing is accepted behind a queued
    // Close.
    EXPECT_EQ(app.deferredMessages.size(), 2u);
    EXPECT_TRUE(app.probe.log.empty()) << "input waits for the queue to be processed";

    app.ProcessDeferredMessages();
    EXPECT_EQ(app.probe.log, std::vector<std::string>{"down 65"});
    EXPECT_TRUE(app.closeRequested);
    EXPECT_TRUE(app.shutdown);
}

TEST(InputTest, MouseMessagesBecomeWidgetEventsWithClickCounts)
{
    struct Case {
        MessageKind kind;
        std::string expected;
    };
    // Each case runs on a new application, so the click counts of one case cannot affect the next.
    const Case cases[] = {
        {MessageKind::LButtonDown, "press 30,40 1"}, {MessageKind::LButtonDblClk, "press 30,40 2"},
        {MessageKind::RButtonDown, "press 30,40 -1"}, {MessageKind::RButtonDblClk, "press 30,40 -2"},
        {MessageKind::MButtonDown, "press 30,40 3"},
    };
    for (const Case& c : cases) {
        InputApp app;
        app.Send(c.kind, 0, MakePointParam(30, 40));
        app.ProcessDeferredMessages();
        ASSERT_FALSE(app.probe.log.empty());
        EXPECT_EQ(app.probe.log.back(), c.expected);
        EXPECT_TRUE(app.mouseIn);
    }
}

TEST(InputTest, ButtonUpReachesThePressedWidget)
{
    InputApp app;
    app.Send(MessageKind::RButtonDown, 0, MakePointParam(5, 5));
    // The release lies outside the probe's 800x600 area but still reaches it, because the press
    // was on the probe.
    app.Send(MessageKind::RButtonUp, 0, MakePointParam(900, 900));
    app.ProcessDeferredMessages();
    EXPECT_EQ(app.probe.log.back(), "release -1");
    EXPECT_FALSE(app.widgetManager->HasHeldButton());
}

TEST(InputTest, WheelGoesToTheFocusedWidgetInWholeNotches)
{
    InputApp app;
    // One notch is 120 units, so 240 gives 2 and -120 gives -1.
    app.Send(MessageKind::MouseWheel, MakeWheelParam(240));
    app.Send(MessageKind::MouseWheel, MakeWheelParam(-120));
    app.ProcessDeferredMessages();
    EXPECT_EQ(app.probe.log, (std::vector<std::string>{"wheel 2", "wheel -1"}));
}

TEST(InputTest, CharactersAndKeysReachTheFocusedWidget)
{
    InputApp app;
    app.Send(MessageKind::KeyDown, KeyShift);
    app.Send(MessageKind::Char, 'x');
    // KeyChar takes an unsigned char, so the value is logged as 233 and not as a negative number.
    app.Send(MessageKind::Char, 0xE9);  // an accented letter of the upper code-page half
    app.Send(MessageKind::KeyUp, KeyShift);
    app.ProcessDeferredMessages();
    EXPECT_EQ(app.probe.log, (std::vector<std::string>{"down 16", "char 120", "char 233", "up 16"}));
}

// The base application uses Alt+R: that letter reaches the focused widget as a character, in
// order with the other input; any other Alt+letter is dropped.
TEST(InputTest, AltLetterReachesTheWidgetsOnlyWhenTheApplicationUsesIt)
{
    InputApp app;
    // Only 'r', logged as 114, gets through; 'q' is dropped.
    app.Send(MessageKind::SysChar, 'q');
    app.Send(MessageKind::SysChar, 'r');
    app.Send(MessageKind::Char, 'x');
    app.ProcessDeferredMessages();
    EXPECT_EQ(app.probe.log, (std::vector<std::string>{"char 114", "char 120"}));
}

TEST(InputTest, AltEnterSwitchesModesOnlyWhenBothWork)
{
    InputApp app;
    // No ProcessDeferredMessages call is needed: the switch is asked for inside WindowProc, with
    // false meaning full screen.
    app.Send(MessageKind::SysKeyDown, KeyReturn);
    EXPECT_EQ(app.switches, std::vector<bool>{false});

    app.fullScreenUnavailable = true;
    // With full screen unavailable, the second Alt+Enter asks for no switch.
    app.Send(MessageKind::SysKeyDown, KeyReturn);
    EXPECT_EQ(app.switches.size(), 1u);
}

TEST(InputTest, AltF4ClosesTheWindow)
{
    InputApp app;
    // KeyF1 + 3 is F4.
    app.Send(MessageKind::SysKeyDown, KeyF1 + 3);
    app.ProcessDeferredMessages();
    EXPECT_TRUE(app.closeRequested);
    EXPECT_TRUE(app.shutdown);
}

// Minimising mutes (the size change and the focus loss each take an automatic mute) and restoring
// gives back exactly those mutes; repeated size messages change nothing.
TEST(InputTest, MinimisingMutesAndRestoringUnmutesWithoutTouchingTheUsersMute)
{
    InputApp app;
    app.Send(MessageKind::ActivateApp, 1);
    app.ProcessDeferredMessages();
    ASSERT_TRUE(app.hasFocus);
    app.Mute(false);  // the user's own mute

    // Each Size message comes twice, to show that repeats do not add mutes or focus changes.
    app.Send(MessageKind::Size, SizeMinimized);
    app.Send(MessageKind::Size, SizeMinimized);
    app.ProcessDeferredMessages();
    EXPECT_TRUE(app.minimized);
    EXPECT_FALSE(app.hasFocus);
    EXPECT_GT(app.autoMuteCount, 0);
    // The user's mute stays counted apart from the automatic ones, which minimising takes.
    EXPECT_EQ(app.muteCount, 1 + app.autoMuteCount);
    EXPECT_EQ(app.lostFocus, 1);

    app.Send(MessageKind::Size, SizeRestored);
    app.Send(MessageKind::Size, SizeRestored);
    app.ProcessDeferredMessages();
    EXPECT_FALSE(app.minimized);
    EXPECT_EQ(app.muteCount, 1);
    EXPECT_EQ(app.autoMuteCount, 0);
    // One gained focus comes from the activation, the other from the restore.
    EXPECT_EQ(app.gotFocus, 2);

    // With the automatic mutes given back, removing the user's single mute leaves the sound on.
    app.Unmute(false);
    EXPECT_FALSE(app.IsMuted());
}

TEST(InputTest, LosingTheFocusWithoutMuteOnLostFocusKeepsTheSound)
{
    InputApp app;
    app.muteOnLostFocus = false;
    app.Send(MessageKind::ActivateApp, 1);
    app.ProcessDeferredMessages();
    app.Send(MessageKind::ActivateApp, 0);
    app.ProcessDeferredMessages();
    EXPECT_FALSE(app.active);
    EXPECT_EQ(app.lostFocus, 1);
    EXPECT_FALSE(app.IsMuted());
}

TEST(InputTest, LosingTheFocusReleasesHeldButtonsAndKeys)
{
    InputApp app;
    app.Send(MessageKind::ActivateApp, 1);
    // The press and the key are queued together with the activation, so all are delivered before
    // the focus loss.
    app.Send(MessageKind::LButtonDown, 0, MakePointParam(10, 10));
    app.Send(MessageKind::KeyDown, 'Q');
    app.ProcessDeferredMessages();
    ASSERT_TRUE(app.widgetManager->HasHeldButton());
    app.Send(MessageKind::ActivateApp, 0);
    app.ProcessDeferredMessages();
    EXPECT_FALSE(app.widgetManager->HasHeldButton());
    EXPECT_FALSE(app.widgetManager->keyDown['Q']);
    // The release shows up as events: 81 is 'Q', and "release 1" is the left button.
    EXPECT_NE(std::find(app.probe.log.begin(), app.probe.log.end(), "up 81"), app.probe.log.end());
    EXPECT_NE(std::find(app.probe.log.begin(), app.probe.log.end(), "release 1"), app.probe.log.end());
}

TEST(InputTest, DebugKeysAreSwitchedByCtrlAltD)
{
    InputApp app;
    // KeyF1 + 2 is F3, logged as 114; only this first F3 reaches the probe, because the one after
    // Ctrl+Alt+D is taken by the application.
    app.Send(MessageKind::KeyDown, KeyF1 + 2);  // F3 before the debug keys are on reaches the widget
    app.Send(MessageKind::KeyDown, KeyControl);
    app.Send(MessageKind::KeyDown, KeyAlt);
    app.Send(MessageKind::KeyDown, 'D');
    app.Send(MessageKind::KeyUp, KeyAlt);
    app.Send(MessageKind::KeyUp, KeyControl);
    app.Send(MessageKind::KeyDown, KeyF1 + 2);
    app.ProcessDeferredMessages();
    EXPECT_TRUE(app.debugKeysEnabled);
    EXPECT_TRUE(app.showFPS);
    EXPECT_EQ(std::count(app.probe.log.begin(), app.probe.log.end(), "down 114"), 1);
}

TEST(InputTest, InputIsDroppedWhileAMessageBoxIsUp)
{
    InputApp app;
    // While the popup is up, WindowProc queues no input at all.
    app.BeginPopup();
    app.Send(MessageKind::KeyDown, 'A');
    app.Send(MessageKind::LButtonDown, 0, MakePointParam(1, 1));
    EXPECT_TRUE(app.deferredMessages.empty());
    app.EndPopup();
    EXPECT_FALSE(app.popupUp);
}

TEST(InputTest, SafeDeleteWidgetDeletesOnceAfterTheStep)
{
    // Static, because a local class cannot capture a local variable.
    static int destroyed = 0;
    struct Counted : Widget {
        ~Counted() override { ++destroyed; }
    };
    InputApp app;
    auto* widget = new Counted;
    app.widgetManager->AddWidget(widget);
    app.widgetManager->RemoveWidget(widget);
    app.SafeDeleteWidget(widget);
    // Asking twice still deletes only once, and nothing is deleted until the next Process pass.
    app.SafeDeleteWidget(widget);
    EXPECT_EQ(destroyed, 0);
    app.Process(true);
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace Zest
