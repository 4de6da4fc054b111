/*
 * Tests the event pump by pushing hand-built SDL events onto SDL's queue and checking the
 * desktop-style window messages that Poll returns, in order. The fixture owns a fake clock that
 * the pump reads its timer from, so timer ticks follow clock.Advance rather than real time. Drain
 * polls until the pump is empty, so each check sees exactly the messages of the events pushed
 * since the previous drain. Key-code mapping, the message-box fallback and clipboard code-page
 * conversion are checked alongside.
 */
#include "framework/platform/Clipboard.h"
#include "framework/platform/EventPump.h"
#include "framework/platform/FakeClock.h"
#include "tests/platform/SdlEventsTest.h"
#include "framework/platform/KeyCodes.h"
#include "framework/platform/MessageBox.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Zest {
namespace {

class EventPumpTest : public Test::SdlEventsTest {
protected:
    // ASSERT inside a void helper returns only from the helper, so a failed push is reported and
    // the test still continues.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    static SDL_Event Key(bool down, SDL_Keycode sym, Uint16 mod = KMOD_NONE)
    {
        // Zero-initialising leaves windowID, scancode and repeat at 0 unless a test sets them.
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    }

    std::vector<WindowMessage> Drain()
    {
        std::vector<WindowMessage> out;
        WindowMessage m;
        // One message object is reused; push_back stores a copy of each message.
        while (pump.Poll(m))
            out.push_back(m);
        return out;
    }

    struct Expected {
        MessageKind kind;
        std::uint32_t wParam;
    };

    void ExpectMessages(const std::vector<Expected>& expected, const char* what)
    {
        const auto got = Drain();
        // The sizes are asserted first, so indexing expected[i] can never run past its end.
        ASSERT_EQ(got.size(), expected.size()) << what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, expected[i].kind) << what << " #" << i;
            EXPECT_EQ(got[i].wParam, expected[i].wParam) << what << " #" << i;
        }
    }

    // The clock is declared before the pump, and members are built in declaration order, so the
    // clock exists when the pump takes it.
    FakeClock clock;
    EventPump pump{clock};
};

TEST_F(EventPumpTest, KeyCodesFollowTheDesktopNumbering)
{
    // Letters map to their uppercase code (SDLK_a, which is 97 in SDL, maps to 65), both enter
    // keys map to 13, keypad 5 maps to 101, and an unknown key maps to 0.
    const std::pair<SDL_Keycode, int> cases[] = {
        {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},   {SDLK_RETURN, 13},   {SDLK_KP_ENTER, 13}, {SDLK_LSHIFT, 16},
        {SDLK_RCTRL, 17},    {SDLK_LALT, 18}, {SDLK_ESCAPE, 27},   {SDLK_SPACE, 32},    {SDLK_PAGEUP, 33},
        {SDLK_PAGEDOWN, 34}, {SDLK_END, 35},  {SDLK_HOME, 36},     {SDLK_LEFT, 37},     {SDLK_UP, 38},
        {SDLK_RIGHT, 39},    {SDLK_DOWN, 40}, {SDLK_INSERT, 45},   {SDLK_DELETE, 46},   {SDLK_0, 48},
        {SDLK_9, 57},        {SDLK_a, 65},    {SDLK_z, 90},        {SDLK_F1, 112},      {SDLK_F12, 123},
        {SDLK_KP_5, 101},    {SDLK_UNKNOWN, 0},
    };
    for (const auto& [sym, vk] : cases)
        EXPECT_EQ(VirtualKeyFromSdl(sym), vk) << SDL_GetKeyName(sym);
}

TEST_F(EventPumpTest, KeysBecomeKeyAndCharacterMessages)
{
    // A letter key yields only KeyDown; its character arrives through text input.
    Push(Key(true, SDLK_a));
    ExpectMessages({{MessageKind::KeyDown, 65}}, "a (its character comes as text input)");
    Push(Key(true, SDLK_BACKSPACE));
    ExpectMessages({{MessageKind::KeyDown, 8}, {MessageKind::Char, 8}}, "backspace");
    Push(Key(true, SDLK_v, KMOD_LCTRL));
    // Ctrl with a letter gives that letter's control code: 'V' is 86, and 86 - 64 = 22.
    ExpectMessages({{MessageKind::KeyDown, 86}, {MessageKind::Char, 22}}, "ctrl+v");
    Push(Key(true, SDLK_r, KMOD_LALT));
    // Alt turns the messages into their Sys forms, and the character keeps its lowercase 'r'.
    ExpectMessages({{MessageKind::SysKeyDown, 82}, {MessageKind::SysChar, 'r'}}, "alt+r");
    Push(Key(true, SDLK_RETURN, KMOD_LALT));
    ExpectMessages({{MessageKind::SysKeyDown, 13}}, "alt+enter");
    Push(Key(true, SDLK_F10));
    // F10 (112 + 9 = 121) is a system key even without Alt.
    ExpectMessages({{MessageKind::SysKeyDown, 121}}, "F10");
    Push(Key(false, SDLK_d, KMOD_LCTRL | KMOD_LALT));
    // With Ctrl also held, releasing a letter gives a plain KeyUp.
    ExpectMessages({{MessageKind::KeyUp, 68}}, "ctrl+alt+d up");
    Push(Key(false, SDLK_LALT));
    ExpectMessages({{MessageKind::SysKeyUp, 18}}, "alt up");
}

TEST_F(EventPumpTest, TextInputArrivesInTheEightBitCodePage)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "a\xC3\xA9\xE2\x82\xAC");
    Push(e);
    // Each character of the UTF-8 text becomes one Char message carrying its 8-bit code, so three
    // characters give three messages.
    ExpectMessages({{MessageKind::Char, 'a'}, {MessageKind::Char, 0xE9}, {MessageKind::Char, 0x80}}, "text");
}

TEST_F(EventPumpTest, MouseButtonsWheelAndWindowEvents)
{
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 2;
    e.button.x = 300;
    e.button.y = 45;
    Push(e);
    // Only a click count of exactly 2 makes a double-click; 3 comes back as a plain LButtonDown.
    e.button.clicks = 3;
    Push(e);
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.clicks = 2;
    Push(e);
    e.type = SDL_MOUSEBUTTONUP;
    // A button-up ignores the click count.
    Push(e);
    const auto buttons = Drain();
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[0].kind, MessageKind::LButtonDblClk);
    EXPECT_EQ(PointParamX(buttons[0].lParam), 300);
    EXPECT_EQ(PointParamY(buttons[0].lParam), 45);
    EXPECT_EQ(buttons[1].kind, MessageKind::LButtonDown);
    EXPECT_EQ(buttons[2].kind, MessageKind::RButtonDblClk);
    EXPECT_EQ(buttons[3].kind, MessageKind::RButtonUp);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    Push(wheel);
    const auto wheels = Drain();
    ASSERT_EQ(wheels.size(), 1u);
    // Each wheel step is 120 units, so -2 gives -240.
    EXPECT_EQ(WheelParamDelta(wheels[0].wParam), -240);

    const std::pair<Uint8, Expected> windowCases[] = {
        {SDL_WINDOWEVENT_CLOSE, {MessageKind::Close, 0}},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {MessageKind::ActivateApp, 1}},
        {SDL_WINDOWEVENT_FOCUS_LOST, {MessageKind::ActivateApp, 0}},
        {SDL_WINDOWEVENT_MINIMIZED, {MessageKind::Size, SizeMinimized}},
        {SDL_WINDOWEVENT_RESTORED, {MessageKind::Size, SizeRestored}},
        {SDL_WINDOWEVENT_EXPOSED, {MessageKind::Paint, 0}},
    };
    for (const auto& [event, expected] : windowCases) {
        SDL_Event w{};
        w.type = SDL_WINDOWEVENT;
        w.window.event = event;
        Push(w);
        ExpectMessages({expected}, "window event");
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    ExpectMessages({{MessageKind::EndSession, 0}}, "quit");
}

// A second window's input must reach that window only: every message names the window of its
// event, and messages of no window name none.
TEST_F(EventPumpTest, MessagesNameTheWindowTheirEventCameFrom)
{
    // Every message for these events must carry the window ID 7, and each event type is drained on
    // its own.
    constexpr Uint32 Window = 7;
    SDL_Event key = Key(true, SDLK_a);
    key.key.windowID = Window;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = Window;
    std::strcpy(text.text.text, "b");
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = Window;
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONUP;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.windowID = Window;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.windowID = Window;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = Window;
    for (const SDL_Event& e : {key, text, motion, button, wheel, close}) {
        Push(e);
        const auto got = Drain();
        ASSERT_FALSE(got.empty()) << e.type;
        for (const WindowMessage& m : got)
            EXPECT_EQ(m.windowId, Window) << e.type;
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // The quit message and the timer tick come from no window, so both must carry ID 0.
    pump.SetTimer(10);
    clock.Advance(10);
    for (const WindowMessage& m : Drain())
        EXPECT_EQ(m.windowId, 0u) << static_cast<int>(m.kind);
}

TEST_F(EventPumpTest, TimerTicksEveryPeriodWithoutQueueingMissedTicks)
{
    pump.SetTimer(10);
    ExpectMessages({}, "not due yet");
    clock.Advance(10);
    ExpectMessages({{MessageKind::Timer, 0}}, "due");
    // 35 ms more spans more than three periods, yet only one tick comes out: missed ticks are not
    // queued.
    clock.Advance(35);
    ExpectMessages({{MessageKind::Timer, 0}}, "one tick after a stall");
    // A period of 0 stops the timer, so even a long advance gives nothing.
    pump.SetTimer(0);
    clock.Advance(100);
    ExpectMessages({}, "stopped");
}

TEST_F(EventPumpTest, MessageBoxWithoutADisplayAnswersWithTheDefaultButton)
{
    testing::internal::CaptureStderr();
    // The test expects the default button without any display: Yes for a Yes/No box, Ok for an Ok
    // box. The title and text go to stderr as "[title] text".
    EXPECT_EQ(ShowMessageBox(nullptr, "Question", "Keep going?", MbYesNo | MbIconQuestion), IdYes);
    EXPECT_EQ(ShowMessageBox(nullptr, "Note", "Done.", MbOk), IdOk);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[Question] Keep going?"), std::string::npos) << err;
}

TEST_F(EventPumpTest, ClipboardKeepsEightBitTextAcrossTheUtf8Desktop)
{
    // The text is in the 8-bit code page. SDL's clipboard holds its UTF-8 form, and
    // GetClipboardText converts it back to the original bytes.
    const std::string text = "caf\xE9 \x80 5";
    ASSERT_TRUE(SetClipboardText(text));
    EXPECT_EQ(GetClipboardText(), text);
    char* raw = SDL_GetClipboardText();
    EXPECT_STREQ(raw, "caf\xC3\xA9 \xE2\x82\xAC 5") << "the desktop sees UTF-8";
    // SDL_GetClipboardText returns memory that the caller must release with SDL_free.
    SDL_free(raw);
}

}  // namespace
}  // namespace Zest
